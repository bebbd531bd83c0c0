/*
 * Makes VirtualJoystick known to the global component registry when registerJoystickTypes() is
 * called.
 */
#include "kits/joystick/joystick_types.hpp"

#include "kits/joystick/virtual_joystick.hpp"

void registerJoystickTypes() { tw::ComponentRegistry::global().add<VirtualJoystick>(); }
