#pragma once
// The parking finish. While the vehicle's "PlayerC" collider stays inside, the vehicle's rigid
// body is held still (kinematic) and the HUD's parking ring fills by 0.2 per second of game
// time (per staying collider); once it is full the finish hides itself, the ring empties, the
// level-complete sequence starts and the level reward is paid (Data_Container::AddLevelReward).
// Any collider leaving the zone empties the ring. Hiding itself, it completes a level once;
// once the level's outcome stands (a fail) it does nothing.
#include "engine/core/ref.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"

class Gameplayhud;

class finishpoint : public tw::Component {
    TW_COMPONENT(finishpoint, tw::Component)
protected:
    void start() override;
    void onTriggerEnter(tw::Collider& other) override;
    void onTriggerStay(tw::Collider& other) override;
    void onTriggerExit(tw::Collider& other) override;

private:
    tw::Ref<Gameplayhud> gp;
};
