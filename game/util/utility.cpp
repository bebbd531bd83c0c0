/*
 * Answers touch questions from the current engine's input and turns screen positions into world
 * positions through the main camera. The click tests share one path: they require a single new
 * touch, project the pointer position into the world and ask the 2D colliders what lies there.
 * Some results are also kept in static members, which hold their last value until the next call
 * that writes them.
 */
#include "game/util/utility.hpp"

#include "engine/loop/engine.hpp"
#include "engine/render/camera.hpp"

namespace {
const tw::Input& input() { return tw::Engine::current().input(); }

/// The world point under the screen position `screen` (pixels), at depth 0 of the main camera.
glm::vec2 worldUnder(glm::vec2 screen) {
    const tw::Camera& camera = tw::require(tw::Camera::main(), "main camera (a Camera tagged MainCamera)");
    return glm::vec2(camera.screenToWorldPoint(glm::vec3(screen, 0.0f)));
}

/// The collider under the pointer in the first frame of a single touch, or null.
tw::Collider2D* colliderUnderNewTouch(std::uint32_t layerMask) {
    // Tested before the camera is fetched, so a frame without a new touch neither needs a main
    // camera nor queries the colliders.
    if (!Utility::isTouchedDown()) return nullptr;
    return tw::overlapPoint(tw::Engine::current(), worldUnder(input().mousePosition()), layerMask);
}
}  // namespace

bool Utility::isTouched() { return input().touchCount() == 1; }

bool Utility::isTouchedDown() { return isTouched() && input().getTouch(0).phase == tw::TouchPhase::Began; }

glm::vec3 Utility::touchPosition() { return glm::vec3(input().getTouch(0).position, 0.0f); }

glm::vec3 Utility::getPositionVector3(int isDown) {
    // Both branches need exactly one finger, so two fingers give the zero vector for either value
    // of isDown. A touch at pixel (0, 0) gives the same vector.
    if (isDown == 1 && isTouched()) return touchPosition();
    if (isDown == 0 && isTouchedDown()) return touchPosition();
    return glm::vec3(0.0f);
}

glm::vec2 Utility::getPositionVector2() {
    if (isTouched()) vector2D_getPositonVector2 = worldUnder(input().getTouch(0).position);
    return vector2D_getPositonVector2;
}

tw::TouchPhase Utility::getTouched_Phase2D(int touchedIndex) {
    touchPhase = input().getTouch(touchedIndex).phase;
    return touchPhase;
}

bool Utility::isClicked_2D(const tw::Collider2D* target, std::uint32_t detectedLayer) {
    const tw::Collider2D* hit = colliderUnderNewTouch(detectedLayer);
    // Without the null test, a null target would match a miss, since both pointers would be null.
    status = hit != nullptr && hit == target;
    return status;
}

bool Utility::isClicked_2D(const tw::Collider2D* target) { return isClicked_2D(target, tw::kAllLayers2D); }

tw::Collider2D* Utility::isClicked_2D() { return colliderUnderNewTouch(tw::kAllLayers2D); }

void Utility::ChangeSprite(tw::SpriteRenderer* renderer, const std::string& spriteAddress) {
    tw::require(renderer, "sprite renderer").setSprite(spriteAddress);
}
