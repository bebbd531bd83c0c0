#pragma once
// The window front end: the game in an SDL2 window, drawn with OpenGL and Dear ImGui, in real
// time at the target frame rate, with keyboard, mouse, game controllers and sound.
#include <iosfwd>

#include "app/runner.hpp"
#include "app/window/window_options.hpp"

namespace tw {

/// Runs the game in a window until it quits, the window is closed, a frame limit (--frames,
/// --seconds of real time) is reached or a script ends; after a screenshot asked for on the
/// command line the run ends too, unless a limit or a script says how long to go on. Returns the
/// exit code (as runHeadless). When no window can be opened nothing runs: `noWindow` is set, the
/// reason written to `err`, and 0 returned, so that the caller can run headless instead.
int runWindowed(const RunOptions& options, const WindowOptions& window, std::ostream& err, bool& noWindow);

}  // namespace tw
