#pragma once
// Riding a machine by button. The ride button mounts: the walking character is parked on the
// machine's seat anchor (the object named "FarmerChild") and hidden, the seated driver figure
// shows ("riding" on its animator), the machine camera comes on with the transition camera over
// it for `CameraWaitTime` seconds, the machine's body starts being simulated and its exhaust
// (the object named "smoke") smokes; `InvokeTimeforMachine` seconds later the machine's
// behaviours and the riding-only objects come on (`Enabling`). The dismount button reverses it
// at once, except that the character and its camera return `InvokeTime` seconds later
// (`thirdPerson`), standing where the seat anchor was.
//
// With the defaults (2, 1, 1): a mount shows the machine camera and the transition camera at
// 0 s, the machine's behaviours at 1 s, the follow camera at 2 s; a dismount stops the machine
// and shows the transition camera at 0 s, the character at 1 s, ends the transition at 2 s.
// Delayed steps are not cancelled by a later press: a dismount within the first second of a
// mount is followed by the pending enabling.
//
// `HideableObject` (shown on foot) and `ShowableObject` (shown while riding) are paired by
// index. The machine's "behaviours" are its object's own components other than its physics
// (body, colliders) and its drawing (mesh, particles).
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/button.hpp"

class RidingButtonHandling : public tw::Component {
    TW_COMPONENT(RidingButtonHandling, tw::Component)
public:
    tw::Ref<tw::Button> Ridingbutton;
    tw::Ref<tw::Button> UnRidingbutton;
    std::vector<tw::Ref<tw::GameObject>> HideableObject;
    std::vector<tw::Ref<tw::GameObject>> ShowableObject;
    /// Not read.
    std::vector<tw::Ref<tw::GameObject>> RotatingObjects;
    /// The riding point's marker beside the machine; hidden while riding.
    tw::Ref<tw::GameObject> RidingPointObject;
    /// The seated driver figure; shown only while riding.
    tw::Ref<tw::GameObject> DriverPerson;
    tw::Ref<tw::Animator> DriverAnim;
    /// The walking character.
    tw::Ref<tw::GameObject> ThirdPerson;
    tw::Ref<tw::GameObject> Machine;
    tw::Ref<tw::GameObject> MachineCamera;
    tw::Ref<tw::GameObject> ThirdpersonCamera;
    /// Not read.
    std::vector<tw::Ref<tw::GameObject>> HideAbleMachineButton;
    tw::Ref<tw::GameObject> SliderBar;
    /// The transition camera, shown for `CameraWaitTime` at each switch.
    tw::Ref<tw::GameObject> CameraTrauck;
    /// Carries the machine's follow camera (VehicleFollowCamera).
    tw::Ref<tw::GameObject> CameraTruckFollow;
    float CameraWaitTime = 2.0f;
    float InvokeTime = 1.0f;
    float InvokeTimeforMachine = 1.0f;

    /// The ride button: the mount sequence.
    void MachineEnabvlingComponent();
    /// The dismount button: the dismount sequence.
    void MachineDisabvlingComponent();
    /// Mount, step 5: the character onto the seat anchor, the driver figure and machine camera on.
    void PlayerDisabvlingComponent();
    /// Dismount, step 6: the buttons back, the character off the seat anchor, `thirdPerson` due.
    void PlayerEnabvlingComponent();
    /// Delayed after a mount: the machine's behaviours and the riding-only objects on.
    void Enabling();
    /// Delayed after a dismount: the character and its camera back, the machine camera and
    /// the driver figure off.
    void thirdPerson();

    /// Enables or disables the behaviours of `machine` (see the top of this file).
    static void setBehavioursEnabled(tw::GameObject& machine, bool on);

    static void describe(tw::TypeBuilder<RidingButtonHandling>& t);

protected:
    void start() override;

private:
    tw::Routine CameraWaitOn();
    tw::Routine CameraWaitOff();
    /// The emission switch of the exhaust on the object named "smoke".
    void smoke(bool on);

    int LevelNO = 0;
};
