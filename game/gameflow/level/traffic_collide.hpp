#pragma once
// On a traffic vehicle: each time an object tagged "Player" enters its trigger, the HUD's
// level-failed sequence starts (again on every entry).
#include "engine/core/ref.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"

class Gameplayhud;

class trafficCollide : public tw::Component {
    TW_COMPONENT(trafficCollide, tw::Component)
protected:
    void start() override;
    void onTriggerEnter(tw::Collider& other) override;

private:
    tw::Ref<Gameplayhud> gp;
};
