/*
 * Finds the first 2D collider under a point by testing them one after another.
 */
#include "engine/physics2d/physics2d.hpp"

#include "engine/loop/engine.hpp"

namespace tw {

Collider2D* overlapPoint(const Engine& engine, glm::vec2 world, std::uint32_t layerMask) {
    for (Collider2D* c : engine.findObjectsOfType<Collider2D>()) {
        // Layers outside 0 to 31 are skipped before the shift below, which would be undefined for
        // them.
        if (!c->enabled() || c->layer < 0 || c->layer > 31) continue;
        if ((layerMask & (1u << static_cast<unsigned>(c->layer))) == 0) continue;
        if (c->overlapsPoint(world)) return c;
    }
    return nullptr;
}

}  // namespace tw
