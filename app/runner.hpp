#pragma once
// The headless runner: runs the game loop without a window on a virtual clock (a fixed frame
// step), so runs are fast and repeatable.
#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/script.hpp"
#include "engine/loop/engine.hpp"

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
    bool autopilot = false;        // the autopilot drives the gameplay scene
    std::optional<int> level;      // play this level: selected before the first scene opens,
                                   // which is the gameplay scene unless `scene` names another
    std::string crash;             // crash on purpose after the first frame (crash_on_request.hpp)
    bool markFirstFrame = false;   // write "first frame" to standard output once it has run
                                   // (the launch benchmark times start-up by it)
    /// The calendar time a headless run starts at (tests of what falls due); the system's time
    /// when not given.
    std::optional<std::chrono::system_clock::time_point> startTime;
};

/// The default data directory: $XDG_DATA_HOME/tidewater, or ~/.local/share/tidewater.
std::string defaultDataDir();

/// A game set up for a run, the same for every front end: the engine with the platform
/// services, physics, the state dump and the game's types and scenes, its first scene asked
/// for, and the script to play.
struct Session {
    std::unique_ptr<Engine> engine;
    std::optional<Script> script;
};

/// Sets up a run with `options` (`headless`: links are recorded, not opened). `prepare`, when
/// given, runs once the platform services are there and before anything of the game is built
/// (a front end fills in what it knows of the device). On bad input (the script, the data
/// directory, the configuration, the scene name) writes the message to `err`, sets `exitCode`
/// to 2 and returns null.
std::unique_ptr<Session> startSession(const RunOptions& options, bool headless, std::ostream& err, int& exitCode,
                                      const std::function<void(Engine&)>& prepare = {});

/// Ends a run: reports a failed script, saves the preferences and then writes the state dump if
/// asked. Returns the exit code: 0, 3 when the script failed, 2 when the dump could not be written.
int finishSession(Session& session, const ScriptPlayer* player, const RunOptions& options, std::ostream& err);

/// Runs one frame of `dt` seconds on the virtual clock, then waits in real time until every
/// network request started so far has posted its outcome to the main-loop queue (at most the
/// configured HTTP time-out), so that the next frame hands it over however long the request
/// took: a headless run stays repeatable with requests to a loopback server.
void runVirtualFrame(Engine& engine, double dt);

/// Runs the game headless with `options`; returns the process exit code (0 ok, 2 bad input,
/// 3 a script command failed). Messages for the user go to `err`.
int runHeadless(const RunOptions& options, std::ostream& err);

}  // namespace tw
