/*
 * Finds the HUD once at start, then calls its failed dialog on each "Player" trigger entry.
 */
#include "game/gameflow/level/traffic_collide.hpp"

#include "engine/loop/engine.hpp"
#include "game/gameflow/level/gameplay_hud.hpp"

void trafficCollide::start() {
    gp = sceneHud(engine());
}

void trafficCollide::onTriggerEnter(tw::Collider& other) {
    if (other.gameObject().compareTag("Player")) gp->ShowFailedDialog();
}
