/*
 * Plays a timed fishing sequence when the ship touches a "StopForFishing" trigger. The trigger
 * switches cameras, hides the controls and makes the hull kinematic, then schedules the first
 * step. Each step sets the animator's bools and schedules its successor by name, so renaming a
 * method means changing its string too. The last step, wait, gives the controls back and frees the
 * hull. The counter i remembers whether a spot has been entered and so picks the walking step.
 */
#include "game/missions/fishing_man_controler.hpp"

#include <string>

#include "engine/core/errors.hpp"
#include "engine/loop/engine.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/gameflow/level/gameplay_sound.hpp"
#include "kits/waypoints/waypoint_mover.hpp"

namespace {
constexpr int kCastSound = 9;
constexpr int kReelSound = 10;
constexpr int kSuccessSound = 5;

/// Path `index` of the list; a list without it is a scene set-up error.
const tw::Ref<tw::GameObject>& pathAt(const std::vector<tw::Ref<tw::GameObject>>& paths, std::size_t index) {
    // The start needs element 0 and EndFishing element 1, so a list with a single path passes the
    // start and throws only when the first fishing ends.
    if (index >= paths.size()) throw tw::SceneSetupError("missing wayPoints element " + std::to_string(index));
    return paths[index];
}
}  // namespace

void FishingManControler::describe(tw::TypeBuilder<FishingManControler>& t) {
    t.field("Player", &FishingManControler::Player)
        .field("ShipControls", &FishingManControler::ShipControls)
        .field("wayPoints", &FishingManControler::wayPoints)
        .field("FishingCamera", &FishingManControler::FishingCamera)
        .field("VehicleCam", &FishingManControler::VehicleCam)
        .field("Pole", &FishingManControler::Pole)
        .field("FishesActive", &FishingManControler::FishesActive)
        .op("StartWalking", &FishingManControler::StartWalking)
        .op("StartWalking1", &FishingManControler::StartWalking1)
        .op("FishingIdle", &FishingManControler::FishingIdle)
        .op("IsCast", &FishingManControler::IsCast)
        .op("IsReel", &FishingManControler::IsReel)
        .op("EndFishing", &FishingManControler::EndFishing)
        .op("wait", &FishingManControler::wait);
}

// The mover is on the fisherman's object, found through his Animator, while the Rigidbody used by
// holdShip is on this component's own object.
WaypointMover& FishingManControler::mover() const {
    return tw::require(Player->gameObject().getComponent<WaypointMover>(), "WaypointMover on the fisherman");
}

void FishingManControler::holdShip(bool held) {
    tw::require(gameObject().getComponent<tw::Rigidbody>(), "Rigidbody on the ship").isKinematic = held;
}

// Writes all four bools at once, so none set by an earlier step stays on.
void FishingManControler::setBools(bool walking, bool idle, bool casting, bool reeling) {
    Player->SetBool("IsWalking", walking);
    Player->SetBool("IsFishingIdle", idle);
    Player->SetBool("IsCasting", casting);
    Player->SetBool("IsReeling", reeling);
}

void FishingManControler::start() {
    // The path has to be in place before StartWalking enables the mover.
    mover().path = pathAt(wayPoints, 0);
    FishingCamera->setActive(false);
    Pole->setActive(false);
    FishesActive->setActive(false);
}

void FishingManControler::onTriggerEnter(tw::Collider& other) {
    if (!other.gameObject().compareTag("StopForFishing")) return;
    VehicleCam->setActive(false);
    FishingCamera->setActive(true);
    ShipControls->setActive(false);
    holdShip(true);
    // Nothing sets i back to 0, so every spot after the first takes the other branch.
    if (i == 0) {
        engine().log().info("enterence");
        i = 1;
        invoke("StartWalking", 0.1);
    } else {
        invoke("StartWalking1", 0.1);
    }
}

void FishingManControler::StartWalking() {
    mover().setEnabled(true);
    Player->SetBool("IsWalking", true);
    // These 3 seconds are the whole time for the walk: FishingIdle then disables the mover without
    // asking whether it has arrived.
    invoke("FishingIdle", 3.0);
}

void FishingManControler::StartWalking1() {
    Player->SetBool("IsWalking", true);
    invoke("FishingIdle", 3.0);
}

void FishingManControler::FishingIdle() {
    mover().setEnabled(false);
    Pole->setActive(true);
    Player->SetBool("IsFishingIdle", true);
    Player->SetBool("IsWalking", false);
    invoke("IsCast", 1.0);
}

void FishingManControler::IsCast() {
    // The idle bool set one second earlier is cleared here, leaving casting as the only one of
    // these three that is on.
    Player->SetBool("IsFishingIdle", false);
    Player->SetBool("IsWalking", false);
    Player->SetBool("IsCasting", true);
    playGameplaySound(kCastSound);
    invoke("IsReel", 4.0);
}

void FishingManControler::IsReel() {
    setBools(false, false, false, true);
    playGameplaySound(kReelSound);
    invoke("EndFishing", 5.0);
}

void FishingManControler::EndFishing() {
    VehicleCam->setActive(true);
    FishingCamera->setActive(false);
    WaypointMover& m = mover();
    m.setEnabled(true);
    // Moving on its own, from the start of its new path.
    m.startIndex = 0;
    m.StartMoving();
    FishesActive->setActive(true);
    // The second path replaces the one given at the start, and Restart comes after it so that the
    // mover begins again with the new path in place.
    m.path = pathAt(wayPoints, 1);
    m.Restart();
    setBools(false, false, false, false);
    // The ship's camera is already back, but for 2 more seconds the controls stay hidden and the
    // hull stays kinematic.
    invoke("wait", 2.0);
    playGameplaySound(kSuccessSound);
}

void FishingManControler::wait() {
    ShipControls->setActive(true);
    // Counterpart of the hold in onTriggerEnter; without it the hull would stay kinematic after
    // the sequence.
    holdShip(false);
    Pole->setActive(false);
}
