/*
 * Turns the saved drive value into a rotation step; 0.5 gives -3 degrees per frame.
 */
#include "game/missions/wheel_rot.hpp"

#include "engine/loop/engine.hpp"
#include "game/missions/control_keys.hpp"

void WheelRot::update() {
    const float drive = engine().prefs().getFloat(ControlKeys::rot);
    transform().rotate({drive * -6.0f, 0.0f, 0.0f});
}
