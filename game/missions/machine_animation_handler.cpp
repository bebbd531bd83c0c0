/*
 * Serves two machine buttons through two independent flags, both starting true. Each press flips
 * its own flag and logs the flag's new value, but the flip comes first for the joint and last for
 * the animation.
 */
#include "game/missions/machine_animation_handler.hpp"

#include "engine/loop/engine.hpp"

void MachineAnimationHandler::describe(tw::TypeBuilder<MachineAnimationHandler>& t) {
    t.field("JointButton", &MachineAnimationHandler::JointButton)
        .field("AnimationButton", &MachineAnimationHandler::AnimationButton)
        .field("OnJointimg", &MachineAnimationHandler::OnJointimg)
        .field("OffJointimg", &MachineAnimationHandler::OffJointimg)
        .field("Healthbar", &MachineAnimationHandler::Healthbar)
        .field("anim", &MachineAnimationHandler::anim)
        .op("JointUnjointbtn", &MachineAnimationHandler::JointUnjointbtn)
        .op("Animaterbtnclick", &MachineAnimationHandler::Animaterbtnclick);
}

void MachineAnimationHandler::JointUnjointbtn() {
    // Flipped before use: the first press turns `isJoint` from true to false, which shows the
    // animation button and logs "False".
    isJoint = !isJoint;
    AnimationButton->gameObject().setActive(!isJoint);
    engine().log().info(isJoint ? "True" : "False");
}

void MachineAnimationHandler::Animaterbtnclick() {
    // `isAnimate` holds the value for the coming press, so it is sent before the flip. The first
    // press sends true and logs "False"; the second sends false and logs "True".
    anim->SetBool("cutterOn", isAnimate);
    isAnimate = !isAnimate;
    engine().log().info(isAnimate ? "True" : "False");
}
