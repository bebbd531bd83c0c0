/*
 * Tests and destroys the collider's own object, not its parent.
 */
#include "game/gameflow/level/collosion.hpp"

#include "engine/loop/engine.hpp"

void collosion::onTriggerEnter(tw::Collider& other) {
    if (other.gameObject().compareTag("cutter")) engine().destroy(other.gameObject());
}
