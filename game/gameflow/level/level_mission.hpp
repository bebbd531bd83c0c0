#pragma once
// A mission played in a gameplay scene of its own instead of one of the ten ship levels (a
// bonus mission). The scene's HUD finds it by type and lets it speak for the level: its
// objective and time allowance in the objective dialog, its number in the analytics events,
// its own reward when it is complete, and its own record of completion in place of the ship
// levels' progress ("Selected_level", "unlockLevel" stay as they are).
#include <string>

#include "engine/scene/component.hpp"

class LevelMission : public tw::Component {
    TW_COMPONENT(LevelMission, tw::Component)
public:
    /// The objective dialog's text.
    virtual std::string objectiveText() const = 0;
    /// The time allowance in seconds, shown in the objective dialog and counted down.
    virtual int timeAllowance() const = 0;
    /// The level number the HUD reports to analytics.
    virtual int levelNumber() const = 0;
    /// Pays the mission's reward, at the start of the level-complete sequence.
    virtual void payReward() = 0;
    /// Records the completion, when the level-complete panel shows.
    virtual void recordCompletion() = 0;
};
