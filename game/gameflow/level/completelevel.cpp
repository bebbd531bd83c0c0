/*
 * Turns the player's arrival at the finish into one call on the HUD, which claims the outcome,
 * pays and shows the panel later.
 */
#include "game/gameflow/level/completelevel.hpp"

#include "engine/loop/engine.hpp"
#include "game/gameflow/level/gameplay_hud.hpp"

void completelevel::onTriggerEnter(tw::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    gp = sceneHud(engine());
    if (gp->levelOver()) return;  // the first outcome stands
    gp->ShowLevelCompleteDialog();
    gp->controls->setActive(false);
    // The finish view is optional, so an unset reference is skipped.
    if (tw::GameObject* view = finishView.get()) view->setActive(true);
}
