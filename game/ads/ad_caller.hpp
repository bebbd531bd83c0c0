#pragma once
// An ad trigger that the scene designer attaches to a panel or a button: each time its object
// is enabled (a panel being opened) it asks the ad policy for a plain interstitial and, when set
// to, for a rewarded ad; buttons reach the same requests through its operations. Before every
// request counted as rewarded it writes its reward id to Data_Container::currentRewardedAdId,
// so the ad pays that reward. The policy's rules decide; without a policy nothing is asked.
#include "engine/scene/component.hpp"

class AdCaller : public tw::Component {
    TW_COMPONENT(AdCaller, tw::Component)
public:
    /// Ask AdMob first.
    bool doForceToPlayAdmobAd = true;
    /// Ask for a plain interstitial each time the object is enabled.
    bool doShowStaticAdOnEnable = true;
    /// Ask for a rewarded ad each time the object is enabled.
    bool doShowRewardedAdOnEnable = false;
    /// The reward the rewarded requests select (9999: a fixed 1000 coins).
    int currentRewardedAdId = 9999;

    /// Asks for an interstitial, counted as rewarded (its reward selected first) when
    /// `doConsiderAsRewardedAd`.
    void ShowStaticAd(bool doConsiderAsRewardedAd);
    /// Selects the reward and asks for a rewarded ad.
    void ShowRewardedAd();

    static void describe(tw::TypeBuilder<AdCaller>& t);

protected:
    void onEnable() override;
};
