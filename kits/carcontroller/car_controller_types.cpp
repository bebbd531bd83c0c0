/*
 * Fills the global registry with the kit's component types in one call; a new component of the kit
 * needs its own line here to be registered.
 */
#include "kits/carcontroller/car_controller_types.hpp"

#include "kits/carcontroller/car_camera.hpp"
#include "kits/carcontroller/car_control_button.hpp"
#include "kits/carcontroller/car_controller.hpp"
#include "kits/carcontroller/car_dashboard.hpp"
#include "kits/carcontroller/car_mobile_controls.hpp"

void registerCarControllerTypes() {
    auto& types = tw::ComponentRegistry::global();
    types.add<CarController>();
    types.add<CarCamera>();
    types.add<CarDashboard>();
    types.add<CarControlButton>();
    types.add<CarMobileControls>();
}
