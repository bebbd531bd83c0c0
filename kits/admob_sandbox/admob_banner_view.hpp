#pragma once
// An AdMob sandbox banner view: made for a unit, a size and a position, loaded on request,
// shown or hidden, refreshed automatically while it is shown, destroyed at the end. Its events
// are raised on the SDK's worker thread, or on the main loop when the SDK was asked to raise
// them there.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "kits/adsandbox/sandbox_listener.hpp"
#include "kits/admob_sandbox/admob_types.hpp"

namespace tw::admob {

struct AdmobCore;

class AdmobBannerView : public std::enable_shared_from_this<AdmobBannerView> {
public:
    AdmobBannerView(std::shared_ptr<AdmobCore> core, std::string adUnitId, AdSize size, AdPosition position);

    const std::string& adUnitId() const { return adUnitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    /// The banner's height on this screen: its height in dp × dpi / 160, rounded.
    int heightInPixels() const;
    /// The banner's width on this screen, likewise.
    int widthInPixels() const;
    /// Starts a load; loaded or failed follows after the format's latency. A filled banner that
    /// is shown records an impression and is paid; while shown it loads again every refresh
    /// interval (banner_refresh seconds, 0: never).
    void loadAd();
    /// Makes the banner visible (a freshly made view is visible).
    void show();
    /// Hides the banner; a hidden banner does not refresh.
    void hide();
    bool visible() const { return visible_.load(); }
    /// True while a filled ad is in the view.
    bool loaded() const { return loaded_.load(); }
    /// Frees the view: nothing more is raised, loads and refreshes end.
    void destroy();
    bool destroyed() const { return destroyed_.load(); }
    /// Where the ad came from (empty until a load fills).
    ResponseInfo responseInfo() const;

    adsandbox::SandboxListener<> onBannerAdLoaded;
    adsandbox::SandboxListener<AdError> onBannerAdLoadFailed;
    adsandbox::SandboxListener<> onAdImpressionRecorded;
    adsandbox::SandboxListener<> onAdClicked;
    adsandbox::SandboxListener<AdValue> onAdPaid;

private:
    void loadRound(std::uint64_t round);
    /// This view as the process's sandbox tally knows it.
    std::string tallyKey() const;
    void scheduleRefresh(std::uint64_t round);

    std::shared_ptr<AdmobCore> core_;
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    std::atomic<bool> visible_{true};
    std::atomic<bool> loaded_{false};
    std::atomic<bool> destroyed_{false};
    std::atomic<std::uint64_t> round_{0};  // a new load or a destroy ends the refreshes of the old
    mutable std::mutex infoMutex_;
    ResponseInfo info_;
};

}  // namespace tw::admob
