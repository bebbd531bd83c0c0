// tidewater: the game. It opens a window when a display is there (DISPLAY or WAYLAND_DISPLAY)
// and plays headless otherwise, or when asked with --headless.
// `tidewater check` builds every scene and template file and reports the first problem, then
// checks the shipped ad-flags files and cross-promotion catalogue; `tidewater check --ad-flags FILE`
// checks one ad-flags file, `--promotion-links`, `--promotion-names` and `--house-ad` one promotion file.
// `tidewater studio-server --root DIR [--port N]` serves a folder as the studio's web server.
// `tidewater analytics` prints the analytics events a data directory holds.
// `tidewater levelmap --level N --out FILE.png` draws a level's map for designers.
// `tidewater notifications` lists the notifications the game has scheduled.
// `tidewater adsim --flags FILE` plays sessions headless under an ad-flags file and reports the ads.
#include <filesystem>
#include <iostream>
#include <memory>

#include <CLI/CLI.hpp>

#include "app/ad_flags_check.hpp"
#include "app/adsim/adsim_command.hpp"
#include "app/adsim/progress_bar.hpp"
#include "app/adsim/session_runner.hpp"
#include "app/analytics_command.hpp"
#include "app/crash_on_request.hpp"
#include "app/promotion_files_check.hpp"
#include "app/levelmap/level_map.hpp"
#include "app/notifications_command.hpp"
#include "app/runner.hpp"
#include "app/studio_server_command.hpp"
#include "app/window/window_runner.hpp"
#include "engine/loop/engine.hpp"
#include "engine/platform/game_config.hpp"
#include "engine/platform/wall_clock.hpp"
#include "engine/scenefile/content_dir.hpp"
#include "engine/scenefile/scene_file_error.hpp"
#include "engine/scenefile/scene_files.hpp"
#include "engine/setup/engine_types.hpp"
#include "game/game.hpp"

namespace {

std::string counted(std::size_t n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); }

/// The app's own package identifier from the content folder's configuration; empty when there
/// is none or it does not load.
std::string ownPackage(const std::optional<std::filesystem::path>& content) {
    if (!content) return {};
    try {
        return tw::GameConfig::load(*content / "config" / "game.toml").app.packageId;
    } catch (const std::exception&) {
        return {};
    }
}

/// Checks the ad-flags files `files` and writes a summary line; 0 when none has an error, 1
/// otherwise, 2 when one cannot be read.
int checkAdFlags(const std::vector<std::filesystem::path>& files, const std::string& where, const std::string& package,
                 std::ostream& out, std::ostream& err) {
    int errors = 0, warnings = 0;
    bool readable = true;
    for (const auto& file : files) {
        const tw::AdFlagsCheck c = tw::checkAdFlagsFile(file, package, err);
        errors += c.errors;
        warnings += c.warnings;
        readable = readable && c.readable;
    }
    if (!readable) return 2;
    if (errors > 0) return 1;
    out << "tidewater check: " << where << ": " << (warnings == 0 ? std::string("no problems") : counted(static_cast<std::size_t>(warnings), "warning")) << "\n";
    return 0;
}

/// Writes the summary line of a cross-promotion check; 0 without errors, 1 with, 2 when a file
/// cannot be read.
int promotionSummary(const tw::PromotionCheck& c, const std::string& where, std::ostream& out) {
    if (!c.readable) return 2;
    if (c.errors > 0) return 1;
    out << "tidewater check: " << where << ": " << (c.warnings == 0 ? std::string("no problems") : counted(static_cast<std::size_t>(c.warnings), "warning")) << "\n";
    return 0;
}

/// Reads every animator controller file and builds every scene and template file of the content
/// folder into a throwaway engine that knows the game's component types, then checks the shipped
/// ad-flags files; 0 when all pass, 1 at the first scene problem or an ad-flags error, 2 without
/// a folder (a usage error) or when an ad-flags file cannot be read.
int check(std::ostream& out, std::ostream& err) {
    const auto dir = tw::findContentDir();
    if (!dir) {
        err << "tidewater check: no content folder found; name one with --content DIR\n";
        return 2;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(*dir, ec)) {  // a wrong --content or $TIDEWATER_CONTENT
        err << dir->string() << ": no such content folder\n";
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
    } catch (const tw::SceneFileError& e) {
        err << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        err << "tidewater check: " << e.what() << "\n";
        return 1;
    }
    const std::vector<std::filesystem::path> adFlags = tw::adFlagsFilesIn(*dir);
    if (!adFlags.empty()) {
        const int flags = checkAdFlags(adFlags, counted(adFlags.size(), "ad-flags file") + " in " + (*dir / "studio" / "adflags").string(),
                                       ownPackage(dir), out, err);
        if (flags != 0) return flags;
    }
    const tw::PromotionCheck promotion = tw::checkShippedPromotion(*dir, err);
    if (!promotion.found) return 0;
    return promotionSummary(promotion, "the cross-promotion catalogue in " + (*dir / "studio" / "crosspromo").string(), out);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Tidewater: drive your ship through the harbour's checkpoints.", "tidewater"};
    tw::RunOptions o;
    bool headless = false;
    long frames = 0;
    double seconds = 0;
    app.set_version_flag("--version", std::string("tidewater ") + TIDEWATER_VERSION);
    auto* headlessFlag = app.add_flag("--headless", headless, "Run without a window, on a virtual clock");
    app.add_option("--scene", o.scene, "Start in the scene NAME instead of the start-up scene");
    // Their ranges are checked when the run starts (startSession), with one message for NaN too.
    auto* framesOpt = app.add_option("--frames", frames, "Stop after N frames");
    auto* secondsOpt = app.add_option("--seconds", seconds, "Stop after S seconds (of the virtual clock when headless)");
    framesOpt->excludes(secondsOpt);
    app.add_option("--script", o.script, "Play the script FILE (see docs/scripts.md)")->check(CLI::ExistingFile);
    app.add_option("--dump-state", o.dumpState, "Write the game's state as JSON to FILE at exit");
    app.add_option("--data-dir", o.dataDir, "Keep preferences and other files in DIR")->capture_default_str();
    app.add_option("--config", o.config, "Deployment configuration (TOML) instead of content/config/game.toml");
    app.add_option("--seed", o.seed, "Seed of the game's random numbers")->capture_default_str();
    app.add_option("--fps", o.framesPerSecond, "Frames per second: of the virtual clock when headless, the target in a window")->capture_default_str()->check(CLI::PositiveNumber);
    app.add_option("--level", o.level, "Play level N (1 to 10): straight into the gameplay scene unless --scene names another");
    app.add_flag("--autopilot", o.autopilot, "Let the autopilot play the gameplay scene (drive the ship, or play the farm mission), headless or in the window to watch");
    tw::WindowOptions window;
    std::string screenSize;
    app.add_flag("--fullscreen", window.fullscreen, "Play full screen (F11 or Alt+Return switches)");
    app.add_option("--screensize", screenSize, "Window size WIDTHxHEIGHT in pixels (default 1280x720)")
        ->check([](const std::string& s) { return tw::parseScreenSize(s) ? std::string() : "expected WIDTHxHEIGHT, such as 1280x720"; });
    app.add_flag("--vsync,!--no-vsync", window.vsync, "Wait for the display between frames (on by default)");
    app.add_option("--screenshot", window.screenshot,
                   "Write the window as a PNG to FILE after --screenshot-frame frames, then stop unless --frames, --seconds or --script says how long to go on")
        ->excludes(headlessFlag);
    app.add_flag("--fixed-step", window.fixedStep,
                 "In a window, count each frame as one step of the --fps clock and do not wait between frames, so a script sees the same game times on any machine")
        ->excludes(headlessFlag);
    app.add_option("--screenshot-frame", window.screenshotFrame, "The frame of --screenshot")->capture_default_str()->check(CLI::PositiveNumber);
    std::string contentDir;
    app.add_option("--content", contentDir, "Read scene and template files from DIR instead of content/");
    CLI::App* checkCommand = app.add_subcommand("check", "Read every animator controller, build every scene and template file and report the first problem; check the ad-flags files");
    checkCommand->fallthrough();
    std::string adFlagsFile;
    checkCommand->add_option("--ad-flags", adFlagsFile, "Check only the ad-flags file FILE (one about to be uploaded)");
    std::string promotionLinks, promotionNames, houseAd;
    checkCommand->add_option("--promotion-links", promotionLinks, "Check only the cross-promotion links file FILE");
    checkCommand->add_option("--promotion-names", promotionNames, "Check only the cross-promotion names-and-descriptions file FILE");
    checkCommand->add_option("--house-ad", houseAd, "Check only the house-ad file FILE");
    CLI::App* serverCommand = app.add_subcommand("studio-server", "Serve a folder as the studio's web server does, on 127.0.0.1, logging each request");
    std::string serverRoot;
    int serverPort = 0;
    serverCommand->add_option("--root", serverRoot, "The folder to serve (content/studio holds the shipped files)")->required()->check(CLI::ExistingDirectory);
    serverCommand->add_option("--port", serverPort, "The port (default: a free one)")->check(CLI::Range(0, 65535));
    tw::AnalyticsCommandOptions analytics;
    analytics.dataDir = tw::defaultDataDir();
    CLI::App* analyticsCommand = app.add_subcommand("analytics", "Print the analytics events recorded in a data directory");
    analyticsCommand->add_option("--data-dir", analytics.dataDir, "The data directory whose analytics/ folder is read")->capture_default_str();
    analyticsCommand->add_option("--service", analytics.service, "Only the events of this service (Firebase, Crashlytics, GameAnalytics, ByteBrew)");
    analyticsCommand->add_option("--name", analytics.name, "Only the events of this name (ad_impression, admob_interstitial, ...)");
    analyticsCommand->add_option("--tail", analytics.tail, "Only the last N events")->check(CLI::PositiveNumber);
    analyticsCommand->add_flag("--summary", analytics.summary, "Per level: starts, completes, fails and the completion rate; then sessions and play-time milestones; then ad impressions and their revenue");
    // For the tests of crash reporting only: crash after the first frame.
    app.add_option("--crash", o.crash)->check(CLI::IsMember(tw::crashKinds()))->group("");
    // For the launch benchmark: "first frame" on standard output once the first frame has run.
    app.add_flag("--mark-first-frame", o.markFirstFrame)->group("");
    CLI::App* mapCommand = app.add_subcommand("levelmap", "Draw a top-down map of a level (banks, numbered checkpoints, obstacles, traffic loops, the finish) as a PNG");
    int mapLevel = 1;
    int mapSize = 1024;
    std::string mapOut;
    mapCommand->add_option("--level", mapLevel, "The level, 1 to 10")->required();
    mapCommand->add_option("--out", mapOut, "The PNG file to write")->required();
    mapCommand->add_option("--size", mapSize, "The picture's longest side in pixels")->capture_default_str()->check(CLI::Range(64, 4096));
    mapCommand->fallthrough();
    CLI::App* notificationsCommand =
        app.add_subcommand("notifications", "List the notifications the game has scheduled and not yet delivered, soonest first (in --data-dir)");
    notificationsCommand->fallthrough();
    CLI::App* adsimCommand = app.add_subcommand(
        "adsim", "Play sessions headless under an ad-flags file and report, per ad format, what players would see and earn");
    adsimCommand->fallthrough();
    tw::adsim::AdsimOptions adsim;
    adsimCommand->add_option("--flags", adsim.flags, "The ad-flags file to simulate (as the studio's server would serve it)");
    adsimCommand->add_option("--sessions", adsim.sessions, "Sessions to play, 1 to " + std::to_string(tw::adsim::kMaxSessions))->capture_default_str();
    adsimCommand->add_option("--minutes", adsim.minutes, "Minutes of play per session (game time), at most 240")->capture_default_str();
    adsimCommand->add_option("--seed", adsim.seed, "Seed of the run: the same seed gives the same report")->capture_default_str();
    adsimCommand->add_option("--jobs", adsim.jobs, "Sessions played at once (0: one per core)")->capture_default_str();
    adsimCommand->add_flag("--json", adsim.json, "Print the report as JSON");
    adsimCommand->add_flag("--keep", adsim.keep, "Keep the sessions' folders (configuration, data, log, result, state dump) and say where");
    // One session in its folder, as the simulator runs it in a process of its own.
    std::string adsimSession;
    adsimCommand->add_option("--run-session", adsimSession)->group("");
    CLI11_PARSE(app, argc, argv);

    if (!contentDir.empty()) tw::setContentDir(contentDir);
    if (checkCommand->parsed()) {
        const std::pair<const std::string*, PromotionFileKind> single[] = {
            {&promotionLinks, PromotionFileKind::Links}, {&promotionNames, PromotionFileKind::NamesAndDescriptions}, {&houseAd, PromotionFileKind::HouseAd}};
        for (const auto& [file, kind] : single)
            if (!file->empty()) return promotionSummary(tw::checkPromotionFileAt(*file, kind, std::cerr), *file, std::cout);
        if (adFlagsFile.empty()) return check(std::cout, std::cerr);
        return checkAdFlags({adFlagsFile}, adFlagsFile, ownPackage(tw::findContentDir()), std::cout, std::cerr);
    }
    if (serverCommand->parsed()) return tw::runStudioServer(serverRoot, serverPort, std::cout, std::cerr);
    if (analyticsCommand->parsed()) return tw::runAnalyticsCommand(analytics, std::cout, std::cerr);
    if (mapCommand->parsed()) return tw::writeLevelMap(mapLevel, mapOut, mapSize, std::cerr);
    if (adsimCommand->parsed()) {
        if (!adsimSession.empty()) return tw::adsim::runSessionIn(adsimSession, std::cout, std::cerr);
        adsim.config = o.config;
        std::error_code ec;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
        return tw::adsim::runAdsim(adsim, ec ? std::filesystem::path(argv[0]) : self, std::cout, std::cerr, tw::stderrIsTerminal());
    }
    if (notificationsCommand->parsed())
        return tw::listNotifications(o.dataDir.empty() ? tw::defaultDataDir() : o.dataDir, tw::SystemWallClock(), std::cout, std::cerr);

    if (framesOpt->count() > 0) o.frames = frames;
    if (secondsOpt->count() > 0) o.seconds = seconds;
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
