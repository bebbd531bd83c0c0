#pragma once
// Notes the entry of a collider tagged "Player" into its trigger in the log; nothing else.
#include "engine/scene/component.hpp"

class HulllStart : public tw::Component {
    TW_COMPONENT(HulllStart, tw::Component)
protected:
    void onTriggerEnter(tw::Collider& other) override;
};
