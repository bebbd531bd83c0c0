/*
 * Maps between world space, the camera's view and screen pixels. pixelRect turns the viewport
 * fractions into pixels, and aspect derives the projection's shape from it. worldToScreenPoint
 * runs a point through viewMatrix and projectionMatrix and then into that rectangle, while
 * screenToWorldPoint works directly from the field of view or orthographic size, without matrices.
 */
#include "engine/render/camera.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/vec2.hpp>

#include "engine/loop/engine.hpp"
#include "engine/platform/device.hpp"

namespace tw {

Camera* Camera::main() {
    Engine* engine = Engine::currentOrNull();
    if (engine == nullptr) return nullptr;
    for (GameObject* o : engine->findGameObjectsWithTag("MainCamera"))
        for (Camera* c : o->getComponents<Camera>())
            if (c->enabled()) return c;
    return nullptr;
}

glm::ivec2 Camera::pixelSize() const { return screenPixels(engine()); }

glm::ivec4 Camera::pixelRect(glm::ivec2 screen) const {
    // A fraction that is not finite counts as 0, since clamp would let NaN through to lround.
    auto fraction = [](float f) { return std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : 0.0f; };
    const float x0 = fraction(viewportRect.x), y0 = fraction(viewportRect.y);
    const float x1 = fraction(viewportRect.x + viewportRect.z), y1 = fraction(viewportRect.y + viewportRect.w);
    const int px = static_cast<int>(std::lround(x0 * static_cast<float>(screen.x)));
    const int py = static_cast<int>(std::lround(y0 * static_cast<float>(screen.y)));
    // The size is the difference of two rounded edges, so cameras sharing an edge leave no gap: on
    // 1281 pixels, two halves get 0 to 641 and 641 to 1281.
    const int pw = static_cast<int>(std::lround(x1 * static_cast<float>(screen.x))) - px;
    const int ph = static_cast<int>(std::lround(y1 * static_cast<float>(screen.y))) - py;
    return {px, py, std::max(pw, 1), std::max(ph, 1)};
}

float Camera::aspect(glm::ivec2 screen) const {
    const glm::ivec4 r = pixelRect(screen);
    return static_cast<float>(r.z) / static_cast<float>(r.w);
}

glm::mat4 Camera::viewMatrix() const {
    // Built from position and rotation alone, so the object's scale does not distort the view.
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    // Our cameras look along +z; graphics conventions look along -z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix(float aspectRatio) const { return projectionMatrix(aspectRatio, farClipPlane); }

glm::mat4 Camera::projectionMatrix(float aspectRatio, float farLimit) const {
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    // Far stays just beyond near even for a tiny farLimit; equal planes would divide by zero in
    // the projection.
    const float farPlane = std::max(std::min(farClipPlane, farLimit), nearPlane * 1.001f);
    // The negated test catches NaN as well as zero and negative values.
    if (!(aspectRatio > 0) || !std::isfinite(aspectRatio)) aspectRatio = 16.0f / 9.0f;
    if (orthographic) {
        const float h = orthographicSize;
        return glm::ortho(-h * aspectRatio, h * aspectRatio, -h, h, nearPlane, farPlane);
    }
    const float fov = std::clamp(fieldOfView, 0.1f, 179.0f);
    return glm::perspective(glm::radians(fov), aspectRatio, nearPlane, farPlane);
}

glm::vec3 Camera::screenToWorldPoint(glm::vec3 screen) const {
    const glm::vec2 size(pixelSize());
    const float aspectRatio = size.x / size.y;
    // -1 .. 1 across the screen.
    const glm::vec2 ndc(screen.x / size.x * 2.0f - 1.0f, screen.y / size.y * 2.0f - 1.0f);
    // Half the view's height at that depth: at 60 degrees and depth 10 it is 10 * tan(30) = 5.77
    // units.
    const float halfHeight = orthographic ? orthographicSize : screen.z * std::tan(glm::radians(fieldOfView) * 0.5f);
    const glm::vec3 local(ndc.x * halfHeight * aspectRatio, ndc.y * halfHeight, screen.z);
    return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world) const {
    const glm::ivec2 size = pixelSize();
    const glm::ivec4 rect = pixelRect(size);
    const glm::vec4 clip = projectionMatrix(aspect(size)) * viewMatrix() * glm::vec4(world, 1.0f);
    const float depthInFront = glm::dot(world - transform().position(), transform().forward());
    // In perspective, w is 0 for a point in the camera's own plane, which has no screen position.
    // Behind the camera w is negative and mirrors x and y, so check z before using them.
    if (std::abs(clip.w) < 1e-12f) return {0, 0, depthInFront};
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {static_cast<float>(rect.x) + (ndc.x * 0.5f + 0.5f) * static_cast<float>(rect.z),
            static_cast<float>(rect.y) + (ndc.y * 0.5f + 0.5f) * static_cast<float>(rect.w), depthInFront};
}

}  // namespace tw
