#pragma once
// The component types of the vehicle-dynamics kit.

/// Adds them to tw::ComponentRegistry::global().
void registerVehicleDynamicsTypes();
