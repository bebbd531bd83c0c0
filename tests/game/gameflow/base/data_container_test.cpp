// The coin holder: the coin total, the reward pay-out table and the reward call-backs.
#include <climits>

#include "game/ads/coin_store.hpp"
#include "game/gameflow/base/data_container.hpp"
#include "game/remote/custom_promotion_view.hpp"
#include "tests/support/shared_base_fixture.hpp"

namespace {

/// Stands in for the coin store: records the videos reported to it.
class RecordingStore : public CoinStore {
    TW_COMPONENT(RecordingStore, CoinStore)
public:
    // Reported offer numbers in call order. RewardTable compares the whole list, so a video
    // reported twice fails as surely as one reported for the wrong offer.
    std::vector<int> videos;
    // With three offers the numbers 0 to 2 are in range, which is why selector 2 reaches the store
    // in the table below and selector 3 does not.
    int offers = 3;
    void OpenWatchVideoStore() override {}
    void WatchVideoSuccess(int videoNo) override { videos.push_back(videoNo); }
    int offerCount() const override { return offers; }
};

/// Stands in for a cross-promotion view: counts the hide requests.
class CountingPromotion : public CustomPromotionView {
    TW_COMPONENT(CountingPromotion, CustomPromotionView)
public:
    int hidden = 0;
    void HideCustomPromotion() override { ++hidden; }
};

// The listener is attached in the constructor, so `raised` already counts while a test prepares
// its coins. A test that sets a starting total through the holder has to zero the counter again
// before it checks for events.
class DataContainerTest : public SharedBaseTest {
protected:
    DataContainerTest() : holder(make<Data_Container>("Data")) {
        holder.onCoinsUpdate.addListener([this] { ++raised; });
    }
    // The selector is static and outlives the fixture, so a value left behind here would be seen
    // by whichever test runs next.
    ~DataContainerTest() override { Data_Container::currentRewardedAdId = 0; }

    // The fallback of -1 tells a key that was never written from a stored total of 0.
    int coinsKey() { return engine.prefs().getInt("Coins", -1); }

    Data_Container& holder;
    int raised = 0;
};

// Four events in all: two for setting 0 twice, one for setting 40 and one for the addition of 2.
// CoinsAddition therefore has to go through the same notification as the setter.
TEST_F(DataContainerTest, CoinsReadTheKeyAndEverySetRaisesTheEventEvenForTheSameValue) {
    EXPECT_EQ(holder.Coins(), 0);
    EXPECT_EQ(Data_Container::Cash(), 0);
    holder.Coins(0);
    holder.Coins(0);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(coinsKey(), 0);
    holder.Coins(40);
    Data_Container::CoinsAddition(2);
    EXPECT_EQ(coinsKey(), 42);
    EXPECT_EQ(raised, 4);
}

enum class Store { Absent, Ready, ObjectInactive, ComponentDisabled };

struct RewardCase {
    int id;
    Store store;
    int coins;           // paid by the holder itself
    int storeCounted;    // the offer the store was told of a video for (-1: none)
};

class RewardTable : public DataContainerTest, public ::testing::WithParamInterface<RewardCase> {};

// The holder's own pay-out and the report to the store are checked separately: a selector leads to
// one of them or to neither, and in this table never to both.
TEST_P(RewardTable, PaysWhatTheSelectorSays) {
    const RewardCase c = GetParam();
    RecordingStore* store = nullptr;
    if (c.store != Store::Absent) {
        store = &make<RecordingStore>("Store");
        holder.watchVideoStore = store;
        // Either switch alone makes the store unavailable. An assigned reference is not enough for
        // a report; the object must be active and the component enabled.
        if (c.store == Store::ObjectInactive) store->gameObject().setActive(false);
        if (c.store == Store::ComponentDisabled) store->setEnabled(false);
    }
    Data_Container::currentRewardedAdId = c.id;
    holder.RewardedAdWatched();
    EXPECT_EQ(holder.Coins(), c.coins);
    // Only coins paid by the holder raise the event, once per pay-out. A video passed on to the
    // store leaves both the total and the counter at 0.
    EXPECT_EQ(raised, c.coins > 0 ? 1 : 0);
    if (store != nullptr) {
        EXPECT_EQ(store->videos, c.storeCounted >= 0 ? std::vector<int>{c.storeCounted} : std::vector<int>{});
    }
    EXPECT_EQ(Data_Container::currentRewardedAdId, c.id);  // not reset after paying
}

// 999 is paired with a ready store to show that the coin selectors are settled without involving
// it. Values that are neither a coin selector nor a valid offer number, such as -1, 5 and 1000,
// pay nothing and report nothing.
INSTANTIATE_TEST_SUITE_P(Selectors, RewardTable,
                         ::testing::Values(RewardCase{9999, Store::Absent, 1000, -1},
                                           RewardCase{999, Store::Ready, 1000, -1},
                                           RewardCase{0, Store::Absent, 0, -1},
                                           RewardCase{0, Store::ObjectInactive, 0, -1},
                                           RewardCase{0, Store::ComponentDisabled, 0, -1},
                                           RewardCase{0, Store::Ready, 0, 0},
                                           RewardCase{2, Store::Ready, 0, 2},  // the store's last offer
                                           RewardCase{2, Store::ComponentDisabled, 0, -1},
                                           RewardCase{3, Store::Ready, 0, -1},  // beyond the store's offers
                                           RewardCase{-1, Store::Ready, 0, -1},
                                           RewardCase{5, Store::Ready, 0, -1},
                                           RewardCase{1000, Store::Absent, 0, -1}));

struct DailyCase {
    int day;
    int paid;
};

class DailyRewardTable : public DataContainerTest, public ::testing::WithParamInterface<DailyCase> {};

// Days 0 and 6 are the paying edges, with -1 and 7 just outside them. The message appears at Error
// level for unpaid days as well, so the log line alone does not show that coins were added.
TEST_P(DailyRewardTable, PaysDaysZeroToSixAndLogsEveryDay) {
    verboseLogging();
    const DailyCase c = GetParam();
    Data_Container::DailyRewardCallBack(c.day, 500);
    EXPECT_EQ(holder.Coins(), c.paid);
    EXPECT_EQ(raised, c.paid > 0 ? 1 : 0);
    EXPECT_TRUE(logged(tw::LogLevel::Error, "Dialy reward call back day : " + std::to_string(c.day)));
}

INSTANTIATE_TEST_SUITE_P(Days, DailyRewardTable,
                         ::testing::Values(DailyCase{0, 500}, DailyCase{6, 500}, DailyCase{7, 0}, DailyCase{-1, 0}));

TEST_F(DataContainerTest, TimeRewardOnlyLogs) {
    verboseLogging();
    Data_Container::TimeRewardCallBack(3);
    EXPECT_TRUE(logged(tw::LogLevel::Error, "Claimed Time Reward With Index : 3"));
    EXPECT_EQ(holder.Coins(), 0);
    EXPECT_EQ(raised, 0);
}

// The second view sits on an inactive object and must still be hidden once, so the search has to
// include inactive objects.
TEST_F(DataContainerTest, CloseAllCustomPromotionsHidesEveryViewInTheLoadedScenes) {
    auto& shown = make<CountingPromotion>("IconAd");
    auto& idle = make<CountingPromotion>("NativeAd");
    idle.gameObject().setActive(false);
    holder.CloseAllCustomPromotions();
    EXPECT_EQ(shown.hidden, 1);
    EXPECT_EQ(idle.hidden, 1);
}

// The level reward is seen by coin labels when they are next enabled, and a level opened
// without the start-up services still pays it.
TEST_F(DataContainerTest, TheLevelRewardPaysWithOrWithoutAHolderAndRaisesNothing) {
    holder.Coins(50);
    // Setting 50 through the holder raised the event; clearing the counter leaves only what the
    // level reward does.
    raised = 0;
    Data_Container::AddLevelReward();
    EXPECT_EQ(holder.Coins(), 500);
    EXPECT_EQ(raised, 0);
    engine.destroy(holder.gameObject());
    // Lets the destruction take effect, so that the next reward really runs without a holder. From
    // here on the `holder` reference must not be used, which is why the total is read from the
    // preferences: 500 + 450 = 950.
    frames(1);
    Data_Container::AddLevelReward();
    EXPECT_EQ(engine.prefs().getInt("Coins", 0), 950);
}

// Every way the holder adds coins stops at the largest (and smallest) total an int holds.
struct Saturation {
    const char* name;
    int before;
    // A plain function pointer, so the lambdas in the table cannot capture anything. The holder is
    // passed in for RewardedAdWatched, which needs an instance; the other additions are static.
    void (*add)(Data_Container& holder);
    int after;
};

// Several rows sit right at the edge. LevelReward starts at INT_MAX - 449, so its 450 coins
// overshoot by one and are cut back, while BelowTheLimit starts one lower and lands exactly on
// INT_MAX with nothing cut.
const Saturation kSaturations[] = {
    {"CoinsAddition", INT_MAX - 10, [](Data_Container&) { Data_Container::CoinsAddition(1000); }, INT_MAX},
    {"CoinsAdditionOfTheLargest", 1, [](Data_Container&) { Data_Container::CoinsAddition(INT_MAX); }, INT_MAX},
    {"CoinsAdditionBelowTheSmallest", INT_MIN + 5, [](Data_Container&) { Data_Container::CoinsAddition(-10); }, INT_MIN},
    {"RewardedAd",
     INT_MAX - 999,
     [](Data_Container& holder) {
         Data_Container::currentRewardedAdId = 9999;
         holder.RewardedAdWatched();
     },
     INT_MAX},
    {"DailyReward", INT_MAX - 1, [](Data_Container&) { Data_Container::DailyRewardCallBack(0, 500); }, INT_MAX},
    {"LevelReward", INT_MAX - 449, [](Data_Container&) { Data_Container::AddLevelReward(); }, INT_MAX},
    {"BelowTheLimit", INT_MAX - 450, [](Data_Container&) { Data_Container::CoinsAddition(450); }, INT_MAX},
};

class CoinSaturation : public DataContainerTest, public ::testing::WithParamInterface<Saturation> {};

TEST_P(CoinSaturation, StopsAtTheLimit) {
    // Written straight to the key, which the holder reads for its total, so the starting value
    // does not pass through the code under test.
    engine.prefs().setInt("Coins", GetParam().before);
    GetParam().add(holder);
    EXPECT_EQ(coinsKey(), GetParam().after);
}

// The row name becomes part of the test name, so it must be unique and hold only characters that
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Additions, CoinSaturation, ::testing::ValuesIn(kSaturations),
                         [](const ::testing::TestParamInfo<Saturation>& p) { return std::string(p.param.name); });

// Unlike the level reward, this addition insists on a holder. The exception has to come before the
// key is written, otherwise the total would change although the call failed.
TEST_F(DataContainerTest, CoinsAdditionWithoutAHolderIsASetUpErrorAndPaysNothing) {
    engine.destroy(holder.gameObject());
    frames(1);
    EXPECT_THROW(Data_Container::CoinsAddition(5), tw::SceneSetupError);
    EXPECT_EQ(engine.prefs().getInt("Coins", 0), 0);
}

}  // namespace
