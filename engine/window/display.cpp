/*
 * Reads the environment only, without trying to connect; the first variable with a non-empty value
 * settles the answer.
 */
#include "engine/window/display.hpp"

#include <cstdlib>
#include <initializer_list>

namespace tw {

bool displayNamed() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(name); v != nullptr && *v != '\0') return true;
    return false;
}

}  // namespace tw
