/*
 * Turns the entry of a "Player" collider into a level completion on the scene's HUD, which is
 * looked up afresh on each entry.
 */
#include "game/gameflow/finish_triggers.hpp"

#include "engine/loop/engine.hpp"
#include "game/gameflow/gameplay_hud.hpp"
#include "game/gameflow/levelcontroller.hpp"

void completelevel::onTriggerEnter(tw::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    gp = sceneHud(engine());
    gp->ShowLevelCompleteDialog();
    gp->controls->setActive(false);
}

void levelwinshow::describe(tw::TypeBuilder<levelwinshow>& t) { t.field("levels", &levelwinshow::levels); }
