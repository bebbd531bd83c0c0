#pragma once
// A camera: where the scene is seen from (its object's transform looks along +z, x to the right,
// y up), with a perspective or orthographic projection, what it clears the picture to, and the
// part of the screen it draws. Screen positions are in pixels from the bottom-left corner of the
// screen, whose size is the Device's (1280 x 720 when no Device is provided). Cameras draw in
// order of `depth`, lower first; the interface is drawn over all of them.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/component.hpp"

namespace tw {

class Camera : public Component {
    TW_COMPONENT(Camera, Component)
public:
    /// What the camera's part of the screen shows before the scene is drawn over it: the sky of
    /// the RenderSettings, the background colour, or what earlier cameras drew (with only the
    /// depth cleared, or not even that).
    enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

    /// Vertical field of view in degrees (perspective cameras).
    float fieldOfView = 60.0f;
    bool orthographic = false;
    /// Half the height of the view in world units (orthographic cameras).
    float orthographicSize = 5.0f;
    /// Nearest and farthest distances drawn, in world units.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// Drawing order among cameras: lower first.
    float depth = 0.0f;
    ClearFlags clearFlags = ClearFlags::Skybox;
    glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    /// The part of the screen drawn: x, y, width, height as fractions of the screen.
    glm::vec4 viewportRect{0.0f, 0.0f, 1.0f, 1.0f};

    /// The first enabled camera on an active object tagged "MainCamera" in the current engine,
    /// or null when there is none.
    static Camera* main();

    /// Width and height in pixels of the screen this camera draws to.
    glm::ivec2 pixelSize() const;
    /// The camera's part of a screen of `screen` pixels: x, y, width, height in whole pixels
    /// (at least 1 x 1), from the bottom-left.
    glm::ivec4 pixelRect(glm::ivec2 screen) const;
    /// Width over height of the camera's part of a screen of `screen` pixels.
    float aspect(glm::ivec2 screen) const;

    /// World to camera space, in the usual graphics convention (the camera looks along -z there).
    glm::mat4 viewMatrix() const;
    /// Camera space to clip space for a view of the given aspect (depth -1 near to 1 far).
    glm::mat4 projectionMatrix(float aspect) const;
    /// The same, drawing nothing beyond `farLimit` world units when that is nearer than the far
    /// plane (a quality level's draw distance).
    glm::mat4 projectionMatrix(float aspect, float farLimit) const;

    /// The world point under the screen position (`screen.x`, `screen.y`) at `screen.z` world
    /// units in front of the camera. At depth 0 a perspective camera gives its own position.
    glm::vec3 screenToWorldPoint(glm::vec3 screen) const;
    /// The screen position of `world` (pixels from the bottom-left of the screen), with its
    /// distance in front of the camera as z (negative behind it).
    glm::vec3 worldToScreenPoint(glm::vec3 world) const;

    static void describe(TypeBuilder<Camera>& t) {
        t.field("fieldOfView", &Camera::fieldOfView)
            .field("orthographic", &Camera::orthographic)
            .field("orthographicSize", &Camera::orthographicSize)
            .field("nearClipPlane", &Camera::nearClipPlane)
            .field("farClipPlane", &Camera::farClipPlane)
            .field("depth", &Camera::depth)
            .field("clearFlags", &Camera::clearFlags, {{"Skybox", 0}, {"SolidColor", 1}, {"Depth", 2}, {"Nothing", 3}})
            .field("backgroundColor", &Camera::backgroundColor)
            .field("viewportRect", &Camera::viewportRect);
    }
};

}  // namespace tw
