#pragma once
// A cut-scene that holds back the ship: from its start the ship's camera and the on-screen
// controls are hidden; EndCutScene (bound to the cut-scene's end) gives them back and hides the
// cut-scene rig (the parent of this component's object).
#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

class FinishTakeToShipcutScene : public tw::Component {
    TW_COMPONENT(FinishTakeToShipcutScene, tw::Component)
public:
    tw::Ref<tw::GameObject> VehicleCamera;
    tw::Ref<tw::GameObject> UserControls;
    /// Starts after the scene's other components, so that those looking for the main camera at
    /// their start (CloseCameraFade) still find the ship's before the cut-scene hides it.
    static constexpr int kAfterSceneSetUp = 100;

    /// Shows the ship's camera and controls and hides the cut-scene rig.
    void EndCutScene();

    static void describe(tw::TypeBuilder<FinishTakeToShipcutScene>& t) {
        t.field("VehicleCamera", &FinishTakeToShipcutScene::VehicleCamera)
            .field("UserControls", &FinishTakeToShipcutScene::UserControls)
            .op("EndCutScene", &FinishTakeToShipcutScene::EndCutScene)
            .order(kAfterSceneSetUp);
    }

protected:
    void start() override;
};
