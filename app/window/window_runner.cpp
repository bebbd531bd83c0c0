// The window front end, built as the window module (window_module.hpp): the game in an SDL2
// window, drawn with OpenGL and Dear ImGui.
#include "app/window/window_module.hpp"

#include <cmath>
#include <filesystem>
#include <optional>
#include <set>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include <SDL.h>
#include <nlohmann/json.hpp>

#include "app/autopilot.hpp"
#include "app/script.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/sdl_audio_output.hpp"
#include "engine/debug/state_dump.hpp"
#include "engine/gl/frame_capture.hpp"
#include "engine/gl/scene_renderer.hpp"
#include "engine/gl/scene_target.hpp"
#include "engine/loop/engine.hpp"
#include "engine/platform/device.hpp"
#include "engine/render/picture_file.hpp"
#include "engine/render/quality_settings.hpp"
#include "engine/ui/ui_graphic.hpp"
#include "engine/ui/ui_layer.hpp"
#include "engine/window/frame_pacer.hpp"
#include "engine/window/graphics_memory.hpp"
#include "engine/window/sdl_input.hpp"
#include "engine/window/sdl_window.hpp"
#include "engine/window/ui_pointer.hpp"
#include "engine/window/ui_renderer.hpp"

namespace tw {

namespace {

/// Screenshots asked for and taken; each is written after the frame that asked has been drawn,
/// and recorded with what that frame drew (`drawn`).
struct Screenshots {
    // File paths queued by the script's "screenshot" command or by the command line's screenshot
    // option.
    std::vector<std::string> pending;
    nlohmann::json taken = nlohmann::json::array();

    // Must run after the frame is drawn and before the window swaps, because it reads the
    // framebuffer. The paths pending together share one picture. A path that cannot be written is
    // logged and dropped, not tried again in the next frame.
    void writeAll(Engine& engine, glm::ivec2 size, const nlohmann::json& drawn) {
        if (pending.empty()) return;
        const Picture frame = gl::readFramebuffer(size);
        for (const std::string& path : pending) {
            std::string why;
            if (writePng(path, frame, &why)) {
                nlohmann::json shot = drawn;
                shot["path"] = path;
                taken.push_back(std::move(shot));
                engine.log().info("screenshot " + path + " (" + std::to_string(size.x) + "x" + std::to_string(size.y) + ")");
            } else {
                engine.log().error("screenshot " + path + ": " + why);
            }
        }
        pending.clear();
    }
};

// A missing audio device is no error: the reason is logged, the output already in place stays and
// the game goes on.
void playSoundThroughTheDevice(Engine& engine) {
    std::string why;
    if (auto out = SdlAudioOutput::open(&why)) {
        audio(engine).setOutput(std::move(out));
        engine.log().info("sound: the default audio device");
    } else {
        engine.log().info("sound: no audio device (" + why + "); playing silently");
    }
}

/// Where the pressable interface objects (buttons, toggles) are on the screen now: path and
/// rectangle [x, y, width, height] in pixels from the bottom-left, in drawing order.
nlohmann::json pointerTargets(Engine& engine, glm::vec2 screen) {
    nlohmann::json out = nlohmann::json::array();
    std::set<const GameObject*> seen;
    for (UiGraphic* g : uiDrawList(engine)) {
        GameObject& o = g->gameObject();
        // Keeps a graphic only when its own object is the one a press would reach; a label whose
        // presses go to the button around it is left out. An object with several graphics is
        // listed once, where the first of them is drawn.
        if (uiPointerTarget(&o) != &o || !seen.insert(&o).second) continue;
        const UiRect r = g->screenRect(screen);
        out.push_back({{"path", o.path()}, {"rect", {r.min.x, r.min.y, r.size.x, r.size.y}}});
    }
    return out;
}

nlohmann::json statsJson(const FrameTimeStats& s) {
    return {{"frames", s.frames}, {"meanMs", s.meanMs}, {"p50Ms", s.p50Ms}, {"p95Ms", s.p95Ms}, {"maxMs", s.maxMs}};
}

/// runWindowed (window_runner.hpp), in the module.
int playInWindow(const RunOptions& o, const WindowOptions& w, std::ostream& err, bool& noWindow) {
    // From here on only a window that fails to open sets this back to true. It tells the caller
    // that the game was not played, which the return value 0 alone does not.
    noWindow = false;
    // The rate is a divisor in the loop below, so zero must not get there.
    if (o.framesPerSecond <= 0) {
        err << "tidewater: the frame rate must be above 0\n";
        return 2;
    }
    std::string why;
    WindowSettings ws;
    ws.width = w.width;
    ws.height = w.height;
    ws.fullscreen = w.fullscreen;
    ws.vsync = w.vsync;
    // Declared before the session, the renderer and the interface, and therefore destroyed after
    // them.
    std::unique_ptr<SdlWindow> window = displayNamed() ? SdlWindow::open(ws, &why) : nullptr;
    if (!window) {
        noWindow = true;
        err << "tidewater: no window: " << (displayNamed() ? why : "no display (DISPLAY and WAYLAND_DISPLAY are unset)") << "\n";
        return 0;
    }

    // The device as the system reports it, before the game is built: the display's own
    // resolution and, where the driver says, the graphics memory (otherwise the configuration's
    // figure stays).
    const glm::ivec2 native = window->nativeScreenSize();
    const int graphicsMemory = reportedGraphicsMemoryMB(window->handle());
    // Handed to startSession as its `prepare` step, so the device is described before anything of
    // the game is built. A figure that is not above 0 is taken as unknown and leaves the device's
    // value alone.
    const auto describeDevice = [&](Engine& e) {
        Device* device = e.service<Device>();
        if (device == nullptr) return;
        if (native.x > 0) device->setNativeScreenSize(native.x, native.y);
        if (graphicsMemory > 0) {
            device->setGraphicsMemoryMB(graphicsMemory);
            e.log().info("window: the driver reports " + std::to_string(graphicsMemory) + " MB of graphics memory");
        }
    };
    int code = 0;
    std::unique_ptr<Session> session = startSession(o, false, err, code, describeDevice);
    // startSession has already written the reason to `err` and put the exit code in `code`.
    if (!session) return code;
    Engine& engine = *session->engine;

    gl::SceneRenderer renderer;
    if (!renderer.init(window->dialect(), &why)) {
        err << "tidewater: the renderer cannot start: " << why << "\n";
        return 1;
    }
    UiRenderer ui;
    std::string font, warning;
    // The first candidate that is a regular file wins; with none, `font` stays empty. The
    // error_code overload keeps a path that cannot be examined from throwing.
    for (const std::string& candidate : interfaceFontCandidates())
        if (std::error_code ec; std::filesystem::is_regular_file(candidate, ec)) {
            font = candidate;
            break;
        }
    if (!ui.init(*window, font, &warning, &why)) {
        err << "tidewater: the interface cannot start: " << why << "\n";
        return 1;
    }
    if (!warning.empty()) engine.log().warning(warning);
    engine.log().info("window: " + window->renderer());
    playSoundThroughTheDevice(engine);

    Device* device = engine.service<Device>();
    if (const float dpi = window->displayDpi(); device != nullptr && dpi > 0) device->setDpi(dpi);
    // Carries a changed window size over to the device. It runs once here, before the first frame,
    // and then in each input stage; the comparison keeps frames without a change from setting the
    // size again.
    auto fitDevice = [&] {
        const glm::ivec2 size = window->drawableSize();
        if (device != nullptr && (device->screenWidth() != size.x || device->screenHeight() != size.y)) device->setScreenSize(size.x, size.y);
    };
    fitDevice();

    UiPointer pointer(engine);
    SdlInput input(engine, *window, pointer);
    Screenshots shots;
    FramePacer pacer;

    std::optional<ScriptPlayer> player;
    if (session->script) {
        // Moves the script out of the session, which must not use it afterwards. Waits are turned
        // into frames at this rate: "wait 2" at 60 lasts 120 frames.
        player.emplace(engine, std::move(*session->script), o.framesPerSecond);
        // Only queues the path: commands run in the input stage, before the frame is drawn, and
        // the main loop writes the picture once it has been.
        player->setExtension("screenshot", [&](const ScriptCommand& c) { shots.pending.push_back(c.args.at(0)); });
    }
    // The autopilot plays beside the player's devices, as it does headless.
    std::optional<Autopilot> autopilot;
    if (o.autopilot) autopilot.emplace(engine);
    // The order matters: window events are taken in first, then the device gets the current window
    // size, and only then do the script and the autopilot act, so both work with this frame's
    // size. The stage holds references to the locals above, so no frame may run after this
    // function returns.
    engine.addInputStage([&] {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
            // The interface and the game input are both given each event.
            ui.processEvent(e);
            input.handle(e);
        }
        input.finishFrame();
        fitDevice();
        if (player) player->step();
        if (autopilot) autopilot->step();
    });
    // The 3D scene at the quality level's render size, stretched over the window; the interface
    // over it at the window's own size.
    gl::SceneTarget sceneTarget;
    glm::ivec2 sceneSize{0, 0};
    engine.addRenderStage([&] {
        const glm::ivec2 size = window->drawableSize();
        sceneSize = qualitySettings(engine).sceneSize(size);
        // The detour through the target is taken only when the quality level asks for another
        // size. With a 1280x720 window and a scene size of 640x360, the scene is drawn at 640x360
        // and end() stretches it to 1280x720.
        if (sceneSize != size && sceneTarget.begin(sceneSize)) {
            renderer.render(engine, sceneSize);
            sceneTarget.end(size);
        } else {
            // Also reached when the target cannot begin: the scene is then drawn at full size, and
            // `sceneSize` is corrected so that lastFrame() reports what was really drawn.
            sceneSize = size;
            renderer.render(engine, size);
        }
        // Drawn after the scene, so that it lies on top, and at the window's size whatever the
        // scene's size was.
        ui.draw(engine, size, pointer, renderer.textures(), engine.time().realTime());
    });
    // What the last frame drew: the scene's size and the renderer's counts.
    const auto lastFrame = [&] {
        const gl::RenderStats& r = renderer.stats();
        return nlohmann::json{{"sceneSize", {sceneSize.x, sceneSize.y}},
                              {"qualityLevel", qualitySettings(engine).level()},
                              {"cameras", r.cameras},
                              {"meshesDrawn", r.meshesDrawn},
                              {"meshesCulled", r.meshesCulled},
                              {"particles", r.particles},
                              {"shadowCasters", r.shadowCasters}};
    };
    // A callback, so its values are read when the dump is made and not here; it refers to the
    // window, the pacer and the screenshots of this function.
    stateDump(engine).addSection("window", [&] {
        const glm::ivec2 size = window->drawableSize();
        return nlohmann::json{{"renderer", window->renderer()},
                              {"size", {size.x, size.y}},
                              {"fullscreen", window->fullscreen()},
                              {"vsync", window->vsync()},
                              {"frameWork", statsJson(pacer.workStats())},
                              {"lastFrame", lastFrame()},
                              {"audio", audio(engine).output().name()},
                              {"pointerTargets", pointerTargets(engine, glm::vec2(size))},
                              {"screenshots", shots.taken}};
    });

    // An explicit limit of frames or seconds decides the length of the run: neither a finished
    // script nor a taken screenshot then ends it early.
    const bool limited = o.frames.has_value() || o.seconds.has_value();
    const bool exitAfterScreenshot = !w.screenshot.empty() && !limited && !player;
    long frames = 0;
    while (!engine.quitRequested()) {
        if (o.frames && frames >= *o.frames) break;
        if (o.seconds && engine.time().realTime() >= *o.seconds) break;
        const double dt = pacer.beginFrame();
        // The first frame gets the nominal step, 1/60 s at 60 frames per second, in place of the
        // measured time; with `fixedStep` every frame does.
        engine.runFrame(frames == 0 || w.fixedStep ? 1.0 / o.framesPerSecond : dt);
        ++frames;
        // The count already includes the frame just run, so 60 means the picture shows the 60th
        // frame; values below 1 are taken as 1. Queued before the next line, the path is written
        // in this same frame.
        if (!w.screenshot.empty() && frames == std::max(w.screenshotFrame, 1L)) shots.pending.push_back(w.screenshot);
        if (!shots.pending.empty()) shots.writeAll(engine, window->drawableSize(), lastFrame());
        // Comes after the screenshots, since the back buffer's contents are no longer defined once
        // it has been swapped.
        window->swap();
        // With a fixed step the target rate is passed as 0, so that frames follow each other
        // without waiting.
        pacer.endFrame(w.fixedStep ? 0 : engine.time().targetFrameRate());
        // A failed script ends the run even when a limit was given; a finished one only without a
        // limit.
        if (player && (player->failure() || (player->finished() && !limited))) break;
        if (exitAfterScreenshot && frames >= std::max(w.screenshotFrame, 1L)) break;
    }
    const FrameTimeStats s = pacer.workStats();
    engine.log().info("window: " + std::to_string(frames) + " frames; frame work " + std::to_string(s.meanMs) + " ms on average, " +
                      std::to_string(s.p95Ms) + " ms at the 95th percentile");
    // Called while the locals are still alive, because the state dump it may write calls the
    // "window" section above.
    return finishSession(*session, player ? &*player : nullptr, o, err);
}

}  // namespace

}  // namespace tw

// The module's entry point (kWindowModuleEntry), which the executable looks up by name.
extern "C" __attribute__((visibility("default"))) int tidewater_run_windowed(const tw::RunOptions& options, const tw::WindowOptions& window,
                                                                        std::ostream& err, bool& noWindow) {
    // dlsym returns a bare pointer that the executable casts to WindowModuleEntry; this makes a
    // changed signature fail to compile here instead of being called wrongly at run time.
    static_assert(std::is_same_v<decltype(&tidewater_run_windowed), tw::WindowModuleEntry>);
    return tw::playInWindow(options, window, err, noWindow);
}
