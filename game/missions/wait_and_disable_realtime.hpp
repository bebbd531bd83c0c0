#pragma once
// Hides its object `timeToWait` seconds of real time after each enabling, whatever the time
// scale (a panel shown while the game is paused still goes). Enabling it again restarts the wait.
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"

class WaitAndDisableRealtime : public tw::Component {
    TW_COMPONENT(WaitAndDisableRealtime, tw::Component)
public:
    float timeToWait = 2.0f;

    static void describe(tw::TypeBuilder<WaitAndDisableRealtime>& t) {
        t.field("timeToWait", &WaitAndDisableRealtime::timeToWait);
    }

protected:
    void onEnable() override;

private:
    tw::Routine waitThenHide();

    tw::RoutineHandle wait_;
};
