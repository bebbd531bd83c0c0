#pragma once
// On the walking character (an object with a collider): shows a ride button while the character
// stands inside a riding point, a trigger volume. A point tagged "ridingPointTractor" shows
// `Ridingbutton` (a machine), one tagged "ridingPoint" `RidingbuttonThreasure`; leaving the
// point hides the button again. Standing in two overlapping points of both tags shows both.
#include "engine/core/ref.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/button.hpp"

class DriverRidingHandler : public tw::Component {
    TW_COMPONENT(DriverRidingHandler, tw::Component)
public:
    /// The ride button of the machine riding points (tag "ridingPointTractor").
    tw::Ref<tw::Button> Ridingbutton;
    /// Not read.
    tw::Ref<tw::Button> UnRidingbutton;
    /// The ride button of the other riding points (tag "ridingPoint").
    tw::Ref<tw::Button> RidingbuttonThreasure;
    /// Not read.
    tw::Ref<tw::Button> UnRidingbuttonThreasure;

    static constexpr const char* ridingPointTag = "ridingPoint";
    static constexpr const char* machinePointTag = "ridingPointTractor";

    static void describe(tw::TypeBuilder<DriverRidingHandler>& t);

protected:
    void start() override;
    void onTriggerEnter(tw::Collider& other) override { show(other, true); }
    void onTriggerExit(tw::Collider& other) override { show(other, false); }

private:
    void show(const tw::Collider& point, bool on);

    int LevelNumber = 0;
};
