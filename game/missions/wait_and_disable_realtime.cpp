#include "game/missions/wait_and_disable_realtime.hpp"

#include "engine/scene/game_object.hpp"

void WaitAndDisableRealtime::onEnable() {
    // A wait left from an earlier enabling would cut this one short.
    if (wait_.running()) stopRoutine(wait_);
    wait_ = startRoutine(waitThenHide());
}

tw::Routine WaitAndDisableRealtime::waitThenHide() {
    co_await tw::wait::realSeconds(timeToWait);
    gameObject().setActive(false);
}
