/*
 * Logs one fixed line on each trigger entry by a collider tagged "Player"; no state is kept, so a
 * re-entry logs again.
 */
#include "game/missions/hulll_start.hpp"

#include "engine/loop/engine.hpp"
#include "engine/physics/collider.hpp"

void HulllStart::onTriggerEnter(tw::Collider& other) {
    if (other.gameObject().compareTag("Player")) engine().log().info("exitsdvfdsfgsdf");
}
