#pragma once
// The main-menu controller, one per menu scene: the menu and level-selection panels, the
// privacy-policy panel, rate, more games, the coin store and quitting. Level buttons up to the
// saved unlock value ("unlockLevel", default 1) are made usable by levelCheck; choosing a
// usable level saves it as "Selected_level" and shows the loading screen, which loads
// "VehicleSelect". Handlers marked "click" first play the button click (sound 0).
#include <vector>

#include "engine/scene/game_object.hpp"
#include "game/gameflow/menus/scene_loader.hpp"

class play : public tw::Component {
    TW_COMPONENT(play, tw::Component)
public:
    /// Set by the scene designer; not used by code.
    tw::Ref<tw::GameObject> PlayButton;
    tw::Ref<tw::GameObject> RateUSDialog;
    /// The main-menu panel and the level-selection panel.
    tw::Ref<tw::GameObject> main_menu_screen;
    tw::Ref<tw::GameObject> level_selection;
    /// The level buttons in level order (element i is level i + 1), each with a Button.
    std::vector<tw::Ref<tw::GameObject>> level;
    /// The saved unlock value as levelCheck last read it; 0 until then.
    int playerPrefUnlockValue = 0;
    /// Set while level selection was opened with playButton; nothing reads it.
    bool inLevelSelection = false;
    /// Set by the scene designer; not used by code.
    bool enableHints_loadingScreen = false;
    tw::Ref<tw::GameObject> PolicyPanel;
    /// The menu's loading screen (its object starts hidden).
    tw::Ref<SceneLoader> _sceneLoader;

    /// The registered menu controller, or the first one in the loaded scenes; null when none.
    static play* Instance();

    /// Shows the privacy-policy panel.
    void OpenPolicy();
    /// Opens the rewarded-video coin store when one is in the loaded scenes.
    void OpenStore();
    /// Click; opens this app's page in the store.
    void OnRateUsMarket();
    /// Click; from the main menu to level selection, then levelCheck.
    void playButton();
    /// Time scale 1, then levelCheck.
    void level_selection_initaliztion();
    /// Reads the unlock value and makes the buttons of levels 1 to it usable.
    void levelCheck();
    /// Click; for an unlocked level: saves it and loads "VehicleSelect" behind the loader.
    void PlayLevel(int levelNumber);
    /// Click; back to the main menu from level selection or the policy panel.
    void backButton();
    /// Click; opens the studio's page in the store while the ad policy allows promotions.
    void MoreAppsClick();
    /// Click; hides level selection.
    void BackButton_lvlslction();
    /// Click; shows level selection without levelCheck.
    void lvlmodebtn();
    /// Click only.
    void VSMode_btn();
    /// Click only.
    void CompEnedialogbackbtn();
    /// Quits the game (the exit dialog's confirm button).
    void Yes();

    static void describe(tw::TypeBuilder<play>& t);

protected:
    /// Time scale 1 and 60 frames per second.
    void awake() override;

private:
    static inline tw::Ref<play> instance_;
};
