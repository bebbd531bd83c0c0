#pragma once
// What the window front end is asked for on the command line.
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace tw {

struct WindowOptions {
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    bool vsync = true;
    /// Written as a PNG after `screenshotFrame` frames; empty for none.
    std::string screenshot;
    long screenshotFrame = 60;
    /// Each frame counts one step of the --fps clock, however long it really took, and frames
    /// follow each other without waiting: a scripted window run then sees the same game times
    /// on a slow machine as on a fast one (screenshot tests, recordings).
    bool fixedStep = false;
};

/// "1280x720" (or "1280X720") as a width and height, each 1 to 16384; nothing for anything else.
std::optional<glm::ivec2> parseScreenSize(std::string_view text);

}  // namespace tw
