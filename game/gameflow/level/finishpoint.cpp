/*
 * Runs the parking finish against the HUD found at start. Entry shows the ring, each stay step
 * adds to it, and an exit empties it. The step that fills it claims the level's outcome through
 * the HUD and then pays the coins.
 */
#include "game/gameflow/level/finishpoint.hpp"

#include <algorithm>

#include "engine/loop/engine.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/gameflow/base/data_container.hpp"
#include "game/gameflow/level/gameplay_hud.hpp"

namespace {
// Share of the ring per second: at 0.2 a full ring takes 1 / 0.2 = 5 seconds of uninterrupted
// stay.
constexpr float kFillPerSecond = 0.2f;
}  // namespace

void finishpoint::start() {
    gp = sceneHud(engine());
}

void finishpoint::onTriggerEnter(tw::Collider& other) {
    if (!other.gameObject().compareTag("PlayerC") || gp->levelOver()) return;
    gp->parkingFiller->gameObject().setActive(true);
}

void finishpoint::onTriggerStay(tw::Collider& other) {
    // After a fail the zone neither holds the ship nor fills: the first outcome stands.
    if (!other.gameObject().compareTag("PlayerC") || gp->levelOver()) return;
    // The tagged collider may sit on a child of the vehicle, so the body is looked up through the
    // parents.
    tw::require(other.gameObject().getComponentInParent<tw::Rigidbody>(), "rigid body of the parked vehicle").isKinematic = true;
    tw::Image& ring = *gp->parkingFiller;
    ring.fillAmount = std::min(1.0f, ring.fillAmount + static_cast<float>(engine().time().deltaTime()) * kFillPerSecond);
    // An exact comparison works here because the clamp above yields exactly 1.0f once the sum
    // reaches or passes it.
    if (ring.fillAmount != 1.0f) return;
    gameObject().setActive(false);
    ring.fillAmount = 0.0f;
    // This call pays nothing, unlike ShowLevelCompleteDialog, so the reward is added separately on
    // the next line.
    gp->StartLevelComplete();
    Data_Container::AddLevelReward();
}

void finishpoint::onTriggerExit(tw::Collider& /*other*/) { gp->parkingFiller->fillAmount = 0.0f; }
