// The coin labels: every enabled label shows a change through the data holder at once; a label
// disabled meanwhile shows the total when it is enabled again; the extension texts and the
// labels found on the object.
#include <gtest/gtest.h>

#include "game/ads/coins_updater.hpp"
#include "tests/game/ads/coin_store_fixture.hpp"

namespace tw::testing {
namespace {

class CoinLabels : public CoinStoreTest {
protected:
    /// A label object with a coin label on it, its text a child found by the label itself.
    CoinsUpdater& coinLabel(const std::string& name) {
        GameObject& object = liveScene().createObject(name);
        engine.createObject("Amount", &object).addComponent<Text>();
        return object.addComponent<CoinsUpdater>();
    }
    static std::string shown(const CoinsUpdater& label) { return label.coinsText->text; }
};

TEST_F(CoinLabels, ARewardShowsOnEveryEnabledLabelAtOnceAndOnADisabledOneWhenEnabled) {
    engine.prefs().setInt("Coins", 40);
    CoinsUpdater& menu = coinLabel("MenuCoins");
    CoinsUpdater& store = coinLabel("StoreCoins");
    CoinsUpdater& levels = coinLabel("LevelSelectionCoins");
    levels.gameObject().setActive(false);
    EXPECT_EQ(shown(menu), "40");
    Data_Container::currentRewardedAdId = 9999;
    holder.RewardedAdWatched();
    EXPECT_EQ(shown(menu), "1040");
    EXPECT_EQ(shown(store), "1040");
    EXPECT_EQ(shown(levels), "40");
    levels.gameObject().setActive(true);
    EXPECT_EQ(shown(levels), "1040");
}

TEST_F(CoinLabels, ADisabledLabelStopsListeningAndALevelRewardShowsWhenNextEnabled) {
    CoinsUpdater& label = coinLabel("Coins");
    EXPECT_EQ(holder.onCoinsUpdate.listenerCount(), 1u);
    label.setEnabled(false);
    EXPECT_EQ(holder.onCoinsUpdate.listenerCount(), 0u);
    Data_Container::AddLevelReward();  // written without the event
    holder.Coins(holder.Coins());      // the event, while the label is off
    EXPECT_EQ(shown(label), "0");
    label.setEnabled(true);
    EXPECT_EQ(shown(label), "450");
    engine.destroy(label);
    frames(1);
    EXPECT_EQ(holder.onCoinsUpdate.listenerCount(), 0u);
}

TEST_F(CoinLabels, BothTargetsGetTheTotalBetweenTheExtensionTexts) {
    engine.prefs().setInt("Coins", 7);
    GameObject& object = liveScene().createObject("Coins");
    object.setActive(false);
    Text& plain = engine.createObject("Plain", &object).addComponent<Text>();
    plain.supportRichText = false;
    Text& rich = engine.createObject("Rich", &object).addComponent<Text>();
    auto& label = object.addComponent<CoinsUpdater>();
    label.leftExtensionText = "x ";
    label.rightExtensionText = " coins";
    object.setActive(true);
    EXPECT_EQ(label.coinsText.get(), &plain);
    EXPECT_EQ(label.coinsText_TMP.get(), &rich);
    EXPECT_EQ(plain.text, "x 7 coins");
    EXPECT_EQ(rich.text, "x 7 coins");
}

TEST_F(CoinLabels, WithoutADataHolderTheLabelStillShowsTheStoredTotal) {
    engine.destroy(holder);
    frames(1);
    engine.prefs().setInt("Coins", 95);
    EXPECT_EQ(shown(coinLabel("Coins")), "95");
}

}  // namespace
}  // namespace tw::testing
