/*
 * Scales wheel speed by frame time: 100 rpm over 0.02 seconds turns a wheel 6 degrees.
 */
#include "game/missions/wheelrotate.hpp"

#include "engine/loop/engine.hpp"

void wheelrotate::update() {
    const float dt = static_cast<float>(engine().time().deltaTime());
    wheel1->transform().rotate({wh1->rpm * 3.0f * dt, 0.0f, 0.0f});
    wheel2->transform().rotate({wh2->rpm * 3.0f * dt, 0.0f, 0.0f});
}
