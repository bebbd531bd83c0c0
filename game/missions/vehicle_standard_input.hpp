#pragma once
// Turns the control keys ("race", "move", "brake") into the four inputs of a farming machine's
// vehicle controller on every physics step, and asks it to reset the vehicle when the reset key
// goes down.
//
// Throttle and brake, with thresholds of 0.1 for the speed (units per second) and the demand:
// with `continuousForwardAndReverse`, a machine moving forward gets the forward demand as
// throttle and the reverse demand as brake; otherwise a reverse demand drives it backwards; a
// forward demand brakes it while it still rolls backwards and drives it forward once it has
// (nearly) stopped. Without it, the forward demand is the throttle and the reverse demand the
// brake, except that with a Ctrl key held the reverse demand drives backwards.
#include <string>

#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "kits/vehicledynamics/vehicle_controller.hpp"

class VehicleStandardInput : public tw::Component {
    TW_COMPONENT(VehicleStandardInput, tw::Component)
public:
    /// The controller driven; when not set, the one on this object, found when enabled.
    tw::Ref<VehicleController> target;
    bool continuousForwardAndReverse = true;
    /// Input axes of the desktop editor (this build reads the control keys everywhere).
    std::string steerAxis = "Horizontal";
    std::string throttleAndBrakeAxis = "Vertical";
    std::string handbrakeAxis = "Jump";
    /// The key that asks for a reset of the vehicle.
    std::string resetVehicleKey = "Return";

    // The last demands read: steering -1..1, the others 0..1.
    float steerInput = 0.0f;
    float forwardInput = 0.0f;
    float reverseInput = 0.0f;
    float handbrakeInput = 0.0f;

    static void describe(tw::TypeBuilder<VehicleStandardInput>& t);

protected:
    void onEnable() override;
    void update() override;
    void fixedUpdate() override;

private:
    bool m_doReset = false;  // a reset is due in the next physics step
};
