#pragma once
// The GameAnalytics kit's behaviour, from the `[sandbox.gameanalytics]` table of game.toml.
// The defaults are the normal path: on iOS the tracking prompt is answered "authorized".
#include <string>

namespace tw {
class SandboxSettings;
}

struct GameAnalyticsSandbox {
    /// The user's answer to the iOS tracking prompt: "authorized", "denied", "restricted" or
    /// "not_determined".
    std::string trackingAnswer = "authorized";
    /// Seconds (of the engine's real clock) until the prompt is answered.
    double trackingLatencySeconds = 0.5;

    /// Reads the table; throws tw::ConfigError for a value of the wrong kind.
    static GameAnalyticsSandbox read(const tw::SandboxSettings& table);
};
