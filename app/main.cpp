// tidewater: the game. Without a window front end yet, every run is headless.
// `tidewater check` builds every scene and template file and reports the first problem.
#include <iostream>
#include <memory>

#include <CLI/CLI.hpp>

#include "app/runner.hpp"
#include "engine/loop/engine.hpp"
#include "engine/scenefile/content_dir.hpp"
#include "engine/scenefile/scene_file_error.hpp"
#include "engine/scenefile/scene_files.hpp"
#include "game/game.hpp"

namespace {

std::string counted(std::size_t n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); }

/// Builds every scene and template file of the content folder into a throwaway engine that
/// knows the game's component types; 0 when all build, 1 at the first problem, 2 without a folder.
int check(std::ostream& out, std::ostream& err) {
    const auto dir = tw::findContentDir();
    if (!dir) {
        err << "tidewater check: no content folder found; name one with --content DIR\n";
        return 2;
    }
    try {
        tw::Engine engine(tw::TimeSettings{}, std::make_shared<tw::PlatformLog>(1000, false));
        registerGame(engine);
        tw::checkSceneFiles(engine);
        const auto* files = engine.service<tw::SceneFiles>();
        out << "tidewater check: " << counted(files ? files->scenes.size() : 0, "scene") << " and "
            << counted(files ? files->templates.size() : 0, "template") << " in " << dir->string() << ": no problems\n";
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
    std::string contentDir;
    app.add_option("--content", contentDir, "Read scene and template files from DIR instead of content/");
    CLI::App* checkCommand = app.add_subcommand("check", "Build every scene and template file and report the first problem");
    checkCommand->fallthrough();
    CLI11_PARSE(app, argc, argv);

    if (!contentDir.empty()) tw::setContentDir(contentDir);
    if (checkCommand->parsed()) return check(std::cout, std::cerr);

    if (frames >= 0) o.frames = frames;
    if (seconds >= 0) o.seconds = seconds;
    (void)headless;  // every run is headless until the window front end lands
    try {
        return tw::runHeadless(o, std::cerr);
    } catch (const tw::SceneFileError& e) {  // a content file the game cannot read
        std::cerr << "tidewater: " << e.what() << "\n";
        return 2;
    }
}
