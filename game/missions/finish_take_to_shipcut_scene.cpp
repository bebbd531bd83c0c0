/*
 * Takes the ship's camera and controls away at the start and returns them in EndCutScene, which
 * needs a parent object to hide.
 */
#include "game/missions/finish_take_to_shipcut_scene.hpp"

#include "engine/core/errors.hpp"

void FinishTakeToShipcutScene::start() {
    UserControls->setActive(false);
    VehicleCamera->setActive(false);
}

void FinishTakeToShipcutScene::EndCutScene() {
    UserControls->setActive(true);
    VehicleCamera->setActive(true);
    tw::require(gameObject().parent(), "parent of the cut-scene").setActive(false);
}
