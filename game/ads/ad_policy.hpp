#pragma once
// The ad policy as the game's screens and services see it: the switches the server sets for
// this app, the requests they make of it and the reachability report the services go by. The
// policy component derives from this type (through Singleton<Policy, AdPolicy>), so they find
// it by type (liveService<AdPolicy>) and never by its name.
#include "engine/scene/component.hpp"

class AdPolicy : public tw::Component {
    TW_COMPONENT(AdPolicy, tw::Component)
public:
    /// Whether the studio's own promotions (more games, cross-promotion views) may be shown.
    virtual bool showCustomNativeAds() const = 0;
    /// Asks for an interstitial: a plain one, or with `doConsiderAsRewardedAd` one counted as
    /// rewarded; AdMob is asked first when `doForceAdmobAd`. The policy's rules may refuse it.
    virtual void ShowInterstitialAd(bool doForceAdmobAd, bool doConsiderAsRewardedAd) = 0;
    /// Asks for a rewarded ad, AdMob first when `doForceAdmobAd`, else AppLovin MAX first. True
    /// when one was sent to a network; otherwise the policy shows its ad-not-available panel.
    /// The reward is paid by Data_Container::RewardedAdWatched once the network reports it.
    virtual bool ShowRewardedAd(bool doForceAdmobAd) = 0;
    /// Whether the device reports network reachability: the services send nothing without it.
    virtual bool IsInternetAvailable() const = 0;
};
