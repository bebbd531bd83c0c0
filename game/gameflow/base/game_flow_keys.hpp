#pragma once
// The preferences keys of the game flow (saved data, menus, level set-up and outcome), by the
// names under which they are stored. The texts are the saved data of every install: never
// change one.
#include <string>

struct GameFlowKeys {
    /// int, default 0: the coin total; changed only through Data_Container.
    static constexpr const char* Coins = "Coins";
    /// int, default 0: a second currency nothing spends.
    static constexpr const char* Cash = "Cash";
    /// int, default 1: the highest level the player may start.
    static constexpr const char* unlockLevel = "unlockLevel";
    /// int, default 1: the level (1 to 10) the gameplay scene plays.
    static constexpr const char* Selected_level = "Selected_level";
    /// int, default 0: the index of the chosen vehicle.
    static constexpr const char* SelectedVehicleNum = "SelectedVehicleNum";
    /// int, default 0: 1 = the rate dialog was answered.
    static constexpr const char* RateUs = "RateUs";
    /// int, default 0: 1 = sound effects muted (nothing in the game writes it).
    static constexpr const char* Sound = "Sound";
    /// string, default "": the player's name shown in the menu greeting.
    static constexpr const char* UserName = "UserName";
    /// int, default 0: 1 = the name dialog was already offered.
    static constexpr const char* NameEnter = "NameEnter";
    /// string: the reason of the last game over.
    static constexpr const char* GameOver = "GameOver";
    /// int: the earnings of the run.
    static constexpr const char* Earning = "Earning";
    /// int, default 0: a level number of the machine levels (nothing in the game writes it).
    static constexpr const char* LevelNo = "LevelNo";
    /// int, default 0: read by the level controller (nothing in the game writes it).
    static constexpr const char* Count = "Count";
    /// int, default 0: the episode (nothing in the game writes it).
    static constexpr const char* CurrentEpisode = "CurrentEpisode";
    /// int, default 0: a child index of a vehicle group (nothing in the game writes it).
    static constexpr const char* Auto = "Auto";
    /// int, default 0: how many times the bonus mission (the farm) was completed.
    static constexpr const char* BonusMissionComplete = "BonusMissionComplete";
    /// Prefix of the ownership keys: "VehicleBuy" followed by the vehicle index in decimal.
    static constexpr const char* VehicleBuy = "VehicleBuy";
    /// Prefix of the completion marks: "LevelCompleted" followed by the level number.
    static constexpr const char* LevelCompleted = "LevelCompleted";

    /// int, default 0: 1 = vehicle `index` is owned.
    static std::string vehicleBuy(int index) { return VehicleBuy + std::to_string(index); }
    /// int, default 0: 1 = level `level` was completed at least once.
    static std::string levelCompleted(int level) { return LevelCompleted + std::to_string(level); }
};
