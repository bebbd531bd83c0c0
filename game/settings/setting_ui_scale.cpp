/*
 * Each frame the quadrant in which this object lies, seen from the reference, is turned into one
 * fixed step of scale up or down. One helper yields both positions, so they compare meaningfully
 * only when both objects are interface objects or both are not.
 */
#include "game/settings/setting_ui_scale.hpp"

#include <string>

#include "engine/loop/engine.hpp"
#include "engine/platform/device.hpp"
#include "engine/ui/rect_transform.hpp"

namespace {

constexpr float kStep = 0.01f;

/// Where `object` is: an interface object's pivot on the screen, another object's world x, y.
glm::vec2 positionOf(const tw::GameObject& object) {
    if (object.getComponent<tw::RectTransform>() == nullptr) return glm::vec2(object.transform().position());
    // Stays in use when there is no device or it reports a dimension of zero.
    glm::vec2 screen = tw::kReferenceResolution;
    if (const auto* d = object.engine().service<tw::Device>(); d != nullptr && d->screenWidth() > 0 && d->screenHeight() > 0)
        screen = glm::vec2(static_cast<float>(d->screenWidth()), static_cast<float>(d->screenHeight()));
    return tw::layoutFrame(object, screen).pivotPoint;
}

}  // namespace

void SettingUIScale::update() {
    const glm::vec2 p = positionOf(gameObject());
    if (debugMode) engine().log().error("SettingUIScale position : (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
    if (!_enabled) return;
    const glm::vec2 r = positionOf(*referenceObjectTransform);
    if (p.x == r.x || p.y == r.y) return;
    const bool aboveRight = p.x > r.x && p.y > r.y;
    const bool belowLeft = p.x < r.x && p.y < r.y;
    // For BottomLeft, a marker at (10, 20) with the reference at (0, 0) grows the element; at
    // (-10, 20) neither flag holds, so it shrinks.
    const bool grow = scaleType == ScaleType::BottomLeft ? aboveRight : belowLeft;
    tw::Transform& t = objectToScale->transform();
    // The step is added, not multiplied, so going from scale 1 to 1.5 takes about 50 frames.
    t.setLocalScale(t.localScale() + glm::vec3(grow ? kStep : -kStep));
}

void SettingUIScale::describe(tw::TypeBuilder<SettingUIScale>& t) {
    t.field("_enabled", &SettingUIScale::_enabled)
        .field("debugMode", &SettingUIScale::debugMode)
        .field("objectToScale", &SettingUIScale::objectToScale)
        .field("scaleType", &SettingUIScale::scaleType, {{"BottomLeft", 0}, {"TopRight", 1}})
        .field("referenceObjectTransform", &SettingUIScale::referenceObjectTransform);
}
