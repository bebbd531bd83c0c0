#pragma once
// A loaded full-screen AdMob sandbox ad: an interstitial, a rewarded interstitial or an
// app-open ad. Made by MobileAdsSandbox's loads; the game keeps it until it shows or destroys
// it. Its events are raised on the SDK's worker thread, or on the main loop when the SDK was
// asked to raise them there; set the listeners before showing.
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "kits/adsandbox/sandbox_listener.hpp"
#include "kits/adsandbox/sandbox_settings.hpp"
#include "kits/admob_sandbox/admob_types.hpp"

namespace tw::admob {

struct AdmobCore;

class AdmobFullScreenAd : public std::enable_shared_from_this<AdmobFullScreenAd> {
public:
    AdmobFullScreenAd(std::shared_ptr<AdmobCore> core, adsandbox::AdFormat format, std::string adUnitId,
                      ResponseInfo info);

    adsandbox::AdFormat format() const { return format_; }
    const std::string& adUnitId() const { return adUnitId_; }
    /// Where the ad came from.
    const ResponseInfo& responseInfo() const { return info_; }
    /// True while the ad is loaded, not yet shown and not destroyed.
    bool canShowAd() const;
    /// Shows the ad over the game (main thread). Opened, impression and paid follow when it is
    /// up, closed when the player closes it; for a rewarded interstitial `onReward` is called
    /// before closed when the ad was watched to the end (a skip forfeits it). An ad that cannot
    /// be shown raises failed-to-open instead.
    void show(std::function<void(Reward)> onReward = {});
    /// Frees the ad: it can no longer be shown and raises nothing more.
    void destroy();
    /// True once destroyed.
    bool destroyed() const { return state_.load() == State::Destroyed; }

    adsandbox::SandboxListener<AdValue> onAdPaid;
    adsandbox::SandboxListener<> onAdImpressionRecorded;
    adsandbox::SandboxListener<> onAdClicked;
    adsandbox::SandboxListener<> onAdFullScreenContentOpened;
    adsandbox::SandboxListener<> onAdFullScreenContentClosed;
    adsandbox::SandboxListener<AdError> onAdFullScreenContentFailed;

private:
    enum class State { Loaded, Showing, Shown, Destroyed };
    void raise(std::function<void(AdmobFullScreenAd&)> event);
    void failToOpen(int code, std::string message);

    std::shared_ptr<AdmobCore> core_;
    adsandbox::AdFormat format_;
    std::string adUnitId_;
    ResponseInfo info_;
    std::atomic<State> state_{State::Loaded};
};

}  // namespace tw::admob
