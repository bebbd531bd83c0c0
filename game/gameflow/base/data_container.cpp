#include "game/gameflow/base/data_container.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "game/gameflow/base/game_flow_keys.hpp"
#include "game/remote/custom_promotion_view.hpp"
#include "game/util/debug_log_extensions.hpp"

namespace {
constexpr const char* kCoins = GameFlowKeys::Coins;
constexpr const char* kCash = GameFlowKeys::Cash;
constexpr int kFixedRewardCoins = 1000;

tw::Preferences& prefs() { return tw::Engine::current().prefs(); }

Data_Container& requireInstance() { return tw::require(Data_Container::Instance(), "Data_Container instance"); }

/// Adds to the stored total, which stays within what an int holds.
void addToStoredCoins(int coins) {
    const std::int64_t total = static_cast<std::int64_t>(prefs().getInt(kCoins, 0)) + coins;
    prefs().setInt(kCoins, static_cast<int>(std::clamp<std::int64_t>(total, INT_MIN, INT_MAX)));
}

/// Adds to the stored total and tells the listeners of `holder`.
void addCoins(Data_Container& holder, int coins) {
    addToStoredCoins(coins);
    holder.onCoinsUpdate.raise();
}
}  // namespace

int Data_Container::Coins() const { return prefs().getInt(kCoins, 0); }

void Data_Container::Coins(int value) {
    prefs().setInt(kCoins, value);
    onCoinsUpdate.raise();
}

int Data_Container::Cash() { return prefs().getInt(kCash, 0); }

void Data_Container::Cash(int value) { prefs().setInt(kCash, value); }

void Data_Container::CoinsAddition(int coins) { addCoins(requireInstance(), coins); }

void Data_Container::AddLevelReward() { addToStoredCoins(LevelReward); }

void Data_Container::RewardedAdWatched() {
    switch (currentRewardedAdId) {
        case 9999:
        case 999: addCoins(*this, kFixedRewardCoins); break;
        default: {
            // Any other selector that names one of the recorded store's offers counts towards
            // that offer, so every offer on the store's screen can be earned, not only offer 0.
            CoinStore* store = watchVideoStore.get();
            const int offer = currentRewardedAdId;
            if (store != nullptr && store->isActiveAndEnabled() && offer >= 0 && offer < store->offerCount()) store->WatchVideoSuccess(offer);
            break;
        }
    }
}

void Data_Container::DailyRewardCallBack(int day, int reward) {
    DebugLogExtensions::LogError("Dialy reward call back day : " + std::to_string(day), false);
    if (day >= 0 && day <= 6) addCoins(requireInstance(), reward);
}

void Data_Container::TimeRewardCallBack(int index) {
    DebugLogExtensions::LogError("Claimed Time Reward With Index : " + std::to_string(index), false);
}

void Data_Container::OnAchievementCallBack(const std::string&) {}

void Data_Container::AchievementAddProgress(const std::string&, int) {}

void Data_Container::CloseAllCustomPromotions() {
    // Every view, on active objects or not: a hidden panel's icons stay hidden when it shows.
    std::vector<CustomPromotionView*> views;
    engine().forEachObject([&](tw::GameObject& o) {
        for (const auto& c : o.components())
            if (!c->destroyed() && c->type().isA(CustomPromotionView::staticType()))
                views.push_back(static_cast<CustomPromotionView*>(c.get()));
    });
    for (CustomPromotionView* view : views) view->HideCustomPromotion();
}

void Data_Container::describe(tw::TypeBuilder<Data_Container>& t) {
    t.op("RewardedAdWatched", &Data_Container::RewardedAdWatched)
        .op("CloseAllCustomPromotions", &Data_Container::CloseAllCustomPromotions)
        .op("CoinsAddition", &Data_Container::coinsAdditionOp)
        .op("DailyRewardCallBack", &Data_Container::dailyRewardOp)
        .op("TimeRewardCallBack", &Data_Container::timeRewardOp)
        .op("OnAchievementCallBack", &Data_Container::achievementOp)
        .op("AchievementAddProgress", &Data_Container::achievementProgressOp);
}
