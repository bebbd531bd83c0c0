#pragma once
// A hazard on the player vehicle: a contact with an object tagged "danger" ends the run in the
// scene "GameOver", unless the level's outcome already stands (the HUD's, when the scene has
// one); the crash is then the outcome.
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
    void crash();
    void gameOver();
};
