#pragma once
// One wheel of a vehicle-dynamics vehicle, on a child object of the vehicle: the object stands
// where the wheel's centre is with the suspension at rest. Its settings are read when the
// vehicle controller is enabled; the state fields are written after every physics step.
#include "engine/scene/component.hpp"

class VehicleWheel : public tw::Component {
    TW_COMPONENT(VehicleWheel, tw::Component)
public:
    float radius = 0.4f;
    /// Suspension travel above the rest position, in world units.
    float suspensionDistance = 0.3f;
    /// Spring rate and damping per unit of vehicle mass (1/s², 1/s).
    float suspensionSpring = 20.0f;
    float suspensionDamper = 3.0f;
    /// Tyre friction coefficient.
    float grip = 2.0f;
    /// Which inputs act on this wheel.
    bool steer = false;
    bool drive = false;
    bool brake = true;
    bool handbrake = false;

    // State after the last physics step.
    /// Revolutions per minute, positive rolling forward.
    float rpm = 0.0f;
    bool grounded = false;
    /// Steering angle in degrees, positive to the right.
    float steerAngle = 0.0f;

    static void describe(tw::TypeBuilder<VehicleWheel>& t) {
        t.field("radius", &VehicleWheel::radius)
            .field("suspensionDistance", &VehicleWheel::suspensionDistance)
            .field("suspensionSpring", &VehicleWheel::suspensionSpring)
            .field("suspensionDamper", &VehicleWheel::suspensionDamper)
            .field("grip", &VehicleWheel::grip)
            .field("steer", &VehicleWheel::steer)
            .field("drive", &VehicleWheel::drive)
            .field("brake", &VehicleWheel::brake)
            .field("handbrake", &VehicleWheel::handbrake);
    }
};
