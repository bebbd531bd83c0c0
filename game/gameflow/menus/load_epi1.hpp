#pragma once
// Loads an episode scene three seconds (game time) after it is created: the scene named
// "Episode" followed by the saved "CurrentEpisode" in decimal (default 0).
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"

class LoadEpi1 : public tw::Component {
    TW_COMPONENT(LoadEpi1, tw::Component)

protected:
    void awake() override { startRoutine(loadEpisode()); }

private:
    tw::Routine loadEpisode();
};
