#pragma once
// The consent kit's behaviour, from the `[sandbox.consent]` table of game.toml. The defaults
// are the normal path: the information updates after a short wait and no form is needed.
#include <string>

namespace tw {
class SandboxSettings;
}

struct ConsentSandbox {
    /// Seconds (of the engine's real clock) an information update takes.
    double updateLatencySeconds = 0.3;
    /// When not empty, every information update fails with this error text.
    std::string updateError;
    /// The region rule: "eea" needs the consent form, "other" needs none.
    std::string region = "other";
    /// Seconds the consent form takes to load before it shows.
    double formLatencySeconds = 0.2;
    /// For unattended runs: "consent" or "decline" answers a shown form by itself after
    /// `unattendedAnswerSeconds`; "none" waits for the player.
    std::string unattendedAnswer = "none";
    double unattendedAnswerSeconds = 1.0;

    /// Reads the table; throws tw::ConfigError for a value of the wrong kind.
    static ConsentSandbox read(const tw::SandboxSettings& table);
};
