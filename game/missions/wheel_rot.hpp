#pragma once
// Spins a farming machine's visible wheel from the drive input its vehicle controller writes to
// "rot": every frame by "rot" × -6 degrees about its own X axis (a fixed step per frame, so it
// turns faster at higher frame rates).
#include "engine/scene/component.hpp"

class WheelRot : public tw::Component {
    TW_COMPONENT(WheelRot, tw::Component)
public:
    /// Not used.
    float rot = 0.0f;

    static void describe(tw::TypeBuilder<WheelRot>& t) { t.field("rot", &WheelRot::rot); }

protected:
    void update() override;
};
