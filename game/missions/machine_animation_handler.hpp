#pragma once
// The joint and animation buttons of a machine. The joint button joins and unjoins (the
// animation button is offered only while joined: shown when `isJoint` has just become false,
// hidden when it has become true); the animation button flips the machine's work animation
// ("cutterOn" on `anim`). Each new value is logged.
#include <string>

#include "engine/animation/animator.hpp"
#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"

class MachineAnimationHandler : public tw::Component {
    TW_COMPONENT(MachineAnimationHandler, tw::Component)
public:
    /// Not used.
    tw::Ref<tw::Button> JointButton;
    tw::Ref<tw::Button> AnimationButton;
    /// Not used.
    tw::Ref<tw::GameObject> OnJointimg;
    tw::Ref<tw::GameObject> OffJointimg;
    tw::Ref<tw::Slider> Healthbar;
    tw::Ref<tw::Animator> anim;

    void JointUnjointbtn();
    void Animaterbtnclick();

    static void describe(tw::TypeBuilder<MachineAnimationHandler>& t);

private:
    tw::Ref<tw::GameObject> machine;
    bool isJoint = true;
    bool isAnimate = true;
};
