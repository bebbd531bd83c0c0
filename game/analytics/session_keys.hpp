#pragma once
// The preferences keys of the session analytics, by the names under which they are stored.
// Never change a text: they are the saved data of every install.
struct SessionKeys {
    /// int, default 0: the sessions started so far, the current one included.
    static constexpr const char* SessionCount = "SessionCount";
    /// int, default 0: the total playing time in whole seconds (seconds, whatever the name).
    static constexpr const char* totalPlayTimeMinutes = "totalPlayTimeMinutes";
};
