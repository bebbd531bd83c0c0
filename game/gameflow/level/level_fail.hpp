#pragma once
// Obstacle damage on the player vehicle. The first five contacts with objects tagged
// "Obstacle" use up its power; the next contact with anything at all plays the blast (effect
// 8), shows the fire and starts the HUD's level-failed sequence, once, unless the level's
// outcome already stands. Later contacts do nothing.
#include "engine/core/ref.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

class Gameplayhud;

class LevelFail : public tw::Component {
    TW_COMPONENT(LevelFail, tw::Component)
public:
    tw::Ref<Gameplayhud> GPH;
    /// The fire effect, hidden at start.
    tw::Ref<tw::GameObject> Fire;

    /// Obstacle contacts left before the next contact fails the level.
    int powerLeft() const { return power; }

    static void describe(tw::TypeBuilder<LevelFail>& t);

protected:
    void start() override;
    void onCollisionEnter(const tw::Collision& contact) override;

private:
    int power = 5;
    int i = 0;
};
