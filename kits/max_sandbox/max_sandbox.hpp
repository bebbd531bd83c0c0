#pragma once
// The MAX sandbox SDK: a stand-in for the mediation SDK that serves test ads of our own, with
// the fill rates, latencies, failures and revenue set under [sandbox.max] in the deployment
// configuration. Every format is addressed by its ad unit identifier. Calls are made on the
// main thread; every event is raised on the SDK's worker thread, never on the main loop, so
// listeners hand what changes game state to the main-loop queue themselves.
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "kits/adsandbox/sandbox_ad_network.hpp"
#include "kits/adsandbox/sandbox_listener.hpp"
#include "kits/adsandbox/test_ad_presenter.hpp"
#include "kits/max_sandbox/max_types.hpp"

namespace tw::max {

/// The events of a full-screen format (interstitial, rewarded, app-open), each with the unit.
struct MaxFullScreenEvents {
    adsandbox::SandboxListener<std::string, MaxAdInfo> onAdLoaded;
    adsandbox::SandboxListener<std::string, MaxErrorInfo> onAdLoadFailed;
    adsandbox::SandboxListener<std::string, MaxAdInfo> onAdDisplayed;
    adsandbox::SandboxListener<std::string, MaxErrorInfo, MaxAdInfo> onAdDisplayFailed;
    adsandbox::SandboxListener<std::string, MaxAdInfo> onAdHidden;
    adsandbox::SandboxListener<std::string, MaxAdInfo> onAdClicked;
    adsandbox::SandboxListener<std::string, MaxAdInfo> onAdRevenuePaid;
    /// Rewarded ads only: watched to the end (raised before hidden).
    adsandbox::SandboxListener<std::string, MaxReward, MaxAdInfo> onAdReceivedReward;
};

/// The events of banners, each with the unit.
struct MaxBannerEvents {
    adsandbox::SandboxListener<std::string, MaxAdInfo> onAdLoaded;
    adsandbox::SandboxListener<std::string, MaxErrorInfo> onAdLoadFailed;
    adsandbox::SandboxListener<std::string, MaxAdInfo> onAdClicked;
    adsandbox::SandboxListener<std::string, MaxAdInfo> onAdRevenuePaid;
};

class MaxSandbox {
public:
    /// An SDK behaving as `settings` say, timed by `clock` (null: real time).
    explicit MaxSandbox(adsandbox::SandboxSettings settings = adsandbox::SandboxSettings::defaults(false),
                        std::shared_ptr<adsandbox::SandboxClock> clock = nullptr);
    /// Shuts the worker down: pending loads and events are dropped.
    ~MaxSandbox();
    MaxSandbox(const MaxSandbox&) = delete;
    MaxSandbox& operator=(const MaxSandbox&) = delete;

    /// The SDK key initialisation checks (an empty key fails it).
    void setSdkKey(std::string key);
    /// Starts initialisation: onSdkInitialized follows init_delay seconds later, successful
    /// unless the key is empty or init_fails is set. Further calls are ignored.
    void initializeSdk();
    /// True once initialisation has succeeded.
    bool isInitialized() const;
    adsandbox::SandboxListener<MaxSdkConfiguration> onSdkInitialized;

    /// Starts a load of `unit`; loaded or load-failed follows after the format's latency. A
    /// unit already loading, loaded or on screen is left as it is.
    void loadInterstitial(const std::string& unit) { load(adsandbox::AdFormat::Interstitial, unit); }
    /// True while `unit` holds a loaded interstitial not yet shown.
    bool isInterstitialReady(const std::string& unit) const { return ready(adsandbox::AdFormat::Interstitial, unit); }
    /// Shows the loaded interstitial: displayed and revenue paid follow when it is up, hidden
    /// when it closes; display failed (code -24) when none is ready, (-23) when another
    /// full-screen ad is up.
    void showInterstitial(const std::string& unit) { show(adsandbox::AdFormat::Interstitial, unit); }
    void loadRewardedAd(const std::string& unit) { load(adsandbox::AdFormat::Rewarded, unit); }
    bool isRewardedAdReady(const std::string& unit) const { return ready(adsandbox::AdFormat::Rewarded, unit); }
    /// As showInterstitial; watched to the end, received reward is raised before hidden (a
    /// skip forfeits it).
    void showRewardedAd(const std::string& unit) { show(adsandbox::AdFormat::Rewarded, unit); }
    void loadAppOpenAd(const std::string& unit) { load(adsandbox::AdFormat::AppOpen, unit); }
    bool isAppOpenAdReady(const std::string& unit) const { return ready(adsandbox::AdFormat::AppOpen, unit); }
    void showAppOpenAd(const std::string& unit) { show(adsandbox::AdFormat::AppOpen, unit); }

    /// Makes a banner for `unit` at `position` and starts loading it (hidden until shown,
    /// auto-refresh on). A second call for the same unit moves it.
    void createBanner(const std::string& unit, BannerPosition position);
    void setBannerBackgroundColor(const std::string& unit, Colour colour);
    /// Shows the banner; a shown banner's loads are paid, one revenue event each.
    void showBanner(const std::string& unit);
    void hideBanner(const std::string& unit);
    /// Removes the banner: its loads and refreshes end.
    void destroyBanner(const std::string& unit);
    /// While on and the banner shown, it loads again every banner_refresh seconds, raising
    /// loaded (or load-failed) each time.
    void startBannerAutoRefresh(const std::string& unit);
    void stopBannerAutoRefresh(const std::string& unit);
    /// The banner's height on this screen in pixels (50 dp × dpi / 160); 0 for no banner.
    int bannerHeightPixels(const std::string& unit) const;
    bool bannerVisible(const std::string& unit) const;
    /// The screen density for banner heights (dots per inch, 160 by default).
    void setScreenDpi(double dpi);

    MaxFullScreenEvents interstitial;
    MaxFullScreenEvents rewarded;
    MaxFullScreenEvents appOpen;
    MaxBannerEvents banner;

    /// Who puts full-screen ads up (null: the timed presenter). Must outlive its use; an ad it
    /// still shows when this SDK ends reports to nobody.
    void setPresenter(adsandbox::TestAdPresenter* presenter);
    /// The network machinery: forced failures, fill rates, draining a manual clock, last events.
    adsandbox::SandboxAdNetwork& network() { return network_; }
    /// The mediation debugger's text: initialisation, every unit's state, the last events.
    std::string debuggerText() const;

private:
    enum class UnitState { Idle, Loading, Ready, Showing };
    struct Unit {
        adsandbox::AdFormat format = adsandbox::AdFormat::Interstitial;
        UnitState state = UnitState::Idle;
        std::string lastOutcome;
        std::uint64_t round = 0;
        bool bannerMade = false, visible = false, autoRefresh = true;
        BannerPosition position = BannerPosition::TopCenter;
        Colour background;
    };

    void load(adsandbox::AdFormat format, const std::string& unit);
    bool ready(adsandbox::AdFormat format, const std::string& unit) const;
    void show(adsandbox::AdFormat format, const std::string& unit);
    void loadBanner(const std::string& unit, std::uint64_t round);
    void scheduleBannerRefresh(const std::string& unit, std::uint64_t round);
    MaxFullScreenEvents& events(adsandbox::AdFormat format);
    /// The banner of `unit` as the process's sandbox tally knows it.
    std::string bannerKey(const std::string& unit) const;
    MaxAdInfo info(adsandbox::AdFormat format, const std::string& unit, bool withRevenue) const;
    void note(const std::string& unit, const std::string& outcome);

    adsandbox::SandboxAdNetwork network_;
    adsandbox::TimedTestAdPresenter timedPresenter_;
    mutable std::mutex mutex_;
    std::map<std::string, Unit> units_;
    std::string sdkKey_;
    enum class Init { NotStarted, Running, Done, Failed } init_ = Init::NotStarted;
    adsandbox::TestAdPresenter* presenter_ = nullptr;
    double dpi_ = 160;
    std::uint64_t creatives_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // watched by a presenter's callbacks (main thread)
};

}  // namespace tw::max
