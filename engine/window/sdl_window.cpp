/*
 * Opens an SDL window with an OpenGL context, reports its sizes and shows finished frames. open()
 * is the one way to get an instance: it starts SDL's video, tries two kinds of context in turn and
 * hands back an object whose window the queries and swap() then use without checking it. The
 * caller owns that object, and its destructor ends the context, the window and the use of SDL's
 * video.
 */
#include "engine/window/sdl_window.hpp"

#include <cstdlib>

#include <SDL.h>
#include <epoxy/gl.h>

namespace tw {

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowSettings& s, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no video: ") + SDL_GetError());
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Desktop OpenGL 3.3 core first, then OpenGL ES 3.0: the renderer keeps to what both offer.
    struct Attempt {
        int profile, major, minor;
        gl::Dialect dialect;
    };
    // SDL reads these attributes when it creates the window and the context, so they are set
    // before both. A refused context also discards its window, and the next attempt makes a new
    // one with the ES attributes; a window that cannot be created ends the loop.
    for (const Attempt a : {Attempt{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, gl::Dialect::Desktop330}, Attempt{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, gl::Dialect::Es300}}) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        w->window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
        if (w->window_ == nullptr) break;
        w->context_ = SDL_GL_CreateContext(w->window_);
        if (w->context_ != nullptr) {
            w->dialect_ = a.dialect;
            break;
        }
        SDL_DestroyWindow(w->window_);
        w->window_ = nullptr;
    }
    if (w->window_ == nullptr || w->context_ == nullptr) {
        // Copied into a string at once, since later SDL calls may overwrite SDL's own message.
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail("cannot open an OpenGL 3.3 or OpenGL ES 3.0 window: " + why);
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    w->fullscreen_ = s.fullscreen;
    // The swap interval applies to the current context, so this follows SDL_GL_MakeCurrent. vsync_
    // is true only when it was asked for and SDL accepted the interval.
    w->vsync_ = s.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!s.vsync) SDL_GL_SetSwapInterval(0);
    const auto text = [](GLenum what) {
        const GLubyte* t = glGetString(what);
        return t != nullptr ? std::string(reinterpret_cast<const char*>(t)) : std::string("?");
    };
    w->renderer_ = text(GL_RENDERER) + ", OpenGL " + text(GL_VERSION);
    return w;
}

SdlWindow::~SdlWindow() {
    // The context goes first, while the window it was made for still exists.
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 SdlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 SdlWindow::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

float SdlWindow::displayDpi() const {
    float diagonal = 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0) return 0;
    return diagonal;
}

glm::ivec2 SdlWindow::nativeScreenSize() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0 || mode.w <= 0 || mode.h <= 0) return {0, 0};
    return {mode.w, mode.h};
}

void SdlWindow::setFullscreen(bool on) {
    // When SDL refuses the change, fullscreen_ keeps its old value.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

void SdlWindow::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace tw
