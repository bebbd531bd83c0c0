#pragma once
// Places the chosen player vehicle at the level's start point: at start it shows the HUD's
// `player[SelectedVehicleNum]` and gives it the world position and rotation of
// `playerPosition`. The other fields are kept for the scene and not used by code.
#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

class Gameplayhud;

class levelcontroller : public tw::Component {
    TW_COMPONENT(levelcontroller, tw::Component)
public:
    tw::Ref<Gameplayhud> gp;
    tw::Ref<tw::GameObject> CutScenecamera;
    tw::Ref<tw::GameObject> AfterCutScene;
    tw::Ref<tw::GameObject> lastCutScene;
    int task = 0;
    tw::Ref<tw::GameObject> RocketFireButton;
    tw::Ref<tw::GameObject> FireButton;
    tw::Ref<tw::GameObject> camera;
    tw::Ref<tw::GameObject> UI;
    /// Marks the start point.
    tw::Ref<tw::GameObject> playerPosition;
    bool flag = false;

    static void describe(tw::TypeBuilder<levelcontroller>& t);

protected:
    void start() override;

private:
    int count = 0;
};
