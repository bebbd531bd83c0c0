#pragma once
// Recording stand-ins for the two ad networks: every call the policy makes is appended to a
// shared journal ("AdMob.ShowInterstitialAd"), and each readiness answer is set by the test.
// They register themselves in the engine's AdNetworks for as long as they live, and offer the
// readouts the scene components look at (banner views, the held interstitial, MAX's state).
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/loop/engine.hpp"
#include "game/ads/ad_network_readouts.hpp"
#include "game/ads/ad_networks.hpp"

namespace tw::testing {

using CallJournal = std::vector<std::string>;

class RecordingAdmob : public AdmobAdNetwork, public AdmobReadouts {
public:
    // Registers its own address, so the object must stay where it was built. The engine and the
    // journal are held by reference and must outlive it, since the destructor goes through the
    // engine once more.
    RecordingAdmob(Engine& engine, CallJournal& calls) : engine_(engine), calls_(calls) { AdNetworks::of(engine_).setAdmob(this); }
    ~RecordingAdmob() override { AdNetworks::of(engine_).withdraw(this); }

    bool initialized = true;
    bool interstitialReady = false;
    bool rewardedInterstitialReady = false;
    bool appOpenReady = false;
    bool bannerFails = false;  // banner calls throw, as a failing SDK call does
    std::vector<std::function<void(AppState)>> appStateListeners;
    // Readouts: the banner views' heights (none: no view), the half-centre share, the held ad.
    std::optional<float> firstBannerHeight, secondBannerHeight;
    float bannerScreenPercentage = 55;
    bool interstitialHeld = false;
    float topBannersHeight = 0;  // the banners on screen along the top

    std::optional<float> bannerHeightInPixels(AdmobBannerView view) const override {
        return view == AdmobBannerView::First ? firstBannerHeight : secondBannerHeight;
    }
    float singleBannerScreenPercentage() const override { return bannerScreenPercentage; }
    bool holdsShowableInterstitial() const override { return initialized && interstitialHeld; }
    float topBannersHeightInPixels() const override { return topBannersHeight; }

    bool IsAdmobInitialized() const override { return initialized; }
    bool IsInterstitialAdAvailable() override { return ask("IsInterstitialAdAvailable", interstitialReady); }
    // Showing leaves interstitialReady and interstitialHeld as they are; the ad stays available
    // until the test clears the flags.
    void ShowInterstitialAd() override { note("ShowInterstitialAd"); }
    bool IsRewardedInterstitialAdAvailable() override { return ask("IsRewardedInterstitialAdAvailable", rewardedInterstitialReady); }
    void ShowRewardedInterstitialAd() override { note("ShowRewardedInterstitialAd"); }
    void LoadAppOpenAd() override { note("LoadAppOpenAd"); }
    bool IsAppOpenReadyToShow() override { return ask("IsAppOpenReadyToShow", appOpenReady); }
    void ShowAppOpenAd() override { note("ShowAppOpenAd"); }
    // Only recorded, even with bannerFails set; the show, hide and destroy calls below are the
    // ones that throw.
    void RequestBannerAd() override { note("RequestBannerAd"); }
    void ShowBannerAd() override { banner("ShowBannerAd"); }
    void HideBannerAd() override { banner("HideBannerAd"); }
    void DestroyBannerAd() override { banner("DestroyBannerAd"); }
    void SubscribeAppStateChanged(std::function<void(AppState)> listener) override {
        note("SubscribeAppStateChanged");
        // Listeners add up and are never removed, so whatever a listener captures must still be
        // alive whenever raise is called.
        appStateListeners.push_back(std::move(listener));
    }
    /// The SDK's app-state notifier reports `state`.
    void raise(AppState state) {
        // Runs the listeners at once, in the order they subscribed. A listener must not subscribe
        // another one from here, since growing the vector would invalidate the loop.
        for (auto& l : appStateListeners) l(state);
    }

private:
    void note(const std::string& call) { calls_.push_back("AdMob." + call); }
    bool ask(const std::string& call, bool ready) {
        // Noted before answering, so a question answered with false leaves an entry too.
        note(call);
        return ready;
    }
    void banner(const std::string& call) {
        // The entry comes before the throw, so a failed banner call can still be found in the
        // journal.
        note(call);
        if (bannerFails) throw std::runtime_error("banner view is gone");
    }

    Engine& engine_;
    CallJournal& calls_;
};

class RecordingMax : public MaxAdNetwork, public MaxReadouts {
public:
    RecordingMax(Engine& engine, CallJournal& calls) : engine_(engine), calls_(calls) { AdNetworks::of(engine_).setMax(this); }
    ~RecordingMax() override { AdNetworks::of(engine_).withdraw(this); }

    bool initialized = true;
    bool interstitialReady = false;
    bool rewardedReady = false;
    bool appOpenReady = false;
    bool interstitialInProgress = false;
    std::string debuggerText = "MAX debugger";
    float topBannersHeight = 0;

    bool isInterstitialInProgress() const override { return interstitialInProgress; }
    std::string mediationDebuggerText() const override { return debuggerText; }
    float topBannersHeightInPixels() const override { return topBannersHeight; }
    bool IsInitialized() const override { return initialized; }
    void InitializeAllAds() override { note("InitializeAllAds"); }
    bool IsInterstitialAdAvailable() override { return ask("IsInterstitialAdAvailable", interstitialReady); }
    void ShowInterstitialAd() override { note("ShowInterstitialAd"); }
    bool IsRewardedAdAvailable() override { return ask("IsRewardedAdAvailable", rewardedReady); }
    void ShowRewardedAd() override { note("ShowRewardedAd"); }
    void LoadAppOpenAd() override { note("LoadAppOpenAd"); }
    bool IsAppOpenReadyToShow() override { return ask("IsAppOpenReadyToShow", appOpenReady); }
    void ShowAdIfReady() override { note("ShowAdIfReady"); }
    void RequestBannerAd() override { note("RequestBannerAd"); }
    void ShowBannerAd() override { note("ShowBannerAd"); }
    void HideBannerAd() override { note("HideBannerAd"); }
    void DestroyBannerAd() override { note("DestroyBannerAd"); }

private:
    // Several calls have the same name on both networks; the prefix is what tells them apart in
    // the shared journal.
    void note(const std::string& call) { calls_.push_back("MAX." + call); }
    bool ask(const std::string& call, bool ready) {
        note(call);
        return ready;
    }

    Engine& engine_;
    CallJournal& calls_;
};

}  // namespace tw::testing
