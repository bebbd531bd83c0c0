#pragma once
// A hazard placed in a level: destroys every object tagged "cutter" that enters its trigger.
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"

class collosion : public tw::Component {
    TW_COMPONENT(collosion, tw::Component)
protected:
    void onTriggerEnter(tw::Collider& other) override;
};
