#pragma once
// Finish trigger of a level: each entry of an object tagged "Player" starts the level-complete
// sequence (with its 450 coins) and hides the HUD's on-screen controls, again on every entry.
#include "engine/core/ref.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"

class Gameplayhud;

class completelevel : public tw::Component {
    TW_COMPONENT(completelevel, tw::Component)
protected:
    void onTriggerEnter(tw::Collider& other) override;

private:
    tw::Ref<Gameplayhud> gp;
};
