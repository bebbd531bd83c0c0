/*
 * Translates the saved control values into steering, throttle, brake and handbrake for a vehicle
 * controller. onEnable settles the target, update only notes the reset key, and fixedUpdate does
 * the rest: it reads the preferences, keeps the clamped demands in the public fields, chooses
 * throttle and brake, and writes the four inputs before it asks for a reset.
 */
#include "game/missions/vehicle_standard_input.hpp"

#include <algorithm>

#include "engine/loop/engine.hpp"
#include "game/missions/control_keys.hpp"

namespace {

constexpr float kSpeedThreshold = 0.1f;
constexpr float kDemandThreshold = 0.1f;

}  // namespace

void VehicleStandardInput::describe(tw::TypeBuilder<VehicleStandardInput>& t) {
    t.field("target", &VehicleStandardInput::target)
        .field("continuousForwardAndReverse", &VehicleStandardInput::continuousForwardAndReverse)
        .field("steerAxis", &VehicleStandardInput::steerAxis)
        .field("throttleAndBrakeAxis", &VehicleStandardInput::throttleAndBrakeAxis)
        .field("handbrakeAxis", &VehicleStandardInput::handbrakeAxis)
        .field("resetVehicleKey", &VehicleStandardInput::resetVehicleKey)
        .field("steerInput", &VehicleStandardInput::steerInput)
        .field("forwardInput", &VehicleStandardInput::forwardInput)
        .field("reverseInput", &VehicleStandardInput::reverseInput)
        .field("handbrakeInput", &VehicleStandardInput::handbrakeInput);
}

void VehicleStandardInput::onEnable() {
    if (!target) target = gameObject().getComponent<VehicleController>();
}

void VehicleStandardInput::update() {
    // A key-down shows for a single frame, and a frame may pass without a physics step, so the
    // press is held in a flag until fixedUpdate takes it.
    if (target && engine().input().getKeyDown(resetVehicleKey)) m_doReset = true;
}

void VehicleStandardInput::fixedUpdate() {
    VehicleController* vehicle = target.get();
    if (vehicle == nullptr) return;
    const tw::Preferences& prefs = engine().prefs();
    const float race = prefs.getFloat(ControlKeys::race);
    steerInput = std::clamp(prefs.getFloat(ControlKeys::move), -1.0f, 1.0f);
    forwardInput = std::clamp(race, 0.0f, 1.0f);
    // One signed value gives two demands, of which at most one is above zero: race -0.4 gives
    // forward 0 and reverse 0.4.
    reverseInput = std::clamp(-race, 0.0f, 1.0f);
    handbrakeInput = std::clamp(prefs.getFloat(ControlKeys::brake), 0.0f, 1.0f);

    // Both stay 0 when the machine is not moving forward and neither demand exceeds 0.1, so it
    // then gets no drive and no brake.
    float throttle = 0.0f, brake = 0.0f;
    if (continuousForwardAndReverse) {
        const float speed = vehicle->speed();
        // With race -1, a speed of 3 gives brake 1 and throttle 0, while a speed of 0.05 falls
        // through to throttle -1.
        if (speed > kSpeedThreshold) {
            throttle = forwardInput;
            brake = reverseInput;
        } else if (reverseInput > kDemandThreshold) {
            throttle = -reverseInput;
        } else if (forwardInput > kDemandThreshold) {
            // Still rolling backwards: stop first.
            if (speed < -kSpeedThreshold) brake = forwardInput;
            else throttle = forwardInput;
        }
    } else {
        const tw::Input& in = engine().input();
        if (in.getKey("LeftControl") || in.getKey("RightControl")) {
            throttle = -reverseInput;
        } else {
            throttle = forwardInput;
            brake = reverseInput;
        }
    }
    vehicle->steerInput = steerInput;
    vehicle->throttleInput = throttle;
    vehicle->brakeInput = brake;
    vehicle->handbrakeInput = handbrakeInput;
    if (m_doReset) {
        vehicle->ResetVehicle();
        m_doReset = false;
    }
}
