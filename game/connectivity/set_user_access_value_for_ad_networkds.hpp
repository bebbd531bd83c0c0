#pragma once
// The first-launch consent panel of the start-up scene. On the very first launch the game
// stands still (time scale 0) behind `consentPanelToEnable` until the player answers yes or
// no; the answer is stored ("IsConsentSetted" 1, "ConsentValue" 1 or 0) and only then does
// `sceneLoader` move on to the next scene. Later launches skip the panel. Either way the hand-
// over (the panel hidden, the loader started) goes through the main-loop queue, between frames.
// The first answer counts: a second tap before the panel has gone is ignored.
// The screen never dims while the game runs.
#include "engine/core/ref.hpp"
#include "engine/scene/game_object.hpp"
#include "game/gameflow/base/singleton.hpp"
#include "game/gameflow/menus/scene_loader.hpp"

class SetUserAccessValueForAdNetworkds : public Singleton<SetUserAccessValueForAdNetworkds> {
    TW_COMPONENT(SetUserAccessValueForAdNetworkds, Singleton<SetUserAccessValueForAdNetworkds>)
public:
    /// The consent panel (its texts and the two buttons are the scene's).
    tw::Ref<tw::GameObject> consentPanelToEnable;
    /// The loader that moves on to the next scene once consent is settled.
    tw::Ref<SceneLoader> sceneLoader;

    /// The yes button: time scale 1, the answer 1 stored, then the hand-over.
    void SetConsentToYes();
    /// The no button: time scale 1, the answer 0 stored, then the hand-over.
    void SetConsentToNo();

    static void describe(tw::TypeBuilder<SetUserAccessValueForAdNetworkds>& t);

protected:
    /// Shows the panel over a frozen game on the first launch; hands over at once otherwise.
    void awake() override;
    /// Time scale 1.
    void onDisable() override;

private:
    void answer(int value);
    /// Queues the hand-over on the main loop: hide the panel, start the loader.
    void PostUserAction();

    bool answered_ = false;
};
