/*
 * Swaps two groups of objects once, using a routine launched from the start step.
 */
#include "game/gameflow/level/destroy_objects.hpp"

#include "engine/loop/engine.hpp"

void DestroyObjects::start() {
    TrukOffable->setActive(false);
    showFirstGroup(true);
    engine().log().info("ineteert");
    startRoutine(swapLater());
}

tw::Routine DestroyObjects::swapLater() {
    co_await tw::wait::seconds(4.0);
    showFirstGroup(false);
}

// One flag drives both lists, so the second group gets the opposite state of the first in the same
// call.
void DestroyObjects::showFirstGroup(bool first) {
    for (auto& o : objects_to_destroy) o->setActive(first);
    for (auto& o : Showable) o->setActive(!first);
}
