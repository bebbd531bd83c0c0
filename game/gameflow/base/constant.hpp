#pragma once
// Fixed values of the game: per-level time allowances and objective texts, key names, and the
// status helpers over those keys. Only static members; nothing to place in a scene.
#include <string>

#include "game/gameflow/base/game_flow_keys.hpp"

struct Constant {
    /// Time allowance in seconds of levels 1 to 10.
    static constexpr int timeLevel1 = 150;
    static constexpr int timeLevel2 = 100;
    static constexpr int timeLevel3 = 150;
    static constexpr int timeLevel4 = 150;
    static constexpr int timeLevel5 = 150;
    static constexpr int timeLevel6 = 150;
    static constexpr int timeLevel7 = 150;
    static constexpr int timeLevel8 = 130;
    static constexpr int timeLevel9 = 150;
    static constexpr int timeLevel10 = 150;

    /// Objective text of levels 1 to 10 (all the same).
    static constexpr const char* PickObjective1 =
        "Go Captain Your Journey Start Now For Exploring Exoctic Locations In The World.";
    static constexpr const char* PickObjective2 = PickObjective1;
    static constexpr const char* PickObjective3 = PickObjective1;
    static constexpr const char* PickObjective4 = PickObjective1;
    static constexpr const char* PickObjective5 = PickObjective1;
    static constexpr const char* PickObjective6 = PickObjective1;
    static constexpr const char* PickObjective7 = PickObjective1;
    static constexpr const char* PickObjective8 = PickObjective1;
    static constexpr const char* PickObjective9 = PickObjective1;
    static constexpr const char* PickObjective10 = PickObjective1;

    /// The app's own package identifier, for store links. Configuration: the front end sets it
    /// at start-up from the game's configuration file; empty until then.
    static inline std::string Package_Name;

    /// Key names.
    static constexpr const char* Sound = GameFlowKeys::Sound;
    static constexpr const char* RateUs = GameFlowKeys::RateUs;

    /// True when "Sound" holds 1 (sound effects muted).
    static bool GetSoundStatus();
    /// True when "RateUs" holds 1 (the rate dialog was answered).
    static bool GetRateUsStatus();
    /// Writes 1 (true) or 0 (false) to "RateUs".
    static void SetRateUsStatus(bool state);
};
