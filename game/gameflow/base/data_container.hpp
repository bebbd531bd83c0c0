#pragma once
// The single holder of the coin total (key "Coins") and the pay-out of level rewards, rewarded
// ads and reward call-backs: nothing else writes the key. Coin displays listen to
// `onCoinsUpdate`, raised after every change made here except the level reward.
#include <string>

#include "engine/core/ref.hpp"
#include "game/ads/coin_store.hpp"
#include "game/gameflow/base/singleton.hpp"
#include "game/util/game_event.hpp"

class Data_Container : public Singleton<Data_Container> {
    TW_COMPONENT(Data_Container, Singleton<Data_Container>)
public:
    /// Raised after the coin total changes through this class (even to the same value).
    GameEvent onCoinsUpdate;
    /// The rewarded-video store, set by the store when it starts; empty otherwise.
    tw::Ref<CoinStore> watchVideoStore;

    /// Which reward the next completed rewarded ad pays: 9999 or 999 a fixed 1000 coins, the
    /// number of one of the recorded store's offers (0, 1, ...) a video towards that offer,
    /// anything else nothing. Written by whoever asks for a rewarded ad; never reset.
    static inline int currentRewardedAdId = 0;

    /// The coin total, key "Coins" (default 0).
    int Coins() const;
    /// Writes the coin total and raises onCoinsUpdate.
    void Coins(int value);
    /// Key "Cash" (default 0).
    static int Cash();
    static void Cash(int value);

    /// Adds `coins` to "Coins" and raises the instance's onCoinsUpdate; the instance must exist.
    /// Every addition here stops at the largest (and smallest) total an int holds.
    static void CoinsAddition(int coins);
    /// The coins a completed level pays.
    static constexpr int LevelReward = 450;
    /// Adds LevelReward to "Coins" (stopping at the largest total too). It raises no
    /// onCoinsUpdate (coin displays show the new total when they are next enabled) and needs no
    /// instance, so a level opened on its own pays too.
    static void AddLevelReward();
    /// Pays the reward selected by currentRewardedAdId; an offer's video counts only while the
    /// recorded store component is active and enabled.
    void RewardedAdWatched();
    /// Logs the day (error level, through the logging switch); days 0 to 6 add `reward` coins
    /// and raise onCoinsUpdate, other days pay nothing. The instance must exist to pay.
    static void DailyRewardCallBack(int day, int reward);
    /// Logs the index (error level, through the logging switch); pays nothing.
    static void TimeRewardCallBack(int index);
    /// Entry points for achievement services; they do nothing.
    static void OnAchievementCallBack(const std::string& achievementId);
    static void AchievementAddProgress(const std::string& id, int countProgress);
    /// Hides every cross-promotion view (CustomPromotionView) in the loaded scenes.
    void CloseAllCustomPromotions();

    static void describe(tw::TypeBuilder<Data_Container>& t);

private:
    // The static entry points as operations, for buttons and services that bind by name.
    void coinsAdditionOp(int coins) { CoinsAddition(coins); }
    void dailyRewardOp(int day, int reward) { DailyRewardCallBack(day, reward); }
    void timeRewardOp(int index) { TimeRewardCallBack(index); }
    void achievementOp(const std::string& id) { OnAchievementCallBack(id); }
    void achievementProgressOp(const std::string& id, int count) { AchievementAddProgress(id, count); }
};
