#pragma once
// The bonus mission a gameplay scene of its own plays (the farm), reached from the main menu
// once level 3 is complete. It speaks for the level to the scene's HUD (see LevelMission): the
// objective dialog shows `objective` and `allowance`, analytics hear of level `number`, the
// completion pays `rewardCoins` through Data_Container and counts the completion under
// "BonusMissionComplete"; the ship levels' progress is left as it is. The complete panel's
// reward label (`rewardLabel`, optional) tells the coins.
#include <string>

#include "engine/core/ref.hpp"
#include "engine/ui/text.hpp"
#include "game/gameflow/level/level_mission.hpp"

class BonusMission : public LevelMission {
    TW_COMPONENT(BonusMission, LevelMission)
public:
    std::string objective;
    /// Seconds.
    int allowance = 420;
    int number = 11;
    int rewardCoins = 600;
    tw::Ref<tw::Text> rewardLabel;

    std::string objectiveText() const override { return objective; }
    int timeAllowance() const override { return allowance; }
    int levelNumber() const override { return number; }
    void payReward() override;
    void recordCompletion() override;

    static void describe(tw::TypeBuilder<BonusMission>& t);

protected:
    void awake() override;
};
