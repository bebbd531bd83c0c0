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
    for (std::size_t i = 0; i < 5; ++i) {
        const Binding& b = bindings[i];
        const bool down = in.getKey(b.key1) || in.getKey(b.key2);
        if (down == held_[i]) continue;
        held_[i] = down;
        (target.*(down ? b.press : b.release))();
    }
}

void ControlSettingKeys::onDisable() {
    ControlSetting* target = controls.get();
    for (std::size_t i = 0; i < 5; ++i) {
        if (held_[i] && target != nullptr) (target->*bindings[i].release)();
        held_[i] = false;
    }
}
