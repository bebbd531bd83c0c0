/*
 * Copies the framebuffer's pixels into a picture, turning OpenGL's bottom-up rows over; a size
 * that is not positive yields an empty picture.
 */
#include "engine/gl/frame_capture.hpp"

#include <cstring>
#include <vector>

#include <epoxy/gl.h>

namespace tw::gl {

Picture readFramebuffer(glm::ivec2 size) {
    Picture p;
    if (size.x <= 0 || size.y <= 0) return p;
    p.width = size.x;
    p.height = size.y;
    const auto w = static_cast<std::size_t>(size.x), h = static_cast<std::size_t>(size.y);
    std::vector<std::uint8_t> bottomUp(w * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    p.rgba.resize(bottomUp.size());
    // With h = 3, picture row 0 comes from framebuffer row 2.
    for (std::size_t y = 0; y < h; ++y) std::memcpy(&p.rgba[y * w * 4], &bottomUp[(h - 1 - y) * w * 4], w * 4);
    // Alpha is every fourth byte, starting at index 3.
    for (std::size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
    return p;
}

}  // namespace tw::gl
