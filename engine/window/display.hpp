#pragma once
// Whether there is a display to open a window on. No window library is needed to ask, so the
// executable asks before it loads the window front end.

namespace tw {

/// True when the environment names a display (DISPLAY or WAYLAND_DISPLAY is set and not empty).
bool displayNamed();

}  // namespace tw
