/*
 * Activates the vehicle chosen in the preferences and moves it to the start marker when the
 * component starts. The vehicle comes from the `player` list of the HUD that `sceneHud` returns,
 * so the saved vehicle number must be a valid index there.
 */
#include "game/gameflow/level/levelcontroller.hpp"

#include "engine/loop/engine.hpp"
#include "game/gameflow/base/game_flow_keys.hpp"
#include "game/gameflow/level/gameplay_hud.hpp"
#include "game/gameflow/level/levelloader.hpp"
#include "game/util/element_at.hpp"

void levelcontroller::start() {
    count = engine().prefs().getInt(GameFlowKeys::Count);
    // Replaces whatever `gp` held from the scene file, and has to come before the list is read.
    gp = sceneHud(engine());
    tw::GameObject& vehicle = *elementAt(gp->player, engine().prefs().getInt(GameFlowKeys::SelectedVehicleNum), "player");
    vehicle.setActive(true);
    // Position and rotation are taken over; the marker's scale is not.
    const tw::Transform& start = playerPosition->transform();
    vehicle.transform().setPosition(start.position());
    vehicle.transform().setRotation(start.rotation());
}

void levelcontroller::describe(tw::TypeBuilder<levelcontroller>& t) {
    t.field("gp", &levelcontroller::gp)
        .field("CutScenecamera", &levelcontroller::CutScenecamera)
        .field("AfterCutScene", &levelcontroller::AfterCutScene)
        .field("lastCutScene", &levelcontroller::lastCutScene)
        .field("task", &levelcontroller::task)
        .field("RocketFireButton", &levelcontroller::RocketFireButton)
        .field("FireButton", &levelcontroller::FireButton)
        .field("camera", &levelcontroller::camera)
        .field("UI", &levelcontroller::UI)
        .field("playerPosition", &levelcontroller::playerPosition)
        .field("flag", &levelcontroller::flag);
}
