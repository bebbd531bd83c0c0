#pragma once
// The headless runner: runs the game loop without a window on a virtual clock (a fixed frame
// step), so runs are fast and repeatable.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace tw {

struct RunOptions {
    std::string scene;             // empty: the game's start scene
    std::optional<long> frames;    // stop after this many frames
    std::optional<double> seconds; // stop after this many seconds of the virtual clock
    std::string script;            // script file
    std::string dumpState;         // state dump written at exit
    std::string dataDir;           // where the preferences and other files live
    std::string config;            // deployment configuration file
    std::uint64_t seed = 1;
    int framesPerSecond = 60;
};

/// The default data directory: $XDG_DATA_HOME/tidewater, or ~/.local/share/tidewater.
std::string defaultDataDir();

/// Runs the game headless with `options`; returns the process exit code (0 ok, 2 bad input,
/// 3 a script command failed). Messages for the user go to `err`.
int runHeadless(const RunOptions& options, std::ostream& err);

}  // namespace tw
