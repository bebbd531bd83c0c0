/*
 * Places the camera afresh from an accumulated clock at start and in each late update.
 */
#include "game/gameflow/menus/menu_camera_drift.hpp"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/loop/engine.hpp"

void MenuCameraDrift::place() {
    // Real time, so the drift goes on under any time scale the menu sets.
    const double now = engine().time().realTime();
    // The first call has no earlier time (`lastTime_` is -1) and adds nothing, so the drift begins
    // exactly at `bearing`.
    if (lastTime_ >= 0.0) clock_ += now - lastTime_;
    lastTime_ = now;
    // With a period of 40, the phase is 1 at 10 s (`bearing` + `swing`) and -1 at 30 s. A period
    // of zero or less holds the camera at `bearing`.
    const double phase = period > 0.0f ? std::sin(clock_ * 2.0 * 3.14159265358979 / period) : 0.0;
    const float angle = glm::radians(bearing + swing * static_cast<float>(phase));
    tw::Transform& t = transform();
    t.setPosition(centre + glm::vec3(std::sin(angle) * radius, height, -std::cos(angle) * radius));
    t.lookAt(centre + glm::vec3(0.0f, lookHeight, 0.0f));
}

void MenuCameraDrift::describe(tw::TypeBuilder<MenuCameraDrift>& t) {
    t.field("centre", &MenuCameraDrift::centre)
        .field("radius", &MenuCameraDrift::radius)
        .field("height", &MenuCameraDrift::height)
        .field("bearing", &MenuCameraDrift::bearing)
        .field("swing", &MenuCameraDrift::swing)
        .field("period", &MenuCameraDrift::period)
        .field("lookHeight", &MenuCameraDrift::lookHeight);
}
