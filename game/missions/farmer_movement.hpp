#pragma once
// Walks the farmer from the on-screen joystick ("Horizontal" turns, "Vertical" walks; see
// joystickAxis). Every physics step it turns the farmer h × dt × `RotationSpeed` degrees about
// its own vertical axis and then moves it v × dt × `ForwardSpeed` units along its own forward
// axis. Standing still (both 0) freezes its animation (`anim` disabled) and hides `particle`;
// moving plays it and shows the effect. Starting it sets the time scale to 1.
#include "engine/animation/animator.hpp"
#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

class FarmerMovement : public tw::Component {
    TW_COMPONENT(FarmerMovement, tw::Component)
public:
    /// Units per second at full stick.
    float ForwardSpeed = 3.0f;
    /// Degrees per second at full stick.
    float RotationSpeed = 120.0f;
    tw::Ref<tw::Animator> anim;
    /// Shown while the farmer moves (dust at its feet).
    tw::Ref<tw::GameObject> particle;

    static void describe(tw::TypeBuilder<FarmerMovement>& t);

protected:
    void start() override;
    void fixedUpdate() override;
};
