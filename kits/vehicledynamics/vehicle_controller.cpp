/*
 * Builds a raycast vehicle from the wheel components when enabled and steers, drives and brakes it
 * from the input fields. The vehicle calls computeTireForces to set the forces for a step and
 * readWheels to copy the resulting wheel states back to the components. inUse_, the wheel setups
 * and lastDriveInput_ share one index per wheel, so they must keep the same length and order for
 * as long as the vehicle exists. Changes to the wheel list or to suspension settings take effect
 * when the controller is next enabled.
 */
#include "kits/vehicledynamics/vehicle_controller.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/loop/engine.hpp"

namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float clampSigned(float v) { return std::clamp(v, -1.0f, 1.0f); }

/// How many of `wheels` have `flag` set.
template <class F>
int count(const std::vector<tw::Ref<VehicleWheel>>& wheels, F flag) {
    // Skips references whose wheel is gone, so the forces are shared among the wheels that remain.
    return static_cast<int>(std::count_if(wheels.begin(), wheels.end(), [&](const auto& w) { return w && flag(*w); }));
}

}  // namespace

void VehicleController::describe(tw::TypeBuilder<VehicleController>& t) {
    t.field("wheels", &VehicleController::wheels)
        .field("maxSteerAngle", &VehicleController::maxSteerAngle)
        .field("maxDriveForce", &VehicleController::maxDriveForce)
        .field("maxBrakeForce", &VehicleController::maxBrakeForce)
        .field("maxHandbrakeForce", &VehicleController::maxHandbrakeForce)
        .field("rollingResistance", &VehicleController::rollingResistance)
        .field("maxSpeedForward", &VehicleController::maxSpeedForward)
        .field("maxSpeedReverse", &VehicleController::maxSpeedReverse)
        .field("resetHeight", &VehicleController::resetHeight)
        .field("steerInput", &VehicleController::steerInput)
        .field("throttleInput", &VehicleController::throttleInput)
        .field("brakeInput", &VehicleController::brakeInput)
        .field("handbrakeInput", &VehicleController::handbrakeInput)
        .op("ResetVehicle", &VehicleController::ResetVehicle);
}

float VehicleController::speed() const {
    const tw::Rigidbody* rb = body_.get();
    // body_ is set in onEnable; before that the body is looked up on the object.
    if (rb == nullptr) rb = gameObject().getComponent<tw::Rigidbody>();
    if (rb == nullptr) return 0.0f;
    return glm::dot(rb->velocity(), transform().forward());
}

void VehicleController::onEnable() {
    body_ = gameObject().getComponent<tw::Rigidbody>();
    body_.setLabel("Rigidbody");
    inUse_ = wheels;
    if (inUse_.empty())
        for (VehicleWheel* w : gameObject().getComponentsInChildren<VehicleWheel>(true)) inUse_.emplace_back(w);
    // The wheels hang in the body's frame: its position and rotation, without scale.
    const glm::vec3 origin = transform().position();
    const glm::quat toBody = glm::inverse(transform().rotation());
    std::vector<tw::WheelSetup> setups;
    for (const auto& ref : inUse_) {
        const VehicleWheel& w = ref.checked();
        tw::WheelSetup s;
        // The mount lies one suspension length above the wheel's resting centre in the body's
        // frame: with 0.3 of travel, a wheel centred at y = -0.5 is mounted at y = -0.2.
        s.mount = toBody * (w.transform().position() - origin) + glm::vec3(0, w.suspensionDistance, 0);
        s.radius = w.radius;
        s.suspensionLength = w.suspensionDistance;
        s.suspensionStiffness = w.suspensionSpring;
        s.dampingCompression = w.suspensionDamper;
        s.dampingRelaxation = w.suspensionDamper;
        s.grip = w.grip;
        setups.push_back(s);
    }
    lastDriveInput_.assign(setups.size(), 0.0f);
    vehicle_ = std::make_unique<tw::RaycastVehicle>(body_.checked(), std::move(setups));
    // Both callbacks hold this, so the vehicle must not outlive the controller; vehicle_ owns it
    // and onDisable destroys it.
    vehicle_->onStep([this](double dt) { computeTireForces(dt); });
    vehicle_->onStepped([this] { readWheels(); });
}

void VehicleController::onDisable() {
    // Destroyed before the wheel states are cleared, so readWheels has no vehicle left to copy old
    // values from.
    vehicle_.reset();
    for (const auto& ref : inUse_)
        if (VehicleWheel* w = ref.get()) {
            w->rpm = 0;
            w->grounded = false;
        }
}

void VehicleController::fixedUpdate() {
    if (vehicle_) vehicle_->sync();
}

void VehicleController::readWheels() {
    for (std::size_t i = 0; i < inUse_.size(); ++i)
        if (VehicleWheel* w = inUse_[i].get()) {
            const tw::WheelState s = vehicle_->wheel(i);
            w->rpm = s.rpm;
            w->grounded = s.grounded;
            w->steerAngle = s.steering;
        }
}

void VehicleController::computeTireForces(double /*dt*/) {
    const float steer = clampSigned(steerInput) * maxSteerAngle;
    float throttle = clampSigned(throttleInput);
    const float forward = speed();
    // Beyond the top speed the drive stops pushing that way.
    if ((throttle > 0 && forward >= maxSpeedForward) || (throttle < 0 && -forward >= maxSpeedReverse)) throttle = 0;
    // The maximum forces are totals, divided by these counts: 12000 N of braking over four braking
    // wheels gives 3000 N each at full brake.
    const int driving = count(inUse_, [](const VehicleWheel& w) { return w.drive; });
    const int braking = count(inUse_, [](const VehicleWheel& w) { return w.brake; });
    const int holding = count(inUse_, [](const VehicleWheel& w) { return w.handbrake; });
    const float brake = clamp01(brakeInput), handbrake = clamp01(handbrakeInput);
    tw::Preferences& prefs = engine().prefs();
    for (std::size_t i = 0; i < inUse_.size(); ++i) {
        prefs.setFloat(driveInputKey, lastDriveInput_[i]);
        const VehicleWheel* w = inUse_[i].get();
        if (w == nullptr) continue;
        const float drive = w->drive ? throttle : 0.0f;
        float wheelBrake = 0;
        if (w->brake && braking > 0) wheelBrake += brake * maxBrakeForce / static_cast<float>(braking);
        if (w->handbrake && holding > 0) wheelBrake += handbrake * maxHandbrakeForce / static_cast<float>(holding);
        // Also acts on wheels that do not drive while the throttle is down: two of them hold the
        // vehicle back with 2 * 150 = 300 N.
        if (drive == 0.0f) wheelBrake += rollingResistance;
        vehicle_->setSteering(i, w->steer ? steer : 0.0f);
        vehicle_->setDriveForce(i, driving > 0 ? drive * maxDriveForce / static_cast<float>(driving) : 0.0f);
        vehicle_->setBrakeForce(i, wheelBrake);
        // Stored after the forces are set, so the preferences write at the top of the loop sees
        // the previous step's value. At top speed this is the cut throttle, 0.
        lastDriveInput_[i] = drive;
    }
}

void VehicleController::ResetVehicle() {
    tw::Transform& t = transform();
    glm::vec3 heading = t.forward();
    heading.y = 0;
    // With the nose straight up or down no level heading is left, and normalizing a zero vector
    // would give NaN.
    if (glm::length(heading) < 1e-4f) heading = glm::vec3(0, 0, 1);
    // Lifted before lookAt, whose target is taken from the new position; a target at the old
    // height would tilt the nose down.
    t.setPosition(t.position() + glm::vec3(0, resetHeight, 0));
    t.lookAt(t.position() + glm::normalize(heading));
    // Without this the body would keep the speed and spin it had before the reset.
    if (tw::Rigidbody* rb = body_.get()) {
        rb->setVelocity(glm::vec3(0.0f));
        rb->setAngularVelocity(glm::vec3(0.0f));
    }
    if (vehicle_) vehicle_->resetWheels();
}
