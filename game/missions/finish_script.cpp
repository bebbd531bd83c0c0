/*
 * Switches its own object off when the player touches it, ignoring other colliders.
 */
#include "game/missions/finish_script.hpp"

#include "engine/physics/collider.hpp"

void finishScript::onTriggerEnter(tw::Collider& other) {
    if (other.gameObject().compareTag("Player")) gameObject().setActive(false);
}
