#pragma once
// The coin store in a live scene: the data holder, a reachability the test switches, a stand-in
// ad policy that records the rewarded ads asked of it, and a store with three offers whose
// labels are objects of their own.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/reachability.hpp"
#include "engine/ui/text.hpp"
#include "game/ads/ad_policy.hpp"
#include "game/ads/watch_video_store.hpp"
#include "game/gameflow/base/data_container.hpp"
#include "game/util/internet_available.hpp"
#include "tests/support/shared_base_fixture.hpp"

namespace tw::testing {

class RewardedRecordingPolicy;
using RewardedRecordingPolicyBase = Singleton<RewardedRecordingPolicy, AdPolicy>;
class RewardedRecordingPolicy : public RewardedRecordingPolicyBase {
    TW_COMPONENT(RewardedRecordingPolicy, RewardedRecordingPolicyBase)
public:
    std::vector<bool> rewarded;  // doForceAdmobAd of each rewarded ad asked for
    bool showCustomNativeAds() const override { return false; }
    bool IsInternetAvailable() const override { return internetAvailable(engine()); }
    void ShowInterstitialAd(bool, bool) override {}
    bool ShowRewardedAd(bool doForceAdmobAd) override {
        rewarded.push_back(doForceAdmobAd);
        return true;
    }
};

class CoinStoreTest : public SharedBaseTest {
protected:
    struct Offer {
        int videos;
        int reward;
    };

    CoinStoreTest() { engine.provide<Reachability>(reachability); }
    ~CoinStoreTest() override { Data_Container::currentRewardedAdId = 0; }

    /// A store with `offers` and a label of each kind per offer, started.
    WatchVideoStore& makeStore(const std::vector<Offer>& offers) {
        GameObject& object = liveScene().createObject("Store");
        panel = &engine.createObject("StoreInnerPanel", &object);
        panel->setActive(false);
        errorPanel = &engine.createObject("ErrorPanel", &object);
        errorPanel->setActive(false);
        store = &object.addComponent<WatchVideoStore>();
        store->storeInnerPanel = panel;
        store->erroPanel = errorPanel;
        for (const Offer& o : offers) {
            store->numberOfvideo.push_back(o.videos);
            store->watchVideoReward.push_back(o.reward);
            store->watchedVideosCountText.emplace_back(&label(object));
            store->TotalWatchVideoText.emplace_back(&label(object));
            store->rewardTextWatchVideo.emplace_back(&label(object));
        }
        frames(1);
        return *store;
    }
    /// The rewarded ad the policy was asked for has been watched: the network reports it.
    void rewardArrives() { holder.RewardedAdWatched(); }
    std::string countShown(int offer) const { return store->watchedVideosCountText[static_cast<std::size_t>(offer)]->text; }
    int coins() { return engine.prefs().getInt("Coins", 0); }

    std::shared_ptr<FixedReachability> reachability = std::make_shared<FixedReachability>();
    Data_Container& holder = make<Data_Container>("Data");
    RewardedRecordingPolicy& policy = make<RewardedRecordingPolicy>("Policy");
    WatchVideoStore* store = nullptr;
    GameObject* panel = nullptr;
    GameObject* errorPanel = nullptr;

private:
    Text& label(GameObject& parent) { return engine.createObject("Label", &parent).addComponent<Text>(); }
};

}  // namespace tw::testing
