#pragma once
// Two buttons of a prop's animation: Rotate() flips `isAnimating` (and logs `isRotating`);
// AnimationHandling() blends the animation to half ("Blend" 0.5) while `isAnimating`, and back
// to full ("Blend" 1) otherwise, flipping `isAnimating` each time.
#include "engine/animation/animator.hpp"
#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

class RotaionController : public tw::Component {
    TW_COMPONENT(RotaionController, tw::Component)
public:
    enum class RotationAxis { Xaxis, Yaxix, Zaxis };

    /// Not used.
    tw::Ref<tw::GameObject> rotaingOject;
    /// Not used.
    RotationAxis roaxis = RotationAxis::Xaxis;
    tw::Ref<tw::Animator> anim;
    bool isRotating = false;
    bool isAnimating = true;
    /// Not used.
    float rotaionSpeed = 0.0f;

    void Rotate();
    void AnimationHandling();

    static void describe(tw::TypeBuilder<RotaionController>& t);
};
