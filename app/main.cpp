// tidewater: the game. It opens a window when a display is there (DISPLAY or WAYLAND_DISPLAY)
// and plays headless otherwise, or when asked with --headless.
// `tidewater check` builds every scene and template file and reports the first problem;
// `tidewater notifications` lists the notifications the game has scheduled.
#include <iostream>
#include <memory>

#include <CLI/CLI.hpp>

#include "app/notifications_command.hpp"
#include "app/runner.hpp"
#include "app/window/window_runner.hpp"
#include "engine/loop/engine.hpp"
#include "engine/platform/wall_clock.hpp"
#include "engine/scenefile/content_dir.hpp"
#include "engine/scenefile/scene_file_error.hpp"
#include "engine/scenefile/scene_files.hpp"
#include "engine/setup/engine_types.hpp"
#include "game/game.hpp"

namespace {

std::string counted(std::size_t n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); }

/// Reads every animator controller file and builds every scene and template file of the content
/// folder into a throwaway engine that knows the game's component types; 0 when all build, 1 at
/// the first problem, 2 without a folder.
int check(std::ostream& out, std::ostream& err) {
    const auto dir = tw::findContentDir();
    if (!dir) {
        err << "tidewater check: no content folder found; name one with --content DIR\n";
        return 2;
    }
    try {
        tw::Engine engine(tw::TimeSettings{}, std::make_shared<tw::PlatformLog>(1000, false));
        tw::registerEngineTypes();
        registerGame(engine);
        tw::checkSceneFiles(engine);
        const auto* files = engine.service<tw::SceneFiles>();
        out << "tidewater check: " << counted(files ? files->scenes.size() : 0, "scene") << ", "
            << counted(files ? files->templates.size() : 0, "template") << " and "
            << counted(files ? files->controllers.size() : 0, "animator controller") << " in " << dir->string() << ": no problems\n";
        return 0;
    } catch (const tw::SceneFileError& e) {
        err << e.what() << "\n";
    } catch (const std::exception& e) {
        err << "tidewater check: " << e.what() << "\n";
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Tidewater: drive your ship through the harbour's checkpoints.", "tidewater"};
    tw::RunOptions o;
    bool headless = false;
    long frames = -1;
    double seconds = -1;
    app.set_version_flag("--version", std::string("tidewater ") + TIDEWATER_VERSION);
    auto* headlessFlag = app.add_flag("--headless", headless, "Run without a window, on a virtual clock");
    app.add_option("--scene", o.scene, "Start in the scene NAME instead of the start-up scene");
    auto* framesOpt = app.add_option("--frames", frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    auto* secondsOpt = app.add_option("--seconds", seconds, "Stop after S seconds (of the virtual clock when headless)")->check(CLI::NonNegativeNumber);
    framesOpt->excludes(secondsOpt);
    app.add_option("--script", o.script, "Play the script FILE (see docs/scripts.md)")->check(CLI::ExistingFile);
    app.add_option("--dump-state", o.dumpState, "Write the game's state as JSON to FILE at exit");
    app.add_option("--data-dir", o.dataDir, "Keep preferences and other files in DIR")->capture_default_str();
    app.add_option("--config", o.config, "Deployment configuration (TOML) instead of content/config/game.toml");
    app.add_option("--seed", o.seed, "Seed of the game's random numbers")->capture_default_str();
    app.add_option("--fps", o.framesPerSecond, "Frames per second: of the virtual clock when headless, the target in a window")->capture_default_str()->check(CLI::PositiveNumber);
    app.add_option("--level", o.level, "Play level N (1 to 10): straight into the gameplay scene unless --scene names another");
    app.add_flag("--autopilot", o.autopilot, "Let the autopilot drive the ship in the gameplay scene (headless)");
    tw::WindowOptions window;
    std::string screenSize;
    app.add_flag("--fullscreen", window.fullscreen, "Play full screen (F11 or Alt+Return switches)");
    app.add_option("--screensize", screenSize, "Window size WIDTHxHEIGHT in pixels (default 1280x720)")
        ->check([](const std::string& s) { return tw::parseScreenSize(s) ? std::string() : "expected WIDTHxHEIGHT, such as 1280x720"; });
    app.add_flag("--vsync,!--no-vsync", window.vsync, "Wait for the display between frames (on by default)");
    app.add_option("--screenshot", window.screenshot,
                   "Write the window as a PNG to FILE after --screenshot-frame frames, then stop unless --frames, --seconds or --script says how long to go on")
        ->excludes(headlessFlag);
    app.add_option("--screenshot-frame", window.screenshotFrame, "The frame of --screenshot")->capture_default_str()->check(CLI::PositiveNumber);
    std::string contentDir;
    app.add_option("--content", contentDir, "Read scene and template files from DIR instead of content/");
    CLI::App* checkCommand = app.add_subcommand("check", "Read every animator controller, build every scene and template file and report the first problem");
    checkCommand->fallthrough();
    CLI::App* notificationsCommand =
        app.add_subcommand("notifications", "List the notifications the game has scheduled and not yet delivered, soonest first (in --data-dir)");
    notificationsCommand->fallthrough();
    CLI11_PARSE(app, argc, argv);

    if (!contentDir.empty()) tw::setContentDir(contentDir);
    if (checkCommand->parsed()) return check(std::cout, std::cerr);
    if (notificationsCommand->parsed())
        return tw::listNotifications(o.dataDir.empty() ? tw::defaultDataDir() : o.dataDir, tw::SystemWallClock(), std::cout, std::cerr);

    if (frames >= 0) o.frames = frames;
    if (seconds >= 0) o.seconds = seconds;
    if (const auto size = tw::parseScreenSize(screenSize)) {
        window.width = size->x;
        window.height = size->y;
    }
    try {
        if (!headless) {
            bool noWindow = false;
            const int code = tw::runWindowed(o, window, std::cerr, noWindow);
            if (!noWindow) return code;
            std::cerr << "tidewater: playing headless instead" << (window.screenshot.empty() ? "" : " (no screenshot without a window)") << "\n";
        }
        return tw::runHeadless(o, std::cerr);
    } catch (const tw::SceneFileError& e) {  // a content file the game cannot read
        std::cerr << "tidewater: " << e.what() << "\n";
        return 2;
    }
}
