/*
 * Scales lengths between design and screen, each axis by its own ratio, and switches lists of
 * objects or their colliders one entry after another.
 */
#include "game/ads/app_controller_pandrel.hpp"

#include "engine/core/errors.hpp"
#include "engine/loop/engine.hpp"
#include "engine/physics2d/collider2d.hpp"
#include "engine/platform/device.hpp"
#include "engine/ui/rect_transform.hpp"

namespace {

/// The screen size in pixels: the running engine's Device, else the reference design.
glm::vec2 screenSize() {
    if (const tw::Engine* engine = tw::Engine::currentOrNull())
        if (const tw::Device* device = engine->service<tw::Device>())
            return {static_cast<float>(device->screenWidth()), static_cast<float>(device->screenHeight())};
    return tw::kReferenceResolution;
}

}  // namespace

// On a screen 1920 pixels wide, 640 becomes 640 x 100 / 1280 / 100 = 0.5, and 0.5 x 1920 = 960.
float AppController_Pandrel::getMWidth(float pWidth) { return pWidth * 100.0f / 1280.0f / 100.0f * screenSize().x; }

float AppController_Pandrel::getMHeight(float pHeight) { return pHeight * 100.0f / 720.0f / 100.0f * screenSize().y; }

// Inverse of getMWidth: on the same 1920-pixel screen, 960 gives 0.5, and 0.5 x 1280 = 640.
float AppController_Pandrel::getRWidth(float pWidth) { return pWidth * 100.0f / screenSize().x / 100.0f * 1280.0f; }

float AppController_Pandrel::getRHeight(float pHeight) { return pHeight * 100.0f / screenSize().y / 100.0f * 720.0f; }

void AppController_Pandrel::ButtonsOff(const std::vector<tw::Ref<tw::GameObject>>& offButton, bool trueOrFalse) {
    for (const tw::Ref<tw::GameObject>& object : offButton) object->setActive(trueOrFalse);
}

void AppController_Pandrel::CollidersOff(const std::vector<tw::Ref<tw::GameObject>>& offCollider, bool trueOrFalse) {
    for (const tw::Ref<tw::GameObject>& object : offCollider) {
        tw::Collider2D* collider = object->getComponent<tw::Collider2D>();
        // Thrown in the middle of the loop, so the colliders of earlier entries keep their new
        // state and later ones are untouched.
        if (collider == nullptr) throw tw::SceneSetupError("no 2D collider on " + object->path());
        collider->setEnabled(trueOrFalse);
    }
}
