/*
 * Turns and walks an object from two joystick axes in the physics step, with its animator and
 * particle on only while it moves.
 */
#include "game/missions/farmer_movement.hpp"

#include "engine/loop/engine.hpp"
#include "kits/joystick/virtual_joystick.hpp"

void FarmerMovement::describe(tw::TypeBuilder<FarmerMovement>& t) {
    t.field("ForwardSpeed", &FarmerMovement::ForwardSpeed)
        .field("RotationSpeed", &FarmerMovement::RotationSpeed)
        .field("anim", &FarmerMovement::anim)
        .field("particle", &FarmerMovement::particle);
}

void FarmerMovement::start() { engine().time().setTimeScale(1.0); }

void FarmerMovement::fixedUpdate() {
    const float h = joystickAxis(engine(), "Horizontal");
    const float v = joystickAxis(engine(), "Vertical");
    const auto dt = static_cast<float>(engine().time().fixedDeltaTime());
    const float turn = h * dt * RotationSpeed;
    const float step = v * dt * ForwardSpeed;
    const bool still = turn == 0.0f && step == 0.0f;
    anim->setEnabled(!still);
    particle->setActive(!still);
    // Turning first makes the step follow the new heading. At full stick, default speeds and a
    // step of 0.02 s, that is 2.4 degrees and then 0.06 units.
    transform().rotate({0.0f, turn, 0.0f});
    transform().translate({0.0f, 0.0f, step});
}
