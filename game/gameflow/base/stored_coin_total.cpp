/*
 * Builds the label from the stored total on each refresh, reading the preferences directly, so it
 * works without a Data_Container instance.
 */
#include "game/gameflow/base/stored_coin_total.hpp"

#include "engine/loop/engine.hpp"
#include "game/gameflow/base/game_flow_keys.hpp"

void StoredCoinTotal::Refresh() {
    tw::Text* text = label.get();
    // The text found here is not kept in `label`, so the search runs again on each refresh.
    if (text == nullptr) text = gameObject().getComponentInChildren<tw::Text>(true);
    if (text == nullptr) return;
    text->text = prefix + std::to_string(engine().prefs().getInt(GameFlowKeys::Coins, 0)) + suffix;
}

void StoredCoinTotal::describe(tw::TypeBuilder<StoredCoinTotal>& t) {
    t.field("label", &StoredCoinTotal::label).field("prefix", &StoredCoinTotal::prefix).field("suffix", &StoredCoinTotal::suffix).op("Refresh", &StoredCoinTotal::Refresh);
}
