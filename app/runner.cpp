#include "app/runner.hpp"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <ostream>
#include <string_view>

#include "app/autopilot.hpp"
#include "app/crash_on_request.hpp"
#include "app/script.hpp"
#include "app/service_kits.hpp"
#include "engine/core/random.hpp"
#include "engine/debug/state_dump.hpp"
#include "engine/loop/engine.hpp"
#include "engine/physics/bullet_physics_world.hpp"
#include "engine/platform/game_config.hpp"
#include "engine/platform/http_client.hpp"
#include "engine/platform/library_loading.hpp"
#include "engine/platform/platform_services.hpp"
#include "engine/render/quality_settings.hpp"
#include "engine/scenefile/content_dir.hpp"
#include "engine/setup/engine_types.hpp"
#include "game/game.hpp"
#include "game/gameflow/base/run_long_services.hpp"

namespace tw {

// Tries XDG_DATA_HOME, then HOME, then the system's temporary folder. A variable that is set but
// empty counts as unset; otherwise the path would become relative to the working directory.
std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return (std::filesystem::path(xdg) / "tidewater").string();
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return (std::filesystem::path(home) / ".local" / "share" / "tidewater").string();
    return (std::filesystem::temp_directory_path() / "tidewater").string();
}

std::unique_ptr<Session> startSession(const RunOptions& o, bool headless, std::ostream& err, int& exitCode,
                                      const std::function<void(Engine&)>& prepare) {
    exitCode = 2;
    if (o.framesPerSecond <= 0) {
        err << "tidewater: the frame rate must be above 0\n";
        return nullptr;
    }
    if (o.seconds && !(*o.seconds >= 0 && *o.seconds <= kMaxRunSeconds)) {  // NaN fails both
        err << "tidewater: --seconds must be a number from 0 to " << static_cast<std::int64_t>(kMaxRunSeconds) << ", got " << *o.seconds << "\n";
        return nullptr;
    }
    if (o.frames && (*o.frames < 0 || *o.frames > kMaxRunFrames)) {
        err << "tidewater: --frames must be a count from 0 to " << kMaxRunFrames << ", got " << *o.frames << "\n";
        return nullptr;
    }
    auto session = std::make_unique<Session>();
    if (!o.script.empty()) {
        ScriptError e{};
        session->script = Script::load(o.script, &e);
        if (!session->script) {
            err << "tidewater: " << o.script << ":" << e.line << ": " << e.message << "\n";
            return nullptr;
        }
    }

    std::error_code ec;
    const std::string dataDir = o.dataDir.empty() ? defaultDataDir() : o.dataDir;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        err << "tidewater: cannot create the data directory " << dataDir << ": " << ec.message() << "\n";
        return nullptr;
    }

    // The deployment configuration: --config, else the content folder's config/game.toml.
    // TIDEWATER_LOOPBACK_ONLY=1 keeps the run off the network (test suites).
    std::filesystem::path configFile = o.config;
    if (configFile.empty()) {
        std::error_code missing;
        if (auto content = findContentDir(); content && std::filesystem::is_regular_file(*content / "config" / "game.toml", missing))
            configFile = *content / "config" / "game.toml";
    }
    GameConfig config;
    if (!configFile.empty()) {
        try {
            config = GameConfig::load(configFile);
        } catch (const ConfigError& e) {
            err << "tidewater: " << e.what() << "\n";
            return nullptr;
        }
    }
    if (const char* v = std::getenv("TIDEWATER_LOOPBACK_ONLY"); v != nullptr && *v != '\0' && std::string_view(v) != "0")
        config.network.loopbackOnly = true;

    TimeSettings ts;
    ts.targetFrameRate = o.framesPerSecond;
    session->engine = std::make_unique<Engine>(ts);
    Engine& engine = *session->engine;
    if (configFile.empty()) engine.log().warning("no content/config/game.toml found; running with the built-in defaults");
    for (const std::string& w : config.warnings) engine.log().warning(w);
    engine.provide<Random>(std::make_shared<Random>(o.seed));
    const auto content = findContentDir();
    // The HTTP client and the studio server load their libraries on threads of their own once
    // the services below have made their threads (library_loading.hpp).
    BackgroundLoadingHold servicesStarting;
    providePlatformServices(engine, config, PlatformOptions{dataDir, headless, content ? *content : std::filesystem::path(), o.startTime});
    provideQualitySettings(engine, config.quality);
    if (prepare) prepare(engine);
    if (std::string bad = provideServiceKits(engine, headless); !bad.empty()) {
        err << "tidewater: " << bad << "\n";
        return nullptr;
    }
    servicesStarting.release();
    BulletPhysicsWorld::install(engine);
    stateDump(engine);
    registerEngineTypes();
    registerGame(engine);

    if (o.level && (*o.level < 1 || *o.level > kLevelCount)) {
        err << "tidewater: --level must be 1 to " << kLevelCount << ", got " << *o.level << "\n";
        return nullptr;
    }
    const std::string first = !o.scene.empty() ? o.scene : o.level ? levelScene() : startScene();
    if (!engine.scenes().contains(first)) {
        err << "tidewater: no scene named \"" << first << "\"\n";
        return nullptr;
    }
    // A run that starts elsewhere gets the run-long services the start-up scene would have made.
    if (first != startScene()) keepRunLongServices(engine);
    if (o.level) selectLevel(engine, *o.level);
    engine.loadScene(first);
    exitCode = 0;
    return session;
}

// Returns 3 for a script failure, 2 for a state dump that cannot be written, and 0 otherwise. A
// script failure keeps its 3 even if the dump fails too, and the dump is attempted either way, so
// a failed script still leaves its state to look at.
int finishSession(Session& session, const ScriptPlayer* player, const RunOptions& o, std::ostream& err) {
    int code = 0;
    if (player && player->failure()) {
        err << "tidewater: " << o.script << ":" << player->failure()->line << ": " << player->failure()->message << "\n";
        code = 3;
    }
    // The player's progress is on disk before anything else can go wrong.
    session.engine->prefs().save();
    if (!o.dumpState.empty() && !stateDump(*session.engine).write(*session.engine, o.dumpState)) {
        err << "tidewater: cannot write " << o.dumpState << "\n";
        if (code == 0) code = 2;
    }
    return code;
}

void runVirtualFrame(Engine& engine, double dt) {
    // A request's outcome is handed over in the frame after the one it was started in, however
    // quickly the answer comes (a local server may answer within the frame): outcomes are held
    // while the frame runs, waited for after it, then posted together.
    if (HttpClient* http = engine.service<HttpClient>()) http->holdOutcomes();
    engine.runFrame(dt);
    HttpClient* http = engine.service<HttpClient>();
    if (http == nullptr) return;
    if (http->inFlight() > 0) {
        const GameConfig* config = engine.service<GameConfig>();
        const double limit = config != nullptr ? config->network.httpTimeoutSeconds + 1.0 : 31.0;
        if (!http->waitForOutcomes(limit)) engine.log().warning("a network request outlasted the HTTP time-out");
    }
    http->releaseOutcomes();
}

int runHeadless(const RunOptions& o, std::ostream& err) {
    int code = 0;
    std::unique_ptr<Session> session = startSession(o, true, err, code);
    if (!session) return code;
    Engine& engine = *session->engine;

    std::optional<ScriptPlayer> player;
    if (session->script) {
        // The script is moved out of the session, so session->script must not be used after this.
        player.emplace(engine, std::move(*session->script), o.framesPerSecond);
        // The stages hold references to locals of this function, so the engine must not run
        // another frame once it returns.
        engine.addInputStage([&] { player->step(); });
    }
    std::optional<Autopilot> autopilot;
    if (o.autopilot) {
        autopilot.emplace(engine);
        engine.addInputStage([&] { autopilot->step(); });
    }

    const double dt = 1.0 / o.framesPerSecond;
    // A limit in seconds becomes a frame count, taking precedence over --frames: 2.5 s at 60
    // frames per second is 150 frames. With neither, frameLimit is empty.
    const auto frameLimit = o.seconds ? std::optional<long>(static_cast<long>(std::llround(*o.seconds * o.framesPerSecond))) : o.frames;
    long frames = 0;
    while (!engine.quitRequested()) {
        // Tested before the frame runs, so a limit of 0 runs no frame at all.
        if (frameLimit && frames >= *frameLimit) break;
        runVirtualFrame(engine, dt);
        ++frames;
        // std::endl flushes, so a process reading the output through a pipe sees the line at once.
        if (frames == 1 && o.markFirstFrame) std::cout << "first frame" << std::endl;
        if (frames == 1 && !o.crash.empty()) crashOnRequest(o.crash);
        // A script failure stops the run at once. A script that has finished stops it only without
        // a frame limit; with one, the game plays on to that limit.
        if (player && (player->failure() || (player->finished() && !frameLimit))) break;
        if (!player && !frameLimit && engine.quitRequested()) break;
    }
    return finishSession(*session, player ? &*player : nullptr, o, err);
}

}  // namespace tw
