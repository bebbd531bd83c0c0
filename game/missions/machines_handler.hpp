#pragma once
// A machine's joint zone (a trigger): shows the joint button while a vehicle tagged "CAR" is
// inside it, and hides it when the vehicle leaves.
#include "engine/core/ref.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"

class MachinesHandler : public tw::Component {
    TW_COMPONENT(MachinesHandler, tw::Component)
public:
    /// Not used.
    bool isAnimating = true;
    tw::Ref<tw::Button> JointButton;
    /// Not used.
    tw::Ref<tw::Slider> Healthbar;

    static void describe(tw::TypeBuilder<MachinesHandler>& t) {
        t.field("isAnimating", &MachinesHandler::isAnimating)
            .field("JointButton", &MachinesHandler::JointButton)
            .field("Healthbar", &MachinesHandler::Healthbar);
    }

protected:
    void onTriggerEnter(tw::Collider& other) override {
        if (other.gameObject().compareTag("CAR")) JointButton->gameObject().setActive(true);
    }
    void onTriggerExit(tw::Collider& other) override {
        if (other.gameObject().compareTag("CAR")) JointButton->gameObject().setActive(false);
    }
};
