#pragma once
// Each frame, only while "CurrentEpisode" is 1 and an active object named "1" exists: shows
// `toolbtn` and makes kinematic the rigid body of the child of "Limos" whose index is the
// saved "Auto". No part of the game writes "CurrentEpisode", so in this game it stays idle.
#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

class distanceCheck : public tw::Component {
    TW_COMPONENT(distanceCheck, tw::Component)
public:
    tw::Ref<tw::GameObject> toolbtn;

    static void describe(tw::TypeBuilder<distanceCheck>& t) { t.field("toolbtn", &distanceCheck::toolbtn); }

protected:
    void update() override;
};
