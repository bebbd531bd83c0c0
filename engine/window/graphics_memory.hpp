#pragma once
// The graphics memory the OpenGL driver reports for the current context, where it reports any:
// NVIDIA's dedicated video memory (GL_NVX_gpu_memory_info) or the video memory of Mesa's drivers
// (GLX_MESA_query_renderer, on X11). Other drivers do not say.
struct SDL_Window;

namespace tw {

/// The graphics memory in MB of the context current on `window`, or 0 when the driver does not
/// report it.
int reportedGraphicsMemoryMB(SDL_Window* window);

}  // namespace tw
