/*
 * Cuts stalks on contact, filling the bar at once and switching the grain spray through delayed
 * coroutines. `IsIn` flips at the moment of contact, ahead of the spray. Each contact starts its
 * own coroutine, so several waits can overlap.
 */
#include "game/missions/wheet_cutter_manager.hpp"

#include "engine/loop/engine.hpp"

void WheetCutterManager::onTriggerEnter(tw::Collider& other) {
    if (!other.gameObject().compareTag(stalkTag)) return;
    IsIn = false;
    startRoutine(grainOn());
    engine().destroy(other.gameObject(), stalkLingers);
    sliderValue->currentValue += perStalk;
}

void WheetCutterManager::onTriggerExit(tw::Collider& other) {
    if (!other.gameObject().compareTag(stalkTag)) return;
    startRoutine(grainOff());
    IsIn = true;
}

tw::Routine WheetCutterManager::grainOn() {
    co_await tw::wait::seconds(2.0);
    WheetPartical->setActive(true);
}

tw::Routine WheetCutterManager::grainOff() {
    co_await tw::wait::seconds(3.0);
    WheetPartical->setActive(false);
}
