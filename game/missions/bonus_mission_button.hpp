#pragma once
// The main menu's way into the bonus mission. It is locked until level 3 is complete (level 4
// unlocked: "unlockLevel" above `afterLevel`): the button is not interactable and the label
// says what unlocks it. Unlocked, PlayBonusMission loads the mission's scene behind the menu's
// loading screen; the level the ship levels will open stays as saved.
#include <string>

#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/gameflow/menus/scene_loader.hpp"

class BonusMissionButton : public tw::Component {
    TW_COMPONENT(BonusMissionButton, tw::Component)
public:
    tw::Ref<tw::Button> button;
    tw::Ref<tw::Text> label;
    std::string unlockedText = "BONUS: FARM";
    std::string lockedText = "BONUS: FINISH LEVEL 3";
    /// The level whose completion unlocks the mission.
    int afterLevel = 3;
    std::string sceneName = "FarmMission";
    tw::Ref<SceneLoader> _sceneLoader;

    /// Whether the saved progress unlocks the mission.
    bool unlocked() const;
    /// Shows the button as locked or unlocked.
    void Refresh();
    /// Click; opens the mission when it is unlocked.
    void PlayBonusMission();

    static void describe(tw::TypeBuilder<BonusMissionButton>& t);

protected:
    void onEnable() override { Refresh(); }
};
