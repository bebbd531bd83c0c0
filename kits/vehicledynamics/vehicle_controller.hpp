#pragma once
// The vehicle controller of the vehicle-dynamics kit: drives a rigid body on its wheels
// (VehicleWheel children) from four inputs that input components write between steps. Needs
// a Rigidbody on its own object, and solid colliders there for what the wheels do not touch.
//
// In every physics step, wheel by wheel in the order of `wheels`, it works out the tyre forces:
// first it writes the drive input last applied to that wheel to the preferences key "rot"
// (signed: positive forward; 0 on wheels that do not drive), then it applies this step's
// steering, drive and brakes.
#include <memory>
#include <vector>

#include "engine/physics/raycast_vehicle.hpp"
#include "engine/physics/rigidbody.hpp"
#include "kits/vehicledynamics/vehicle_wheel.hpp"

class VehicleController : public tw::Component {
    TW_COMPONENT(VehicleController, tw::Component)
public:
    /// The preferences key the drive input is written to.
    static constexpr const char* driveInputKey = "rot";

    /// The wheels, in the order their forces are worked out; empty: every VehicleWheel below
    /// this object (depth first), found when the controller is enabled.
    std::vector<tw::Ref<VehicleWheel>> wheels;
    /// Steering angle at full steer, degrees.
    float maxSteerAngle = 35.0f;
    /// Total drive force at full throttle over the driving wheels, newtons.
    float maxDriveForce = 8000.0f;
    /// Total braking force at full brake over the braking wheels, and of the handbrake over its
    /// wheels, newtons.
    float maxBrakeForce = 12000.0f;
    float maxHandbrakeForce = 15000.0f;
    /// Braking force of each wheel that rolls without drive, newtons.
    float rollingResistance = 150.0f;
    /// Top speeds forward and backward, units per second: the drive stops pushing beyond them.
    float maxSpeedForward = 14.0f;
    float maxSpeedReverse = 5.0f;
    /// How far a reset lifts the vehicle, world units.
    float resetHeight = 1.0f;

    // The inputs, written by input components; used clamped.
    float steerInput = 0.0f;      // -1 (left) .. 1 (right)
    float throttleInput = 0.0f;   // -1 (backwards) .. 1 (forwards)
    float brakeInput = 0.0f;      // 0 .. 1
    float handbrakeInput = 0.0f;  // 0 .. 1

    /// Signed speed along the vehicle's forward axis, units per second (negative backwards).
    float speed() const;
    /// Stands the vehicle upright where it is, lifted by `resetHeight`, at rest.
    void ResetVehicle();
    /// The vehicle on Bullet, while enabled; null otherwise.
    const tw::RaycastVehicle* vehicle() const { return vehicle_.get(); }

    static void describe(tw::TypeBuilder<VehicleController>& t);

protected:
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;

private:
    void computeTireForces(double dt);
    /// Copies the wheel states of the step just simulated to the wheels.
    void readWheels();

    tw::Ref<tw::Rigidbody> body_;
    std::vector<tw::Ref<VehicleWheel>> inUse_;  // the wheels the vehicle was built with
    std::vector<float> lastDriveInput_;
    std::unique_ptr<tw::RaycastVehicle> vehicle_;
};
