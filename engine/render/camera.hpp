#pragma once
// A camera: where the scene is seen from (its object's transform looks along +z), with a
// perspective or orthographic projection. Screen positions are in pixels from the bottom-left
// corner of the screen, whose size is the Device's (1280 x 720 when no Device is provided).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/component.hpp"

namespace tw {

class Camera : public Component {
    TW_COMPONENT(Camera, Component)
public:
    /// Vertical field of view in degrees (perspective cameras).
    float fieldOfView = 60.0f;
    bool orthographic = false;
    /// Half the height of the view in world units (orthographic cameras).
    float orthographicSize = 5.0f;

    /// The first enabled camera on an active object tagged "MainCamera" in the current engine,
    /// or null when there is none.
    static Camera* main();

    /// Width and height in pixels of the screen this camera draws to.
    glm::ivec2 pixelSize() const;

    /// The world point under the screen position (`screen.x`, `screen.y`) at `screen.z` world
    /// units in front of the camera. At depth 0 a perspective camera gives its own position.
    glm::vec3 screenToWorldPoint(glm::vec3 screen) const;

    static void describe(TypeBuilder<Camera>& t) {
        t.field("fieldOfView", &Camera::fieldOfView)
            .field("orthographic", &Camera::orthographic)
            .field("orthographicSize", &Camera::orthographicSize);
    }
};

}  // namespace tw
