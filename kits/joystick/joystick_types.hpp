#pragma once
// The component types of the joystick kit.

/// Adds them to tw::ComponentRegistry::global().
void registerJoystickTypes();
