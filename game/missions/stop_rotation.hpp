#pragma once
// Puts the game back to normal speed (time scale 1) when it starts.
#include "engine/scene/component.hpp"

class StopRotation : public tw::Component {
    TW_COMPONENT(StopRotation, tw::Component)
protected:
    void start() override;
};
