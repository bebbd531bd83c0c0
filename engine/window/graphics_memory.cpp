/*
 * Tries the NVIDIA extension first, then Mesa's GLX query, and gives 0 when neither answers. Both
 * read the current context, so one has to be current on the calling thread.
 */
#include "engine/window/graphics_memory.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <epoxy/gl.h>
#include <epoxy/glx.h>

namespace tw {

namespace {

constexpr GLenum kDedicatedVideoMemoryNvx = 0x9047;  // GL_GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX, in KB

int mesaVideoMemoryMB(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo requires the version to be filled in beforehand.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return 0;
    Display* display = info.info.x11.display;
    // An X11 window can also carry an EGL context; then no GLX context is current and the query
    // below does not apply.
    if (display == nullptr || !epoxy_has_glx(display) || glXGetCurrentContext() == nullptr) return 0;
    if (!epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_query_renderer")) return 0;
    unsigned int mb = 0;
    if (glXQueryCurrentRendererIntegerMESA(GLX_RENDERER_VIDEO_MEMORY_MESA, &mb) != True) return 0;
    return static_cast<int>(mb);
}

}  // namespace

int reportedGraphicsMemoryMB(SDL_Window* window) {
    if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
        GLint kb = 0;
        glGetIntegerv(kDedicatedVideoMemoryNvx, &kb);
        // An error or a zero moves on to the Mesa query. 8388608 KB gives 8192 MB.
        if (glGetError() == GL_NO_ERROR && kb > 0) return kb / 1024;
    }
    return mesaVideoMemoryMB(window);
}

}  // namespace tw
