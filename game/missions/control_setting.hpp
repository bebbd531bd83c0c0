#pragma once
// The on-screen driving buttons of the farming machines. Each press and release writes one
// control key of the preferences store; the machine's VehicleStandardInput reads the keys on
// every physics step. Accelerate and reverse share "race", left and right share "move": the
// last press or release of either button decides.
#include "engine/scene/component.hpp"
#include "game/missions/control_keys.hpp"

class ControlSetting : public tw::Component {
    TW_COMPONENT(ControlSetting, tw::Component)
public:
    void Race_D();     // accelerate pressed: "race" ← 1
    void Race_U();     // accelerate released: "race" ← 0
    void Reverse_D();  // reverse pressed: "race" ← -1
    void Reverse_U();  // reverse released: "race" ← 0
    void LeftDown();   // "move" ← -1
    void LeftUp();     // "move" ← 0
    void RightDown();  // "move" ← 1
    void RightUp();    // "move" ← 0
    void HB_D();       // handbrake pressed: "brake" ← 1
    void HB_U();       // handbrake released: "brake" ← 0
    void cam();        // camera button: "cam" ← 1

    static void describe(tw::TypeBuilder<ControlSetting>& t);

private:
    void write(const char* key, float value);
};
