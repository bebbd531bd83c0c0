#include "engine/render/camera.hpp"

#include <cmath>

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

glm::ivec2 Camera::pixelSize() const {
    if (const Device* d = engine().service<Device>(); d != nullptr && d->screenWidth() > 0 && d->screenHeight() > 0)
        return {d->screenWidth(), d->screenHeight()};
    return {1280, 720};
}

glm::vec3 Camera::screenToWorldPoint(glm::vec3 screen) const {
    const glm::vec2 size(pixelSize());
    const float aspect = size.x / size.y;
    // -1 .. 1 across the screen.
    const glm::vec2 ndc(screen.x / size.x * 2.0f - 1.0f, screen.y / size.y * 2.0f - 1.0f);
    const float halfHeight = orthographic ? orthographicSize : screen.z * std::tan(glm::radians(fieldOfView) * 0.5f);
    const glm::vec3 local(ndc.x * halfHeight * aspect, ndc.y * halfHeight, screen.z);
    return transform().position() + transform().rotation() * local;
}

}  // namespace tw
