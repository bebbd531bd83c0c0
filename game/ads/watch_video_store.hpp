#pragma once
// The rewarded-video coin store: offers of the form "watch so many videos, get so many coins",
// each with a count of watched videos kept on the device ("GetWatchVideo" + offer number) until
// the offer pays. An offer's button asks the ad policy for a rewarded ad (MAX first) after
// naming the offer in Data_Container::currentRewardedAdId; when the network reports the reward,
// the data holder calls WatchVideoSuccess of the store it recorded. Without network reachability
// the button shows the error panel and asks for nothing.
//
// The offers' arrays are parallel, indexed by offer number, and filled by the scene designer.
// The component stays on an active object while the screen is up; closing the panel
// (`storeInnerPanel`) does not stop payments, while an inactive store component receives none.
// Main thread only.
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/text.hpp"
#include "game/ads/coin_store.hpp"
#include "game/gameflow/base/singleton.hpp"

class WatchVideoStore;
using WatchVideoStoreBase = Singleton<WatchVideoStore, CoinStore>;

class WatchVideoStore : public WatchVideoStoreBase {
    TW_COMPONENT(WatchVideoStore, WatchVideoStoreBase)
public:
    /// Videos to watch for each offer.
    std::vector<int> numberOfvideo;
    /// Coins each offer pays when its count is reached.
    std::vector<int> watchVideoReward;
    /// Each offer's current count.
    std::vector<tw::Ref<tw::Text>> watchedVideosCountText;
    /// Each offer's required count.
    std::vector<tw::Ref<tw::Text>> TotalWatchVideoText;
    /// Each offer's reward, as "<coins> Coins".
    std::vector<tw::Ref<tw::Text>> rewardTextWatchVideo;
    /// The panel that opens and closes.
    tw::Ref<tw::GameObject> storeInnerPanel;
    /// Shown when a video is asked for without network reachability.
    tw::Ref<tw::GameObject> erroPanel;

    /// The count stored for offer `i` (0 when absent).
    static int GetWatchedVideo(int i);
    /// Stores `value` as the count of offer `videoNo`.
    static void SetWatchedVideo(int videoNo, int value);

    /// An offer's button: with network reachability asks for a rewarded ad for offer `value`;
    /// without, shows `erroPanel` and leaves the reward selector as it was.
    void WatchVideoBtnClicked(int value);
    /// With network reachability: selects `rewardedAdId` as the reward and asks the ad policy
    /// for a rewarded ad, MAX first. Without: nothing.
    void ShowRewardedAd(int rewardedAdId);
    /// Counts a watched video for offer `videoNo`; when the count reaches the offer's number,
    /// pays its reward (raising onCoinsUpdate) and starts the count again at 0.
    void WatchVideoSuccess(int videoNo) override;
    /// Opens and closes `storeInnerPanel`.
    void OpenWatchVideoStore() override;
    void BackButtonClick();
    int offerCount() const override { return static_cast<int>(numberOfvideo.size()); }

    static void describe(tw::TypeBuilder<WatchVideoStore>& t);

protected:
    /// Writes every offer's count, requirement and reward into its labels and records this
    /// store in the data holder.
    void start() override;

private:
    /// Writes offer `videoNo`'s stored count into its count label.
    void showCount(int videoNo);
};
