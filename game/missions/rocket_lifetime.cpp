/*
 * Adds up frame times and removes the whole object, not just this component, once the limit is
 * passed.
 */
#include "game/missions/rocket_lifetime.hpp"

#include "engine/loop/engine.hpp"

namespace {

constexpr float kLifeSpan = 0.75f;

}  // namespace

void rocketLifetime::update() {
    lifeTime += static_cast<float>(engine().time().deltaTime());
    // The comparison is strict: with frames of 0.25 s the sum is exactly 0.75 after three and the
    // object survives until the fourth. A `lifeTime` preset to 0.5 leaves only 0.25 s.
    if (lifeTime > kLifeSpan) engine().destroy(gameObject());
}
