#pragma once
// The master sound switch: sets the listener volume over every sound (1 on, 0 off) and
// remembers the choice under "vol" (1 = off). Its object has two children: child 0 is shown
// while sound is on, child 1 while it is off. The choice is applied again whenever a
// SoundController starts.
#include "engine/scene/component.hpp"

class SoundController : public tw::Component {
    TW_COMPONENT(SoundController, tw::Component)
public:
    /// Sound on: "vol" 0, listener volume 1, child 0 shown and child 1 hidden.
    void OnButton();
    /// Sound off: "vol" 1, listener volume 0, child 0 hidden and child 1 shown.
    void OffButton();

    static void describe(tw::TypeBuilder<SoundController>& t) {
        t.op("OnButton", &SoundController::OnButton).op("OffButton", &SoundController::OffButton);
    }

protected:
    /// Applies the stored choice and shows its child; the other child keeps its state.
    void start() override;
};
