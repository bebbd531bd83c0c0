/*
 * Supplies the reward text, the payout and the completion count of the bonus mission. The label
 * and the payout both take their amount from rewardCoins, so they agree unless it changes after
 * awake, which writes the label once.
 */
#include "game/missions/bonus_mission.hpp"

#include "engine/loop/engine.hpp"
#include "game/gameflow/base/data_container.hpp"
#include "game/gameflow/base/game_flow_keys.hpp"

void BonusMission::describe(tw::TypeBuilder<BonusMission>& t) {
    t.field("objective", &BonusMission::objective)
        .field("allowance", &BonusMission::allowance)
        .field("number", &BonusMission::number)
        .field("rewardCoins", &BonusMission::rewardCoins)
        .field("rewardLabel", &BonusMission::rewardLabel);
}

void BonusMission::awake() {
    if (tw::Text* label = rewardLabel.get()) label->text = "+" + std::to_string(rewardCoins) + " COINS";
}

void BonusMission::payReward() { Data_Container::CoinsAddition(rewardCoins); }

void BonusMission::recordCompletion() {
    tw::Preferences& prefs = engine().prefs();
    // Counts completions rather than setting a flag: a stored 2 becomes 3, so replays add up.
    prefs.setInt(GameFlowKeys::BonusMissionComplete, prefs.getInt(GameFlowKeys::BonusMissionComplete) + 1);
}
