#pragma once
// A picture drawn at another size than the screen's: the 3D scene at a quality level's render
// resolution goes into an offscreen colour and depth buffer, which is then stretched (filtered)
// over the whole screen, and the interface is drawn over it at the screen's own size.
#include <glm/vec2.hpp>

#include <epoxy/gl.h>

namespace tw::gl {

class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    /// Makes the offscreen buffers of `size` pixels the drawing target (made or remade as
    /// needed); false when the driver refuses them (then the screen stays the target).
    bool begin(glm::ivec2 size);
    /// Stretches what was drawn over the screen's `screen` pixels and makes the screen the
    /// drawing target again.
    void end(glm::ivec2 screen);

    glm::ivec2 size() const { return size_; }

private:
    void release();

    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    glm::ivec2 size_{0, 0};
    bool complete_ = false;
};

}  // namespace tw::gl
