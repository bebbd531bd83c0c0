#pragma once
// What the ad policy asks of the two ad networks: the operations of the AdMob controller and of
// the AppLovin MAX controller that it calls. The controllers implement these interfaces and
// register themselves in the engine's AdNetworks while they live; tests register recording
// fakes. All of it runs on the main thread.
//
// Every availability or readiness question returns whether the format can be shown now and,
// when it cannot, starts a load on that network: the policy's requests double as the reload.
#include <functional>

namespace tw {
class Engine;
}

/// The app's state as the AdMob SDK's app-state notifier reports it.
enum class AppState { Foreground, Background };

class AdmobAdNetwork {
public:
    virtual ~AdmobAdNetwork() = default;
    /// True once the SDK has finished initialising (the controller's `isAdmobInitialized` holds
    /// the value true); false while it has not started, is under way or failed.
    virtual bool IsAdmobInitialized() const = 0;
    virtual bool IsInterstitialAdAvailable() = 0;
    virtual void ShowInterstitialAd() = 0;
    virtual bool IsRewardedInterstitialAdAvailable() = 0;
    virtual void ShowRewardedInterstitialAd() = 0;
    /// Loads the app-open ad (throwing away the one held).
    virtual void LoadAppOpenAd() = 0;
    virtual bool IsAppOpenReadyToShow() = 0;
    virtual void ShowAppOpenAd() = 0;
    virtual void RequestBannerAd() = 0;
    virtual void ShowBannerAd() = 0;
    virtual void HideBannerAd() = 0;
    virtual void DestroyBannerAd() = 0;
    /// Subscribes `listener` to the SDK's app-state notifier (foreground, background).
    virtual void SubscribeAppStateChanged(std::function<void(AppState)> listener) = 0;
};

class MaxAdNetwork {
public:
    virtual ~MaxAdNetwork() = default;
    /// True when the MAX SDK reports itself initialised.
    virtual bool IsInitialized() const = 0;
    /// Sets up the interstitial and rewarded units once the server entry has been applied.
    virtual void InitializeAllAds() = 0;
    virtual bool IsInterstitialAdAvailable() = 0;
    virtual void ShowInterstitialAd() = 0;
    virtual bool IsRewardedAdAvailable() = 0;
    virtual void ShowRewardedAd() = 0;
    /// Asks the SDK to load MAX's app-open ad unit.
    virtual void LoadAppOpenAd() = 0;
    virtual bool IsAppOpenReadyToShow() = 0;
    /// Shows the app-open ad when it is ready (covering the screen first); loads it otherwise.
    virtual void ShowAdIfReady() = 0;
    virtual void RequestBannerAd() = 0;
    virtual void ShowBannerAd() = 0;
    virtual void HideBannerAd() = 0;
    virtual void DestroyBannerAd() = 0;
};

/// The networks present in a run, an engine service. A network registers itself when it wakes
/// and withdraws when it goes; a network that is not there counts as having nothing ready.
class AdNetworks {
public:
    /// The engine's registry, made on first use.
    static AdNetworks& of(tw::Engine& engine);

    AdmobAdNetwork* admob() const { return admob_; }
    MaxAdNetwork* max() const { return max_; }
    void setAdmob(AdmobAdNetwork* network) { admob_ = network; }
    void setMax(MaxAdNetwork* network) { max_ = network; }
    /// Withdraws `network` if it is the registered one (a later one may have replaced it).
    void withdraw(const AdmobAdNetwork* network) {
        if (admob_ == network) admob_ = nullptr;
    }
    void withdraw(const MaxAdNetwork* network) {
        if (max_ == network) max_ = nullptr;
    }

private:
    AdmobAdNetwork* admob_ = nullptr;
    MaxAdNetwork* max_ = nullptr;
};
