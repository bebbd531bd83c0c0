#include "game/gameflow/level/collision.hpp"

#include "engine/loop/engine.hpp"
#include "game/gameflow/level/gameplay_hud.hpp"
#include "game/gameflow/base/game_flow_keys.hpp"

void collision::Restart() { gameOver(); }

void collision::crash() {
    // In the gameplay scene the crash is the level's outcome: not after another one.
    if (Gameplayhud* hud = engine().findObjectOfType<Gameplayhud>(); hud != nullptr && !hud->claimCrash()) return;
    gameOver();
}

void collision::onCollisionEnter(const tw::Collision& contact) {
    if (contact.gameObject != nullptr && contact.gameObject->compareTag("danger")) crash();
}

// The new scene replaces this one (and this component with it) as soon as it is ready, so
// nothing waits on the load here.
void collision::gameOver() {
    auto& prefs = engine().prefs();
    prefs.setString(GameFlowKeys::GameOver, "Crashed");
    prefs.setInt(GameFlowKeys::Earning, 0);
    engine().loadSceneAsync("GameOver");
}
