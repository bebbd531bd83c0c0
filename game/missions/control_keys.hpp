#pragma once
// The preferences keys through which the on-screen driving buttons and the vehicles talk, by the
// names under which they are stored.
#include "kits/vehicledynamics/vehicle_controller.hpp"

struct ControlKeys {
    /// float: drive demand, 1 forward, -1 reverse, 0 none.
    static constexpr const char* race = "race";
    /// float: steering demand, -1 left, 1 right, 0 none.
    static constexpr const char* move = "move";
    /// float: handbrake demand, 1 on, 0 off.
    static constexpr const char* brake = "brake";
    /// float: camera request, 1 when the camera button was pressed (read by nothing).
    static constexpr const char* cam = "cam";
    /// float: the drive input a farming machine last applied to a wheel; the vehicle kit
    /// writes it, the wheel turners read it.
    static constexpr const char* rot = VehicleController::driveInputKey;
};
