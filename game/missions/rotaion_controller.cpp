/*
 * Lets two button operations share the flag `isAnimating`, which selects the blend value of the
 * next `AnimationHandling` call. That method alone touches the animator.
 */
#include "game/missions/rotaion_controller.hpp"

#include "engine/loop/engine.hpp"
#include "game/util/log_text.hpp"

void RotaionController::describe(tw::TypeBuilder<RotaionController>& t) {
    t.field("rotaingOject", &RotaionController::rotaingOject)
        .field("roaxis", &RotaionController::roaxis, {{"Xaxis", 0}, {"Yaxix", 1}, {"Zaxis", 2}})
        .field("anim", &RotaionController::anim)
        .field("isRotating", &RotaionController::isRotating)
        .field("isAnimating", &RotaionController::isAnimating)
        .field("rotaionSpeed", &RotaionController::rotaionSpeed)
        .op("Rotate", &RotaionController::Rotate)
        .op("AnimationHandling", &RotaionController::AnimationHandling);
}

void RotaionController::Rotate() {
    // Takes effect only at the next `AnimationHandling`. After one such call has set 0.5, a press
    // here makes the following call set 0.5 again instead of 1.
    isAnimating = !isAnimating;
    engine().log().info(logText(isRotating));
}

void RotaionController::AnimationHandling() {
    // From the initial true, successive calls set 0.5, 1, 0.5 and so on.
    if (isAnimating) {
        engine().log().info("tru");
        isAnimating = false;
        anim->SetFloat("Blend", 0.5f);
    } else {
        engine().log().info("false");
        isAnimating = true;
        anim->SetFloat("Blend", 1.0f);
    }
}
