#include "game/gameflow/level/completelevel.hpp"

#include "engine/loop/engine.hpp"
#include "game/gameflow/level/gameplay_hud.hpp"

void completelevel::onTriggerEnter(tw::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    gp = sceneHud(engine());
    gp->ShowLevelCompleteDialog();
    gp->controls->setActive(false);
}
