/*
 * Locks or opens the way into the bonus mission from the saved unlock value. Refresh, run at each
 * enable, and PlayBonusMission both ask unlocked, which reads the preferences anew, so display and
 * click follow one rule.
 */
#include "game/missions/bonus_mission_button.hpp"

#include "engine/loop/engine.hpp"
#include "game/gameflow/base/game_flow_keys.hpp"
#include "game/settings/sound_manager.hpp"

void BonusMissionButton::describe(tw::TypeBuilder<BonusMissionButton>& t) {
    t.field("button", &BonusMissionButton::button)
        .field("label", &BonusMissionButton::label)
        .field("unlockedText", &BonusMissionButton::unlockedText)
        .field("lockedText", &BonusMissionButton::lockedText)
        .field("afterLevel", &BonusMissionButton::afterLevel)
        .field("sceneName", &BonusMissionButton::sceneName)
        .field("_sceneLoader", &BonusMissionButton::_sceneLoader)
        .op("Refresh", &BonusMissionButton::Refresh)
        .op("PlayBonusMission", &BonusMissionButton::PlayBonusMission);
}

// With afterLevel 3, a saved 4 unlocks and 3 does not; a missing value counts as 1.
bool BonusMissionButton::unlocked() const { return engine().prefs().getInt(GameFlowKeys::unlockLevel, 1) > afterLevel; }

void BonusMissionButton::Refresh() {
    const bool open = unlocked();
    button->interactable = open;
    if (tw::Text* text = label.get()) text->text = open ? unlockedText : lockedText;
}

void BonusMissionButton::PlayBonusMission() {
    PlayButtonClick();
    // Checked again because this handler is also registered as an op and does not rely on the
    // button's state.
    if (!unlocked()) return;
    SceneLoader& loader = *_sceneLoader;
    loader.sceneName_s = sceneName;
    loader.gameObject().setActive(true);
}
