#pragma once
// The window front end is a module of its own (libtidewater-window.so, beside the executable),
// loaded when a window is to open, so that a headless run maps none of the window's libraries
// (SDL2 and what it brings, OpenGL, Dear ImGui). The module finds the engine, the game and the
// runner in the executable, which exports them. This is what both sides agree on.
#include <iosfwd>

#include "app/runner.hpp"
#include "app/window/window_options.hpp"

namespace tw {

/// The module's file name, looked for in the executable's folder.
inline constexpr const char* kWindowModuleFile = "libtidewater-window.so";
/// The name of the module's entry point, a WindowModuleEntry.
inline constexpr const char* kWindowModuleEntry = "tidewater_run_windowed";
/// The entry point: runWindowed (window_runner.hpp), played in the module.
using WindowModuleEntry = int (*)(const RunOptions& options, const WindowOptions& window, std::ostream& err, bool& noWindow);

}  // namespace tw
