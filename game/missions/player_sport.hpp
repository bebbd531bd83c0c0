#pragma once
// Notes a contact with an object tagged "enemy" in the log ("you Loss"); nothing else.
#include "engine/scene/component.hpp"

class player_sport : public tw::Component {
    TW_COMPONENT(player_sport, tw::Component)
protected:
    void onCollisionEnter(const tw::Collision& contact) override;
};
