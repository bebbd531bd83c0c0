// tidewater: the game. Without a window front end yet, every run is headless.
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/runner.hpp"

int main(int argc, char** argv) {
    CLI::App app{"Tidewater: drive your ship through the harbour's checkpoints.", "tidewater"};
    tw::RunOptions o;
    bool headless = false;
    long frames = -1;
    double seconds = -1;
    app.set_version_flag("--version", std::string("tidewater ") + TIDEWATER_VERSION);
    app.add_flag("--headless", headless, "Run without a window, on a virtual clock");
    app.add_option("--scene", o.scene, "Start in the scene NAME instead of the start-up scene");
    auto* framesOpt = app.add_option("--frames", frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    auto* secondsOpt = app.add_option("--seconds", seconds, "Stop after S seconds of the virtual clock")->check(CLI::NonNegativeNumber);
    framesOpt->excludes(secondsOpt);
    app.add_option("--script", o.script, "Play the script FILE (see docs/scripts.md)")->check(CLI::ExistingFile);
    app.add_option("--dump-state", o.dumpState, "Write the game's state as JSON to FILE at exit");
    app.add_option("--data-dir", o.dataDir, "Keep preferences and other files in DIR")->capture_default_str();
    app.add_option("--config", o.config, "Deployment configuration (TOML) instead of content/config/game.toml");
    app.add_option("--seed", o.seed, "Seed of the game's random numbers")->capture_default_str();
    app.add_option("--fps", o.framesPerSecond, "Frames per second of the virtual clock")->capture_default_str()->check(CLI::PositiveNumber);
    CLI11_PARSE(app, argc, argv);

    if (frames >= 0) o.frames = frames;
    if (seconds >= 0) o.seconds = seconds;
    (void)headless;  // every run is headless until the window front end lands
    return tw::runHeadless(o, std::cerr);
}
