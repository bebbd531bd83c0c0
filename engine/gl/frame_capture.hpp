#pragma once
// Reads back what the current framebuffer shows, as a picture (rows from the top, opaque).
#include <glm/vec2.hpp>

#include "engine/platform/picture.hpp"

namespace tw::gl {

/// The lower-left `size` pixels of the framebuffer being drawn to.
Picture readFramebuffer(glm::ivec2 size);

}  // namespace tw::gl
