/*
 * Assembles the playable level from templates and switches on the scene objects that go with it.
 * `awake` stores the HUD in `GPhud` and builds environment and content, `onEnable` shows the
 * chosen ship, and `start` then uses `GPhud` again for sky and controls. The HUD must therefore
 * have its level number before `awake` runs.
 */
#include "game/gameflow/level/levelloader.hpp"

#include <string>

#include "engine/loop/engine.hpp"
#include "game/gameflow/base/game_flow_keys.hpp"
#include "game/gameflow/level/gameplay_hud.hpp"
#include "game/util/element_at.hpp"

void levelloader::awake() {
    engine().time().setTargetFrameRate(60);
    GPhud = sceneHud(engine());
    buildLevel(GPhud->selectedLevel);
}

void levelloader::buildLevel(int level) {
    if (level % 2 != 0) {
        place(jungle);
        BirdVoices->setActive(true);
        NightBirds->setActive(false);
    } else {
        place(City);
        if (level == 4 || level == 6) rain->setActive(true);
        BirdVoices->setActive(false);
        NightBirds->setActive(true);
    }
    // Also reaches level 7, which took the jungle branch. Nothing in this class hides `rain`, so
    // dry levels rely on it starting inactive.
    if (level == 2 || level == 4 || level == 6 || level == 7) rain->setActive(true);
    // Saved numbers start at 1, so 3 picks element 2; with nothing saved, level 1 is used. The
    // content follows this preference, not the `level` argument.
    const int saved = engine().prefs().getInt(GameFlowKeys::Selected_level, 1);
    place(elementAt(levelsArray, saved - 1, "levelsArray"));
}

void levelloader::place(const tw::TemplateRef& tmpl) {
    tw::GameObject& copy = engine().instantiate(tmpl.resolve(engine().templates()));
    copy.transform().setPosition({0.0f, 0.0f, 0.0f});
    // The identity rotation, as glm takes w first.
    copy.transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void levelloader::onEnable() {
    elementAt(ships, engine().prefs().getInt(GameFlowKeys::SelectedVehicleNum), "ships")->setActive(true);
}

void levelloader::start() {
    const int level = GPhud->selectedLevel;
    engine().log().info("Selected level" + std::to_string(level));
    if (level == 1) elementAt(skybox, 0, "skybox")->callOperation("Apply");
    if (level >= 1 && level <= 10) shipControls->setActive(true);
}

void levelloader::describe(tw::TypeBuilder<levelloader>& t) {
    t.field("levelsArray", &levelloader::levelsArray)
        .field("PlayerPOs", &levelloader::PlayerPOs)
        .field("p_PosiblePositions", &levelloader::p_PosiblePositions)
        .field("playerCar", &levelloader::playerCar)
        .field("carControls", &levelloader::carControls)
        .field("shipControls", &levelloader::shipControls)
        .field("ships", &levelloader::ships)
        .field("jungle", &levelloader::jungle)
        .field("City", &levelloader::City)
        .field("skybox", &levelloader::skybox)
        .field("rain", &levelloader::rain)
        .field("BirdVoices", &levelloader::BirdVoices)
        .field("NightBirds", &levelloader::NightBirds);
}
