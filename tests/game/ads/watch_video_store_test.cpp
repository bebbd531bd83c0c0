// The coin store: offers counted per video and paid when due, the stored counts, the error
// panel without network, payments while the panel is closed but not while the store is off,
// and the button that opens the store from any screen.
#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "game/ads/watch_video_store_button_click.hpp"
#include "tests/game/ads/coin_store_fixture.hpp"

namespace tw::testing {
namespace {

using StoreTest = CoinStoreTest;

TEST_F(StoreTest, StartShowsEachOffersCountRequirementAndRewardAndRecordsTheStore) {
    engine.prefs().setInt("GetWatchVideo1", 2);
    makeStore({{1, 200}, {3, 750}, {5, 1500}});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(countShown(i), i == 1 ? "2" : "0") << "offer " << i;
    EXPECT_EQ(store->TotalWatchVideoText[2]->text, "5");
    EXPECT_EQ(store->rewardTextWatchVideo[1]->text, "750 Coins");
    EXPECT_EQ(holder.watchVideoStore.get(), store);
}

TEST_F(StoreTest, AnOfferOfThreeVideosPaysOnTheThirdAndStartsAgainAtZero) {
    makeStore({{1, 200}, {3, 150}, {5, 1500}});
    int raised = 0;
    holder.onCoinsUpdate.addListener([&] { ++raised; });
    for (int video = 1; video <= 3; ++video) {
        store->WatchVideoBtnClicked(1);
        EXPECT_EQ(Data_Container::currentRewardedAdId, 1);
        rewardArrives();
        if (video < 3) {
            EXPECT_EQ(countShown(1), std::to_string(video));
            EXPECT_EQ(coins(), 0);
        }
    }
    EXPECT_EQ(coins(), 150);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(countShown(1), "0");
    EXPECT_EQ(WatchVideoStore::GetWatchedVideo(1), 0);
    EXPECT_EQ(policy.rewarded, (std::vector<bool>{false, false, false}));  // MAX first, each time
    EXPECT_EQ(countShown(0), "0");
    EXPECT_EQ(countShown(2), "0");
}

struct StoredCount {
    const char* name;
    int stored;
    int coinsPaid;
    int countAfter;
};

class StoredCounts : public CoinStoreTest, public ::testing::WithParamInterface<StoredCount> {};

// Offer 0 asks for 3 videos and pays 150. A count kept from an earlier run goes on from where
// it was; one above the requirement (the designer lowered it) pays at the next video.
TEST_P(StoredCounts, TheNextVideoGoesOnFromTheStoredCount) {
    engine.prefs().setInt("GetWatchVideo0", GetParam().stored);
    makeStore({{3, 150}});
    store->WatchVideoSuccess(0);
    EXPECT_EQ(coins(), GetParam().coinsPaid);
    EXPECT_EQ(WatchVideoStore::GetWatchedVideo(0), GetParam().countAfter);
    EXPECT_EQ(countShown(0), std::to_string(GetParam().countAfter));
}

INSTANTIATE_TEST_SUITE_P(Rows, StoredCounts,
                         ::testing::Values(StoredCount{"None", 0, 0, 1}, StoredCount{"OneShort", 2, 150, 0},
                                           StoredCount{"AboveTheRequirement", 7, 150, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(StoreTest, WithoutNetworkTheButtonShowsTheErrorPanelAndAsksForNoAd) {
    makeStore({{1, 200}, {3, 750}});
    Data_Container::currentRewardedAdId = 9999;
    reachability->force(NetworkReachability::NotReachable);
    store->WatchVideoBtnClicked(1);
    EXPECT_TRUE(errorPanel->activeSelf());
    EXPECT_TRUE(policy.rewarded.empty());
    EXPECT_EQ(Data_Container::currentRewardedAdId, 9999);
    store->ShowRewardedAd(1);  // the request itself checks too
    EXPECT_TRUE(policy.rewarded.empty());
    EXPECT_EQ(Data_Container::currentRewardedAdId, 9999);
}

TEST_F(StoreTest, AClosedPanelStillCountsButAStoreSwitchedOffDoesNot) {
    makeStore({{2, 300}});
    store->OpenWatchVideoStore();
    EXPECT_TRUE(panel->activeSelf());
    store->WatchVideoBtnClicked(0);
    store->BackButtonClick();
    EXPECT_FALSE(panel->activeSelf());
    rewardArrives();
    EXPECT_EQ(WatchVideoStore::GetWatchedVideo(0), 1);
    store->setEnabled(false);
    rewardArrives();
    EXPECT_EQ(WatchVideoStore::GetWatchedVideo(0), 1);
    EXPECT_EQ(coins(), 0);
}

TEST_F(StoreTest, AVideoForAnOfferTheStoreDoesNotHaveIsASetUpErrorAndChangesNothing) {
    makeStore({{2, 300}});
    EXPECT_THROW(store->WatchVideoSuccess(1), SceneSetupError);
    EXPECT_EQ(engine.prefs().getInt("GetWatchVideo1", -1), -1);
    Data_Container::currentRewardedAdId = 1;  // the dispatch leaves it alone
    rewardArrives();
    EXPECT_EQ(WatchVideoStore::GetWatchedVideo(0), 0);
}

TEST_F(StoreTest, TheStoreButtonOpensThePanelWhenAStoreExists) {
    auto& button = make<Button>("StoreButton");
    button.gameObject().addComponent<WatchVideoStoreButtonClick>();
    button.onPointerClick();  // no store yet: nothing happens
    makeStore({{1, 200}});
    button.onPointerClick();
    EXPECT_TRUE(panel->activeSelf());
}

}  // namespace
}  // namespace tw::testing
