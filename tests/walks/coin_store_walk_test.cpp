// The coin store in the real menu: the menu's store button opens it over the menu with its three
// offers; a tap without network shows the no-network panel and asks for no ad; a tap online asks
// the ad policy for a rewarded ad (MAX first), and the reward, once the network reports it,
// shows on the store's coin total and the menu's at once, and on level selection's when it opens.
#include <string>

#include "tests/support/walk_fixture.hpp"

namespace tw::testing {
namespace {

using CoinStoreWalk = Walk;

const std::string kStore = "/MenuScreens/Canvas/WatchVideoStore/StoreInnerPanel";
const std::string kOpenStore = "set-pref NameEnter int 1\nset-pref Coins int 100\nload Menu\nwait 3.5\nclick " + kMenu + "/Buttons/Store\nwait 0.3\n";

/// The rewarded-ad requests the ad policy decided on in the run.
int rewardedRequests(const nlohmann::json& dump) {
    int n = 0;
    for (const auto& d : dump["ads"]) n += d["request"] == "rewarded" ? 1 : 0;
    return n;
}

TEST_F(CoinStoreWalk, TheMenusStoreButtonOpensTheStoreWithItsOffers) {
    const auto d = runFresh(kOpenStore, "Startup");
    ASSERT_TRUE(shown(d, kStore));
    EXPECT_FALSE(shown(d, kStore + "/ErrorPanel"));
    EXPECT_FALSE(logged(d, "OpenStore: no coin store"));
    EXPECT_EQ(text(d, kStore + "/CoinTotal/Amount"), "100");
    const char* rewards[] = {"200 Coins", "750 Coins", "1500 Coins"};
    const char* totals[] = {"1", "3", "5"};
    for (int i = 0; i < 3; ++i) {
        const std::string offer = kStore + "/Offer" + std::to_string(i);
        EXPECT_EQ(text(d, offer + "/Reward"), rewards[i]);
        EXPECT_EQ(text(d, offer + "/Count"), "0");
        EXPECT_EQ(text(d, offer + "/Total"), totals[i]);
    }
}

TEST_F(CoinStoreWalk, OfflineATapShowsTheNoNetworkPanelAndAsksForNoAd) {
    auto d = runFresh(kOpenStore + "reachability off\nclick " + kStore + "/Offer1/Watch\nwait 0.3\n", "Startup");
    EXPECT_TRUE(shown(d, kStore + "/ErrorPanel"));
    EXPECT_EQ(text(d, kStore + "/ErrorPanel/Title"), "NO INTERNET CONNECTION");
    EXPECT_EQ(rewardedRequests(d), 0);
    d = runFresh(kOpenStore + "reachability off\nclick " + kStore + "/Offer1/Watch\nclick " + kStore + "/ErrorPanel/Ok\nwait 0.3\n", "Startup");
    EXPECT_FALSE(shown(d, kStore + "/ErrorPanel"));
    EXPECT_TRUE(shown(d, kStore));
}

TEST_F(CoinStoreWalk, ARewardShowsOnTheStoreAndTheMenuAtOnceAndOnLevelSelectionWhenItOpens) {
    // The reward is what the network controller reports once the rewarded ad has been watched.
    const auto d = runFresh(kOpenStore + "click " + kStore + "/Offer0/Watch\nwait 0.1\ncall @Data_Container RewardedAdWatched\nwait 0.1\n" +
                                "click " + kStore + "/Close\nclick " + kMenu + "/Buttons/Play\nwait 0.2\n",
                            "Startup");
    ASSERT_EQ(rewardedRequests(d), 1);
    for (const auto& a : d["ads"]) {
        if (a["request"] == "rewarded") {
            EXPECT_EQ(a["forceAdmob"], false);
        }
    }
    EXPECT_EQ(pref(d, "Coins"), 300);
    EXPECT_EQ(pref(d, "GetWatchVideo0"), 0);
    EXPECT_EQ(text(d, kStore + "/CoinTotal/Amount"), "300");
    EXPECT_EQ(text(d, kStore + "/Offer0/Count"), "0");
    EXPECT_EQ(text(d, kMenu + "/Buttons/CoinTotal/Amount"), "300");
    EXPECT_EQ(text(d, kLevels + "/CoinTotal/Amount"), "300");
    EXPECT_FALSE(shown(d, kStore));
}

TEST_F(CoinStoreWalk, LevelSelectionsFreeCoinsButtonOpensTheStoreOverIt) {
    const auto d = runFresh("set-pref NameEnter int 1\nload Menu\nwait 3.5\nclick " + kMenu + "/Buttons/Play\nclick " + kLevels + "/GetCoins\nwait 0.2\n",
                            "Startup");
    EXPECT_TRUE(shown(d, kLevels));
    EXPECT_TRUE(shown(d, kStore));
}

}  // namespace
}  // namespace tw::testing
