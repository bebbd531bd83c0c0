#pragma once
// The dashboard display of the car-controller kit, one per scene and optional: shows the speed
// (km/h, whole numbers) and the gear ("D" forward, "R" backward, "N" with the engine off) of
// `vehicle` on its labels, when they are set.
#include <string>

#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/text.hpp"
#include "kits/carcontroller/car_controller.hpp"

class CarDashboard : public tw::Component {
    TW_COMPONENT(CarDashboard, tw::Component)
public:
    tw::Ref<CarController> vehicle;
    tw::Ref<tw::Text> speedText;
    tw::Ref<tw::Text> gearText;

    /// What is shown: the speed in km/h (unsigned) and the gear.
    float speed = 0.0f;
    std::string gear = "N";

    /// Shows `car` from now on.
    void SetVehicle(CarController& car) { vehicle = car; }

    static void describe(tw::TypeBuilder<CarDashboard>& t) {
        t.field("vehicle", &CarDashboard::vehicle).field("speedText", &CarDashboard::speedText).field("gearText", &CarDashboard::gearText);
    }

protected:
    void lateUpdate() override;
};
