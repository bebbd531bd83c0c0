#pragma once
// The AdMob sandbox SDK: a stand-in for the mobile ads SDK that serves test ads of our own,
// with the fill rates, latencies, failures and revenue set under [sandbox.admob] in the
// deployment configuration. Calls are made on the main thread; completions and ad events
// arrive on the SDK's worker thread unless `setRaiseAdEventsOnMainLoop` is given a poster,
// after which they arrive through the main-loop queue (initialisation's completion included).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/threads/main_loop_poster.hpp"
#include "kits/adsandbox/sandbox_clock.hpp"
#include "kits/adsandbox/sandbox_settings.hpp"
#include "kits/adsandbox/test_ad_presenter.hpp"
#include "kits/admob_sandbox/admob_banner_view.hpp"
#include "kits/admob_sandbox/admob_fullscreen_ad.hpp"
#include "kits/admob_sandbox/admob_types.hpp"

namespace tw::admob {

struct AdmobCore;

class MobileAdsSandbox {
public:
    using InitCallback = std::function<void(std::optional<InitializationStatus>)>;
    using LoadCallback = std::function<void(std::shared_ptr<AdmobFullScreenAd>, std::optional<AdError>)>;

    /// An SDK behaving as `settings` say, timed by `clock` (null: real time).
    explicit MobileAdsSandbox(adsandbox::SandboxSettings settings = adsandbox::SandboxSettings::defaults(true),
                              std::shared_ptr<adsandbox::SandboxClock> clock = nullptr);
    /// Shuts the worker down: pending loads and events are dropped. Ads still held stay
    /// objects that raise nothing.
    ~MobileAdsSandbox();
    MobileAdsSandbox(const MobileAdsSandbox&) = delete;
    MobileAdsSandbox& operator=(const MobileAdsSandbox&) = delete;

    /// Starts initialisation; `done` follows init_delay seconds later with the adapters'
    /// status, or without one when init_fails is set. A second call while under way or done
    /// completes again with the same outcome.
    void initialize(InitCallback done);
    /// True once initialisation has completed with a status.
    bool initialized() const;
    /// Raise every completion and ad event through `poster` (on the main loop) from now on;
    /// nullopt returns them to the worker thread.
    void setRaiseAdEventsOnMainLoop(std::optional<MainLoopPoster> poster);
    /// The iOS option that pauses the app while a full-screen ad is up (kept, no effect here).
    void setIosAppPauseOnBackground(bool pause) { iosAppPause_ = pause; }
    bool iosAppPauseOnBackground() const { return iosAppPause_; }
    /// The devices that are served test ads (kept for the debugger; every sandbox ad is one).
    void setTestDeviceIds(std::vector<std::string> ids) { testDevices_ = std::move(ids); }
    const std::vector<std::string>& testDeviceIds() const { return testDevices_; }
    /// The screen's density, for banner heights in pixels (dots per inch, 160 by default).
    void setScreenDpi(double dpi);
    /// Who puts full-screen ads up (null: the timed presenter, which closes each ad after
    /// headless_close_after seconds with its reward earned). The presenter must outlive its use.
    void setPresenter(adsandbox::TestAdPresenter* presenter);

    /// Loads an interstitial for `adUnitId`; `done` gets the ad or the error after the format's
    /// latency. An empty unit fails with code 1 "Invalid ad unit id.".
    void loadInterstitial(const std::string& adUnitId, LoadCallback done);
    /// Loads a rewarded interstitial, likewise.
    void loadRewardedInterstitial(const std::string& adUnitId, LoadCallback done);
    /// Loads an app-open ad, likewise.
    void loadAppOpen(const std::string& adUnitId, LoadCallback done);
    /// Makes a banner view (visible, not loaded: call loadAd).
    std::shared_ptr<AdmobBannerView> createBanner(const std::string& adUnitId, AdSize size, AdPosition position);
    /// The banner views made and neither destroyed nor let go, oldest first (for the overlay
    /// that draws them).
    std::vector<std::shared_ptr<AdmobBannerView>> banners() const;

    /// The network machinery: forced failures, fill rates, draining a manual clock, last events.
    adsandbox::SandboxAdNetwork& network();
    /// The debugger screen's text: initialisation, every unit's state, the last events.
    std::string debuggerText() const;

private:
    void load(adsandbox::AdFormat format, const std::string& adUnitId, LoadCallback done);

    std::shared_ptr<AdmobCore> core_;
    enum class Init { NotStarted, Running, Done, Failed };
    std::shared_ptr<std::atomic<Init>> init_ = std::make_shared<std::atomic<Init>>(Init::NotStarted);
    bool iosAppPause_ = false;
    std::vector<std::string> testDevices_;
};

}  // namespace tw::admob
