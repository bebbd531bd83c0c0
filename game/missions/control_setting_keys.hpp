#pragma once
// The keyboard on the farming machines' driving buttons: while enabled, the arrows and W A S D
// press and release accelerate, reverse, left and right, and Space the handbrake, of `controls`
// as the on-screen buttons do (so a keyboard and the buttons work side by side, the last press
// or release deciding; within one frame releases come first, so a key pressed as another is let
// go holds). Disabled while a key is down, it lets go of what that key held.
#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "game/missions/control_setting.hpp"

class ControlSettingKeys : public tw::Component {
    TW_COMPONENT(ControlSettingKeys, tw::Component)
public:
    tw::Ref<ControlSetting> controls;

    static void describe(tw::TypeBuilder<ControlSettingKeys>& t) { t.field("controls", &ControlSettingKeys::controls); }

protected:
    void update() override;
    void onDisable() override;

private:
    /// One driving button on two keys: the operations its press and release call.
    struct Binding {
        const char* key1;
        const char* key2;
        void (ControlSetting::*press)();
        void (ControlSetting::*release)();
    };
    static const Binding bindings[5];
    bool held_[5] = {};
};
