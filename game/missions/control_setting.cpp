/*
 * Turns button operations into float values in the preferences store and keeps no state of its
 * own. describe registers the operations by name, and each one passes a fixed key and value to
 * write.
 */
#include "game/missions/control_setting.hpp"

#include "engine/loop/engine.hpp"

void ControlSetting::describe(tw::TypeBuilder<ControlSetting>& t) {
    t.op("Race_D", &ControlSetting::Race_D)
        .op("Race_U", &ControlSetting::Race_U)
        .op("Reverse_D", &ControlSetting::Reverse_D)
        .op("Reverse_U", &ControlSetting::Reverse_U)
        .op("LeftDown", &ControlSetting::LeftDown)
        .op("LeftUp", &ControlSetting::LeftUp)
        .op("RightDown", &ControlSetting::RightDown)
        .op("RightUp", &ControlSetting::RightUp)
        .op("HB_D", &ControlSetting::HB_D)
        .op("HB_U", &ControlSetting::HB_U)
        .op("cam", &ControlSetting::cam);
}

void ControlSetting::write(const char* key, float value) { engine().prefs().setFloat(key, value); }

void ControlSetting::Race_D() { write(ControlKeys::race, 1); }
void ControlSetting::Race_U() { write(ControlKeys::race, 0); }
void ControlSetting::Reverse_D() { write(ControlKeys::race, -1); }
// Writes 0 whatever else is held: accelerate down (1), reverse down (-1), reverse up (0) leaves no
// drive demand although accelerate is still pressed.
void ControlSetting::Reverse_U() { write(ControlKeys::race, 0); }
void ControlSetting::LeftDown() { write(ControlKeys::move, -1); }
void ControlSetting::LeftUp() { write(ControlKeys::move, 0); }
void ControlSetting::RightDown() { write(ControlKeys::move, 1); }
void ControlSetting::RightUp() { write(ControlKeys::move, 0); }
void ControlSetting::HB_D() { write(ControlKeys::brake, 1); }
void ControlSetting::HB_U() { write(ControlKeys::brake, 0); }
// No operation in this class writes 0 back, so the key keeps its 1.
void ControlSetting::cam() { write(ControlKeys::cam, 1); }
