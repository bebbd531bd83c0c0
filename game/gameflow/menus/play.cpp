/*
 * Handles the main menu's buttons and the step from level selection to vehicle selection.
 * levelCheck copies the stored progress into `playerPrefUnlockValue` and enables buttons from it;
 * PlayLevel later tests a choice against that copy, so levelCheck has to run before a level is
 * chosen. The chosen level travels on through the preferences, and the scene change is left to the
 * scene loader object. Store and ad objects are looked up when needed, and their absence is logged
 * and otherwise ignored.
 */
#include "game/gameflow/menus/play.hpp"

#include "engine/platform/link_opener.hpp"
#include "engine/ui/button.hpp"
#include "game/ads/ad_policy.hpp"
#include "game/ads/coin_store.hpp"
#include "game/gameflow/base/constant.hpp"
#include "game/gameflow/base/game_flow_keys.hpp"
#include "game/gameflow/base/service_lookup.hpp"
#include "game/settings/sound_manager.hpp"

namespace {
constexpr int kMenuFrameRate = 60;

// Requires the service, so callers can use the reference without a null check.
tw::LinkOpener& links(tw::Engine& engine) { return tw::require(engine.service<tw::LinkOpener>(), "LinkOpener service"); }
}  // namespace

// Returns the remembered object while the reference still yields one, and otherwise searches the
// scenes again. The result is null when there is no engine or no `play` is found, so callers must
// check it.
play* play::Instance() {
    if (play* p = instance_.get()) return p;
    if (const tw::Engine* engine = tw::Engine::currentOrNull()) instance_ = engine->findObjectOfType<play>();
    return instance_.get();
}

void play::awake() {
    // The time scale belongs to the engine, not the scene; setting it here keeps a paused or
    // slowed value from carrying over into the menu.
    engine().time().setTimeScale(1.0);
    engine().time().setTargetFrameRate(kMenuFrameRate);
}

void play::OpenPolicy() { PolicyPanel->setActive(true); }

void play::OpenStore() {
    CoinStore* store = liveService<CoinStore>(engine());
    if (store == nullptr) {
        engine().log().info("OpenStore: no coin store in the loaded scenes");
        return;
    }
    store->OpenWatchVideoStore();
}

void play::OnRateUsMarket() {
    PlayButtonClick();
    links(engine()).openStorePage(Constant::Package_Name);
}

void play::playButton() {
    PlayButtonClick();
    main_menu_screen->setActive(false);
    level_selection->setActive(true);
    inLevelSelection = true;
    engine().time().setTimeScale(1.0);
    // Refreshes the copy of the progress that PlayLevel relies on.
    levelCheck();
}

void play::level_selection_initaliztion() {
    engine().time().setTimeScale(1.0);
    levelCheck();
}

// Enables the buttons of the unlocked levels; it never disables one, so the rest keep the state
// they already have.
void play::levelCheck() {
    playerPrefUnlockValue = engine().prefs().getInt(GameFlowKeys::unlockLevel, 1);
    engine().log().info("LevelUnlo0ck" + std::to_string(playerPrefUnlockValue));
    // Level n sits at index n - 1: a stored 3 enables indices 0 to 2. The size test stops the loop
    // when the stored value exceeds the number of buttons.
    for (int i = 0; i < playerPrefUnlockValue && i < static_cast<int>(level.size()); ++i) {
        tw::GameObject& button = *level[static_cast<std::size_t>(i)];
        tw::require(button.getComponent<tw::Button>(), "Button on " + button.path()).interactable = true;
    }
}

void play::PlayLevel(int levelNumber) {
    PlayButtonClick();
    // The highest unlocked level passes: with 3 unlocked, 3 goes on and 4 returns with nothing
    // stored.
    if (playerPrefUnlockValue < levelNumber) return;
    engine().prefs().setInt(GameFlowKeys::Selected_level, levelNumber);
    // The scene name and the selected level are both set before the loader is activated, so
    // whatever activation starts already sees them.
    _sceneLoader->sceneName_s = "VehicleSelect";
    _sceneLoader->gameObject().setActive(true);
}

void play::backButton() {
    PlayButtonClick();
    main_menu_screen->setActive(true);
    level_selection->setActive(false);
    // The policy panel is closed too, so this one handler leads back from either screen.
    PolicyPanel->setActive(false);
    inLevelSelection = false;
}

void play::MoreAppsClick() {
    PlayButtonClick();
    const AdPolicy* policy = liveService<AdPolicy>(engine());
    if (policy == nullptr) {
        engine().log().info("MoreAppsClick: no ad policy in the loaded scenes");
        return;
    }
    // The developer page opens only when the ad policy allows it.
    if (policy->showCustomNativeAds()) links(engine()).openDeveloperPage();
}

void play::BackButton_lvlslction() {
    PlayButtonClick();
    level_selection->setActive(false);
    inLevelSelection = false;
}

void play::lvlmodebtn() {
    PlayButtonClick();
    level_selection->setActive(true);
}

void play::VSMode_btn() { PlayButtonClick(); }

void play::CompEnedialogbackbtn() { PlayButtonClick(); }

void play::Yes() { engine().quit(); }

// Makes the handlers available by name through the type builder; a new button handler needs its
// own `op` entry here.
void play::describe(tw::TypeBuilder<play>& t) {
    t.field("PlayButton", &play::PlayButton)
        .field("RateUSDialog", &play::RateUSDialog)
        .field("main_menu_screen", &play::main_menu_screen)
        .field("level_selection", &play::level_selection)
        .field("level", &play::level)
        .field("playerPrefUnlockValue", &play::playerPrefUnlockValue)
        .field("inLevelSelection", &play::inLevelSelection)
        .field("enableHints_loadingScreen", &play::enableHints_loadingScreen)
        .field("PolicyPanel", &play::PolicyPanel)
        .field("_sceneLoader", &play::_sceneLoader)
        .op("OpenPolicy", &play::OpenPolicy)
        .op("OpenStore", &play::OpenStore)
        .op("OnRateUsMarket", &play::OnRateUsMarket)
        .op("playButton", &play::playButton)
        .op("level_selection_initaliztion", &play::level_selection_initaliztion)
        .op("levelCheck", &play::levelCheck)
        .op("PlayLevel", &play::PlayLevel)
        .op("backButton", &play::backButton)
        .op("MoreAppsClick", &play::MoreAppsClick)
        .op("BackButton_lvlslction", &play::BackButton_lvlslction)
        .op("lvlmodebtn", &play::lvlmodebtn)
        .op("VSMode_btn", &play::VSMode_btn)
        .op("CompEnedialogbackbtn", &play::CompEnedialogbackbtn)
        .op("Yes", &play::Yes);
}
