#pragma once
// The component types of the car-controller kit.

/// Adds them to tw::ComponentRegistry::global().
void registerCarControllerTypes();
