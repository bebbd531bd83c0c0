/*
 * Hands control back and forth between a walking character and a machine, in two mirrored
 * sequences. Each public entry method makes its immediate changes itself, calls its player
 * counterpart for the character, buttons and driver, and leaves the rest to two separate timers: a
 * delayed call by name and a camera coroutine. The two timers do not wait for each other, so their
 * order depends on the configured delays alone. The names given to `invoke` are spelled like the
 * operations in `describe` and must be kept in step with them.
 */
#include "game/missions/riding_button_handling.hpp"

#include "engine/loop/engine.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/gameflow/base/game_flow_keys.hpp"
#include "kits/vehicledynamics/vehicle_follow_camera.hpp"

namespace {

// Searches by name on each call and caches nothing; the wanted name goes into the message, so a
// failed lookup tells which scene object is absent.
tw::GameObject& named(const tw::Engine& engine, const char* name) {
    return tw::require(engine.find(name), std::string("the object named \"") + name + "\"");
}

/// Element `i` of one of the paired lists, which must be as long as the other.
tw::GameObject& paired(const std::vector<tw::Ref<tw::GameObject>>& list, std::size_t i, const char* name) {
    // Indexing a std::vector does no bounds check, hence this one. With three showable and two
    // hideable objects, `Enabling` switches two pairs, shows the third object, and then throws
    // here at index 2.
    if (i >= list.size()) throw tw::SceneSetupError(std::string(name) + " has no element " + std::to_string(i) + " to pair with");
    return *list[i];
}

// Decides by exclusion: whatever is not listed here counts as a behaviour, an Animator for
// instance. A further component type that must keep running on a parked machine has to be added to
// this list.
bool isBehaviour(const tw::Component& c) {
    const tw::ComponentType& t = c.type();
    return !t.isA(tw::Rigidbody::staticType()) && !t.isA(tw::Collider::staticType()) && !t.isA(tw::MeshFilter::staticType()) &&
           !t.isA(tw::MeshRenderer::staticType()) && !t.isA(tw::ParticleSystem::staticType()) &&
           !t.isA(tw::SpriteRenderer::staticType());
}

}  // namespace

void RidingButtonHandling::describe(tw::TypeBuilder<RidingButtonHandling>& t) {
    t.field("Ridingbutton", &RidingButtonHandling::Ridingbutton)
        .field("UnRidingbutton", &RidingButtonHandling::UnRidingbutton)
        .field("HideableObject", &RidingButtonHandling::HideableObject)
        .field("ShowableObject", &RidingButtonHandling::ShowableObject)
        .field("RotatingObjects", &RidingButtonHandling::RotatingObjects)
        .field("RidingPointObject", &RidingButtonHandling::RidingPointObject)
        .field("DriverPerson", &RidingButtonHandling::DriverPerson)
        .field("DriverAnim", &RidingButtonHandling::DriverAnim)
        .field("ThirdPerson", &RidingButtonHandling::ThirdPerson)
        .field("Machine", &RidingButtonHandling::Machine)
        .field("MachineCamera", &RidingButtonHandling::MachineCamera)
        .field("ThirdpersonCamera", &RidingButtonHandling::ThirdpersonCamera)
        .field("HideAbleMachineButton", &RidingButtonHandling::HideAbleMachineButton)
        .field("SliderBar", &RidingButtonHandling::SliderBar)
        .field("CameraTrauck", &RidingButtonHandling::CameraTrauck)
        .field("CameraTruckFollow", &RidingButtonHandling::CameraTruckFollow)
        .field("CameraWaitTime", &RidingButtonHandling::CameraWaitTime)
        .field("InvokeTime", &RidingButtonHandling::InvokeTime)
        .field("InvokeTimeforMachine", &RidingButtonHandling::InvokeTimeforMachine)
        .op("MachineEnabvlingComponent", &RidingButtonHandling::MachineEnabvlingComponent)
        .op("MachineDisabvlingComponent", &RidingButtonHandling::MachineDisabvlingComponent)
        .op("PlayerDisabvlingComponent", &RidingButtonHandling::PlayerDisabvlingComponent)
        .op("PlayerEnabvlingComponent", &RidingButtonHandling::PlayerEnabvlingComponent)
        .op("Enabling", &RidingButtonHandling::Enabling)
        .op("thirdPerson", &RidingButtonHandling::thirdPerson);
}

void RidingButtonHandling::start() { LevelNO = engine().prefs().getInt(GameFlowKeys::LevelNo); }

void RidingButtonHandling::setBehavioursEnabled(tw::GameObject& machine, bool on) {
    // Gathers first and switches afterwards, because enabling or disabling a component can run
    // code that changes the machine's component list during the walk. The second loop tests each
    // reference again, for components that went away in the meantime.
    std::vector<tw::Ref<tw::Component>> behaviours;
    for (const auto& c : machine.components())
        if (!c->destroyed() && isBehaviour(*c)) behaviours.emplace_back(c.get());
    for (auto& c : behaviours)
        if (c) c->setEnabled(on);
}

void RidingButtonHandling::smoke(bool on) {
    tw::GameObject& exhaust = named(engine(), "smoke");
    // Only the emission flag changes; the exhaust object itself stays as active as it was.
    tw::require(exhaust.getComponent<tw::ParticleSystem>(), "ParticleSystem on " + exhaust.path()).emissionEnabled = on;
}

void RidingButtonHandling::MachineEnabvlingComponent() {
    invoke("Enabling", InvokeTimeforMachine);
    tw::GameObject& machine = *Machine;
    // A kinematic body does not answer to forces. The flag is cleared now, ahead of the delayed
    // `Enabling`, so that the driving behaviours wake up on a body that already responds.
    tw::require(machine.getComponent<tw::Rigidbody>(), "Rigidbody on " + machine.path()).isKinematic = false;
    smoke(true);
    RidingPointObject->setActive(false);
    PlayerDisabvlingComponent();
    startRoutine(CameraWaitOn());
}

void RidingButtonHandling::PlayerDisabvlingComponent() {
    UnRidingbutton->gameObject().setActive(true);
    Ridingbutton->gameObject().setActive(false);
    DriverPerson->setActive(true);
    DriverAnim->SetBool("riding", true);
    tw::GameObject& character = *ThirdPerson;
    // Zero position and the identity rotation (glm takes w first) put the character exactly on the
    // anchor. As a child it then travels with the machine, which is what makes the later dismount
    // happen at the machine's new place.
    character.setParent(&named(engine(), "FarmerChild"), false);
    character.transform().setLocalPosition(glm::vec3(0.0f));
    character.transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    character.setActive(false);
    ThirdpersonCamera->setActive(false);
    MachineCamera->setActive(true);
}

tw::Routine RidingButtonHandling::CameraWaitOn() {
    CameraTrauck->setActive(true);
    // The follow camera stays untouched until this wait is over. Its component is looked up only
    // afterwards, so a missing one shows up at the end of the transition, not at the press.
    co_await tw::wait::seconds(CameraWaitTime);
    CameraTrauck->setActive(false);
    tw::GameObject& follow = *CameraTruckFollow;
    tw::require(follow.getComponent<VehicleFollowCamera>(), "VehicleFollowCamera on " + follow.path()).setEnabled(true);
}

void RidingButtonHandling::Enabling() {
    setBehavioursEnabled(*Machine, true);
    // The length of `ShowableObject` sets the count here, while the dismount counts by
    // `HideableObject`; only lists of equal length are switched completely in both directions.
    for (std::size_t i = 0; i < ShowableObject.size(); ++i) {
        ShowableObject[i]->setActive(true);
        paired(HideableObject, i, "HideableObject").setActive(false);
    }
}

void RidingButtonHandling::MachineDisabvlingComponent() {
    tw::GameObject& machine = *Machine;
    // The behaviours go off before the body turns kinematic below, the reverse of the mount, where
    // the body is released first.
    setBehavioursEnabled(machine, false);
    for (std::size_t i = 0; i < HideableObject.size(); ++i) {
        paired(ShowableObject, i, "ShowableObject").setActive(false);
        HideableObject[i]->setActive(true);
    }
    smoke(false);
    RidingPointObject->setActive(true);
    // Holds the machine where it was left, so that gravity and pushes do not move it while nobody
    // rides.
    tw::require(machine.getComponent<tw::Rigidbody>(), "Rigidbody on " + machine.path()).isKinematic = true;
    PlayerEnabvlingComponent();
    startRoutine(CameraWaitOff());
}

void RidingButtonHandling::PlayerEnabvlingComponent() {
    Ridingbutton->gameObject().setActive(true);
    UnRidingbutton->gameObject().setActive(false);
    DriverAnim->SetBool("riding", false);
    // Detached at once, though shown only later, so that the character no longer depends on the
    // machine. Passing true keeps its world pose; keeping the local zeros instead would put it at
    // the world origin.
    ThirdPerson->setParent(nullptr, true);
    invoke("thirdPerson", InvokeTime);
}

tw::Routine RidingButtonHandling::CameraWaitOff() {
    tw::GameObject& follow = *CameraTruckFollow;
    // Switched off before the wait, whereas `CameraWaitOn` switches it on after: in both
    // directions the follow camera is idle during the transition.
    tw::require(follow.getComponent<VehicleFollowCamera>(), "VehicleFollowCamera on " + follow.path()).setEnabled(false);
    CameraTrauck->setActive(true);
    co_await tw::wait::seconds(CameraWaitTime);
    CameraTrauck->setActive(false);
}

// With the defaults this runs at 1 s, while the transition camera lasts until 2 s, so the change
// of cameras falls inside the transition. An `InvokeTime` above `CameraWaitTime` would move it
// outside.
void RidingButtonHandling::thirdPerson() {
    MachineCamera->setActive(false);
    ThirdPerson->setActive(true);
    ThirdpersonCamera->setActive(true);
    DriverPerson->setActive(false);
}
