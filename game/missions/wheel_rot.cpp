#include "game/missions/wheel_rot.hpp"

#include "engine/loop/engine.hpp"
#include "kits/vehicledynamics/vehicle_controller.hpp"

void WheelRot::update() {
    const float drive = engine().prefs().getFloat(VehicleController::driveInputKey);
    transform().rotate({drive * -6.0f, 0.0f, 0.0f});
}
