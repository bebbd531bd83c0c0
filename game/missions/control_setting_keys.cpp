/*
 * Compares the keys' present state with the state last passed on and calls a bound operation only
 * where the two differ. held_ carries that state between frames and is indexed like bindings, so
 * the two must keep the same length.
 */
#include "game/missions/control_setting_keys.hpp"

#include "engine/loop/engine.hpp"

const ControlSettingKeys::Binding ControlSettingKeys::bindings[5] = {
    {"Up", "W", &ControlSetting::Race_D, &ControlSetting::Race_U},
    {"Down", "S", &ControlSetting::Reverse_D, &ControlSetting::Reverse_U},
    {"Left", "A", &ControlSetting::LeftDown, &ControlSetting::LeftUp},
    {"Right", "D", &ControlSetting::RightDown, &ControlSetting::RightUp},
    {"Space", "Space", &ControlSetting::HB_D, &ControlSetting::HB_U},
};

void ControlSettingKeys::update() {
    const tw::Input& in = engine().input();
    ControlSetting& target = *controls;
    bool down[5];
    // Two keys make one button: letting go of W with Up still down changes nothing.
    for (std::size_t i = 0; i < 5; ++i) down[i] = in.getKey(bindings[i].key1) || in.getKey(bindings[i].key2);
    // Releases before presses: letting go of Right while pressing Left in one frame steers left
    // (the two share "move", and the last write decides).
    for (int pass = 0; pass < 2; ++pass) {
        const bool pressing = pass == 1;
        for (std::size_t i = 0; i < 5; ++i) {
            // Skips unchanged buttons and changes that belong to the other pass: Left newly down
            // is passed over in pass 0 and pressed in pass 1.
            if (down[i] == held_[i] || down[i] != pressing) continue;
            held_[i] = down[i];
            const Binding& b = bindings[i];
            void (ControlSetting::*operation)() = pressing ? b.press : b.release;
            (target.*operation)();
        }
    }
}

// The flags are cleared even without a target, so a key still down on enabling again counts as a
// new press.
void ControlSettingKeys::onDisable() {
    ControlSetting* target = controls.get();
    for (std::size_t i = 0; i < 5; ++i) {
        void (ControlSetting::*release)() = bindings[i].release;
        if (held_[i] && target != nullptr) (target->*release)();
        held_[i] = false;
    }
}
