/*
 * Moves the selected vehicle to the work position when the player enters the trigger, and releases
 * it a second later. onTriggerEnter does all the switching in one pass and then hands the vehicle
 * to the freedom coroutine, which looks its body up again after the wait. The vehicle that moves
 * is the one picked by the saved index, not the object whose collider entered.
 */
#include "game/missions/tractor_location.hpp"

#include "engine/loop/engine.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/gameflow/base/game_flow_keys.hpp"
#include "game/missions/control_keys.hpp"

namespace {
tw::Rigidbody& bodyOf(tw::GameObject& vehicle) {
    return tw::require(vehicle.getComponent<tw::Rigidbody>(), "Rigidbody on " + vehicle.path());
}
}  // namespace

void TRACTOR_LOCATION::describe(tw::TypeBuilder<TRACTOR_LOCATION>& t) {
    t.field("Control", &TRACTOR_LOCATION::Control)
        .field("Brake", &TRACTOR_LOCATION::Brake)
        .field("steering", &TRACTOR_LOCATION::steering)
        .field("Hud", &TRACTOR_LOCATION::Hud)
        .field("Map", &TRACTOR_LOCATION::Map)
        .field("Location", &TRACTOR_LOCATION::Location)
        .field("_Limos", &TRACTOR_LOCATION::_Limos)
        .field("toolbtn", &TRACTOR_LOCATION::toolbtn)
        .field("isCheck", &TRACTOR_LOCATION::isCheck)
        .field("cam", &TRACTOR_LOCATION::cam);
}

void TRACTOR_LOCATION::onTriggerEnter(tw::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    engine().prefs().setFloat(ControlKeys::race, 0.0f);
    isCheck = true;
    cam->setActive(true);
    Map->setActive(false);
    // The saved index has to match a child of `_Limos`; the cast would turn a negative value into
    // a huge index.
    tw::GameObject& vehicle = _Limos->child(static_cast<std::size_t>(engine().prefs().getInt(GameFlowKeys::Auto)));
    const tw::Transform& at = Location->transform();
    vehicle.transform().setPosition(at.position());
    vehicle.transform().setRotation(at.rotation());
    tw::Rigidbody& body = bodyOf(vehicle);
    // Only X and Z are set here, but freedom later clears all three position axes and the rotation
    // freeze, including any that were set before the zone fired.
    body.freezePositionX = true;
    body.freezePositionZ = true;
    tw::require(gameObject().getComponent<tw::BoxCollider>(), "BoxCollider on " + gameObject().path()).setEnabled(false);
    tw::require(gameObject().parent(), "the parent of " + gameObject().path()).child(1).setActive(true);
    startRoutine(freedom(vehicle));
}

tw::Routine TRACTOR_LOCATION::freedom(tw::Ref<tw::GameObject> vehicle) {
    co_await tw::wait::seconds(1.0);
    tw::Rigidbody& body = bodyOf(*vehicle);
    body.freezePositionX = body.freezePositionY = body.freezePositionZ = false;
    body.setFreezeRotation(false);
}
