/*
 * Counts watched videos per offer in preferences and turns a full count into coins. A click goes
 * through WatchVideoBtnClicked to ShowRewardedAd, which leaves the offer number in Data_Container
 * and asks the ad policy for an ad; no count moves on that path. WatchVideoSuccess is the separate
 * second half: it raises the count, pays when due and redraws the label from the stored value.
 */
#include "game/ads/watch_video_store.hpp"

#include <climits>

#include "game/ads/ad_keys.hpp"
#include "game/ads/ad_policy.hpp"
#include "game/gameflow/base/data_container.hpp"
#include "game/gameflow/base/service_lookup.hpp"
#include "game/util/element_at.hpp"
#include "game/util/internet_available.hpp"

namespace {
tw::Preferences& prefs() { return tw::Engine::current().prefs(); }
}  // namespace

int WatchVideoStore::GetWatchedVideo(int i) { return prefs().getInt(AdKeys::getWatchVideo(i), 0); }

void WatchVideoStore::SetWatchedVideo(int videoNo, int value) { prefs().setInt(AdKeys::getWatchVideo(videoNo), value); }

void WatchVideoStore::start() {
    // Each loop is bounded by a different array: this one by the labels, the next two by the
    // offers' numbers, so those need a label for each number.
    for (std::size_t i = 0; i < watchedVideosCountText.size(); ++i) showCount(static_cast<int>(i));
    for (std::size_t i = 0; i < numberOfvideo.size(); ++i)
        elementAt(TotalWatchVideoText, static_cast<int>(i), "TotalWatchVideoText")->text = std::to_string(numberOfvideo[i]);
    for (std::size_t i = 0; i < watchVideoReward.size(); ++i)
        elementAt(rewardTextWatchVideo, static_cast<int>(i), "rewardTextWatchVideo")->text = std::to_string(watchVideoReward[i]) + " Coins";
    if (Data_Container* holder = Data_Container::Instance()) holder->watchVideoStore = this;
}

void WatchVideoStore::WatchVideoBtnClicked(int value) {
    if (internetAvailable(engine())) ShowRewardedAd(value);
    else erroPanel->setActive(true);
}

void WatchVideoStore::ShowRewardedAd(int rewardedAdId) {
    // Checked again because this method is also registered as an operation and can be reached
    // without the button.
    if (!internetAvailable(engine())) return;
    // Set before the request: the reward arrives later, and this selector tells which offer it
    // belongs to.
    Data_Container::currentRewardedAdId = rewardedAdId;
    AdPolicy* policy = liveService<AdPolicy>(engine());
    if (policy == nullptr) {
        engine().log().info("ShowRewardedAd: no ad policy");
        return;
    }
    policy->ShowRewardedAd(false);
}

void WatchVideoStore::WatchVideoSuccess(int videoNo) {
    const int required = elementAt(numberOfvideo, videoNo, "numberOfvideo");
    const int stored = GetWatchedVideo(videoNo);
    // Stays at INT_MAX, since overflowing a signed int is undefined.
    const int count = stored < INT_MAX ? stored + 1 : stored;
    SetWatchedVideo(videoNo, count);
    // With 3 required and 2 stored, count is 3: the offer pays and restarts at 0. With 1 stored, 2
    // is kept. A stored 5 pays once and the surplus is dropped.
    if (count >= required) {
        Data_Container::CoinsAddition(elementAt(watchVideoReward, videoNo, "watchVideoReward"));
        SetWatchedVideo(videoNo, 0);
    }
    // An offer without a count label is still counted and paid. This comes last so that the label
    // shows 0 after a payout.
    if (static_cast<std::size_t>(videoNo) < watchedVideosCountText.size()) showCount(videoNo);
}

void WatchVideoStore::showCount(int videoNo) {
    elementAt(watchedVideosCountText, videoNo, "watchedVideosCountText")->text = std::to_string(GetWatchedVideo(videoNo));
}

void WatchVideoStore::OpenWatchVideoStore() { storeInnerPanel->setActive(true); }

void WatchVideoStore::BackButtonClick() { storeInnerPanel->setActive(false); }

void WatchVideoStore::describe(tw::TypeBuilder<WatchVideoStore>& t) {
    t.field("numberOfvideo", &WatchVideoStore::numberOfvideo)
        .field("watchVideoReward", &WatchVideoStore::watchVideoReward)
        .field("watchedVideosCountText", &WatchVideoStore::watchedVideosCountText)
        .field("TotalWatchVideoText", &WatchVideoStore::TotalWatchVideoText)
        .field("rewardTextWatchVideo", &WatchVideoStore::rewardTextWatchVideo)
        .field("storeInnerPanel", &WatchVideoStore::storeInnerPanel)
        .field("erroPanel", &WatchVideoStore::erroPanel)
        .op("WatchVideoBtnClicked", &WatchVideoStore::WatchVideoBtnClicked)
        .op("ShowRewardedAd", &WatchVideoStore::ShowRewardedAd)
        .op("WatchVideoSuccess", &WatchVideoStore::WatchVideoSuccess)
        .op("OpenWatchVideoStore", &WatchVideoStore::OpenWatchVideoStore)
        .op("BackButtonClick", &WatchVideoStore::BackButtonClick);
}
