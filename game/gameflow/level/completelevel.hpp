#pragma once
// Finish trigger of a level: the entry of an object tagged "Player" starts the level-complete
// sequence (with its 450 coins) and hides the HUD's on-screen controls, unless the level's
// outcome already stands (an earlier entry, a fail): then it does nothing.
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
