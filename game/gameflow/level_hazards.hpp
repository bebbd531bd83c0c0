#pragma once
// Hazards placed in a level: `collision` (on the player vehicle) ends the run in the scene
// "GameOver" on a contact with an object tagged "danger"; `collosion` destroys every object
// tagged "cutter" that enters its trigger.
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"

class collision : public tw::Component {
    TW_COMPONENT(collision, tw::Component)
public:
    /// Ends the run: "GameOver" ← "Crashed", "Earning" ← 0, then the scene
    /// "GameOver" loads in the background and replaces the current one (no loading screen).
    void Restart();

    static void describe(tw::TypeBuilder<collision>& t) { t.op("Restart", &collision::Restart); }

protected:
    void onCollisionEnter(const tw::Collision& contact) override;

private:
    void gameOver();
};

class collosion : public tw::Component {
    TW_COMPONENT(collosion, tw::Component)
protected:
    void onTriggerEnter(tw::Collider& other) override;
};
