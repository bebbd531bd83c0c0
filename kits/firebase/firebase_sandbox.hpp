#pragma once
// The Firebase kit's behaviour, from the `[sandbox.firebase]` table of game.toml. The defaults
// are the normal path: the dependencies are available after a short check.
#include "kits/firebase/dependency_status.hpp"

namespace tw {
class SandboxSettings;
}

struct FirebaseSandbox {
    /// What the dependency check answers (a DependencyStatus name).
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    /// Seconds (of the engine's real clock) the dependency check takes.
    double dependencyLatencySeconds = 0.25;

    /// Reads the table; throws tw::ConfigError for a value of the wrong kind.
    static FirebaseSandbox read(const tw::SandboxSettings& table);
};
