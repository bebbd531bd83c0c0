#pragma once
// The ByteBrew kit's behaviour, from the `[sandbox.bytebrew]` table of game.toml. The defaults
// are the normal path: initialisation succeeds after a short while.
#include <string>

namespace tw {
class SandboxSettings;
}

struct ByteBrewSandbox {
    /// Seconds (of the engine's real clock) initialisation takes.
    double initLatencySeconds = 0.4;
    /// When not empty, initialisation fails with this error text.
    std::string initError;

    /// Reads the table; throws tw::ConfigError for a value of the wrong kind.
    static ByteBrewSandbox read(const tw::SandboxSettings& table);
};
