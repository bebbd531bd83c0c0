/*
 * Registers the kit's wheel, controller and follow camera with the global component registry,
 * making them known as component types.
 */
#include "kits/vehicledynamics/vehicle_dynamics_types.hpp"

#include "kits/vehicledynamics/vehicle_controller.hpp"
#include "kits/vehicledynamics/vehicle_follow_camera.hpp"
#include "kits/vehicledynamics/vehicle_wheel.hpp"

void registerVehicleDynamicsTypes() {
    auto& types = tw::ComponentRegistry::global();
    types.add<VehicleWheel>();
    types.add<VehicleController>();
    types.add<VehicleFollowCamera>();
}
