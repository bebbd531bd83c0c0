/*
 * Turns contact with a "danger" object into a game-over scene change, and removes "cutter" objects
 * as they enter a trigger.
 */
#include "game/gameflow/level_hazards.hpp"

#include "engine/loop/engine.hpp"

void collision::Restart() { startRoutine(gameOver()); }

void collision::onCollisionEnter(const tw::Collision& contact) {
    if (contact.gameObject != nullptr && contact.gameObject->compareTag("danger")) Restart();
}

tw::Routine collision::gameOver() {
    auto& prefs = engine().prefs();
    // Both values are stored before the load begins, so the next scene finds them in place.
    prefs.setString("GameOver", "Crashed");
    prefs.setInt("Earning", 0);
    auto load = engine().loadSceneAsync("GameOver");
    co_await tw::wait::until([load] { return load->isDone() || load->failed(); });
}

void collosion::onTriggerEnter(tw::Collider& other) {
    if (other.gameObject().compareTag("cutter")) engine().destroy(other.gameObject());
}
