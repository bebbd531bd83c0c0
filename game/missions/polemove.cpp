/*
 * Reacts to one tagged collider by starting an animation on another object. Nothing records that
 * the pole is up, so each further entry starts the cross-fade again.
 */
#include "game/missions/polemove.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/errors.hpp"
#include "engine/physics/collider.hpp"

namespace {
constexpr float kCrossFade = 0.3f;  // seconds
}  // namespace

void polemove::onTriggerEnter(tw::Collider& other) {
    if (!other.gameObject().compareTag("Underside")) return;
    // The Animator is looked up at the moment of entry, so `pole` needs to have one only by then.
    tw::require(pole->getComponent<tw::Animator>(), "Animator on the pole").CrossFade("PoleUp", kCrossFade);
}
