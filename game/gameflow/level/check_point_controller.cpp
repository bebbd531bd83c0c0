/*
 * Passes the active state and the guiding pointer's target from one checkpoint to the next. Each
 * checkpoint needs a lookAtPointer in the scene when it starts, and keeps it for the moment the
 * vehicle arrives.
 */
#include "game/gameflow/level/check_point_controller.hpp"

#include "engine/loop/engine.hpp"
#include "game/gameflow/level/check_points.hpp"
#include "game/gameflow/level/gameplay_sound.hpp"

namespace {
constexpr int kCheckpointSound = 12;
}

void CheckPointController::start() {
    targett = &tw::require(engine().findObjectOfType<lookAtPointer>(), "guiding pointer (lookAtPointer)");
    targett.setLabel("targett");
    targett->target = gameObject();
}

void CheckPointController::onTriggerEnter(tw::Collider& other) {
    engine().log().info("hit object" + gameObject().name());
    if (!other.gameObject().compareTag("PlayerC")) return;
    playGameplaySound(kCheckpointSound);
    // The chain's counter counts every checkpoint passed.
    if (checkPoints* chain = gameObject().getComponentInParent<checkPoints>()) chain->UpdateTargetCount();
    if (haveNextCheckPoint) {
        // NextCheckPoint is dereferenced without a check, so it must be set whenever
        // haveNextCheckPoint is true.
        tw::GameObject& next = *NextCheckPoint;
        next.setActive(true);
        gameObject().setActive(false);
        targett->target = next;
    } else {
        // The last checkpoint only hides itself; the pointer's target is left as it was.
        gameObject().setActive(false);
    }
}

void CheckPointController::describe(tw::TypeBuilder<CheckPointController>& t) {
    t.field("haveNextCheckPoint", &CheckPointController::haveNextCheckPoint)
        .field("NextCheckPoint", &CheckPointController::NextCheckPoint)
        .field("targett", &CheckPointController::targett);
}
