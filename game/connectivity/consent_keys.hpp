#pragma once
// The preferences keys of the first-launch consent panel, by the names under which they are
// stored. Never change a text: they are the saved data of every install.
struct ConsentKeys {
    /// int 0/1, default 0: 1 once the player has answered the first-launch panel.
    static constexpr const char* IsConsentSetted = "IsConsentSetted";
    /// int 0/1, default 0: the answer, 1 yes and 0 no; kept for the ad networks.
    static constexpr const char* ConsentValue = "ConsentValue";
};
