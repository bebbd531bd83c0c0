#pragma once
// Finish triggers of a level. `completelevel`: each entry of an object tagged "Player" starts
// the level-complete sequence (with its 450 coins) and hides the HUD's on-screen controls,
// again on every entry. `levelwinshow` only checks the entering tag and has no effect.
#include "engine/core/ref.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"

class Gameplayhud;
class levelcontroller;

class completelevel : public tw::Component {
    TW_COMPONENT(completelevel, tw::Component)
protected:
    void onTriggerEnter(tw::Collider& other) override;

private:
    tw::Ref<Gameplayhud> gp;
};

class levelwinshow : public tw::Component {
    TW_COMPONENT(levelwinshow, tw::Component)
public:
    tw::Ref<levelcontroller> levels;

    static void describe(tw::TypeBuilder<levelwinshow>& t);
};
