#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context (or, where only that is
// offered, OpenGL ES 3.0), resizable, windowed or full screen, with vsync when the display
// allows it.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/gl/gl_program.hpp"
#include "engine/window/display.hpp"

struct SDL_Window;

namespace tw {

struct WindowSettings {
    std::string title = "Tidewater";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
};

class SdlWindow {
public:
    /// Opens the window and its context and makes the context current; null, with the reason
    /// in `error`, when there is no display or no suitable OpenGL.
    static std::unique_ptr<SdlWindow> open(const WindowSettings& settings, std::string* error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* handle() const { return window_; }
    void* glContext() const { return context_; }
    gl::Dialect dialect() const { return dialect_; }
    /// "llvmpipe (LLVM 15.0.6, 256 bits), OpenGL 4.5 (Core Profile) Mesa 22.3.6".
    const std::string& renderer() const { return renderer_; }

    /// The size of the picture drawn, in pixels.
    glm::ivec2 drawableSize() const;
    /// The window's size in the system's window units (pixels, except on scaled displays).
    glm::ivec2 windowSize() const;
    /// Dots per inch of the display the window is on (diagonal), or 0 when the system does not say.
    float displayDpi() const;
    /// The display mode of the desktop the window is on (its native screen), in pixels, or
    /// (0, 0) when the system does not say.
    glm::ivec2 nativeScreenSize() const;
    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on);
    /// Whether swaps wait for the display (vsync was asked for and the driver agreed).
    bool vsync() const { return vsync_; }
    /// Shows the frame drawn.
    void swap();

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    gl::Dialect dialect_ = gl::Dialect::Desktop330;
    std::string renderer_;
    bool fullscreen_ = false;
    bool vsync_ = false;
};

}  // namespace tw
