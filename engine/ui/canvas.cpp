/*
 * Computes the scale from reference units to screen pixels and finds the canvas that governs an
 * object.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.hpp"

namespace tw {

float Canvas::scaleFactor(glm::vec2 screenSize, glm::vec2 reference, float match) {
    if (!(screenSize.x > 0 && screenSize.y > 0 && reference.x > 0 && reference.y > 0)) return 1.0f;
    match = std::isnan(match) ? 0.0f : std::clamp(match, 0.0f, 1.0f);
    const float logWidth = std::log2(screenSize.x / reference.x);
    const float logHeight = std::log2(screenSize.y / reference.y);
    // Width ratio 2 and height ratio 0.5 at match 0.5 give logs 1 and -1, which blend to 0, a
    // scale of 1; averaging the ratios would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Canvas* Canvas::rootOf(const GameObject& object) {
    Canvas* found = nullptr;
    // Each match replaces the one below it, so the walk must go on to the root.
    for (const GameObject* o = &object; o != nullptr; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) found = c;
    return found;
}

}  // namespace tw
