/*
 * Enabling and the two operations each fetch the policy anew through its singleton and give up
 * quietly when there is none. The reward id is a static of Data_Container shared by all triggers,
 * so it is written immediately before the request it belongs to, and a plain interstitial leaves
 * it as it was.
 */
#include "game/ads/ad_caller.hpp"

#include "game/ads/show_ads_controller.hpp"
#include "game/gameflow/base/data_container.hpp"

void AdCaller::describe(tw::TypeBuilder<AdCaller>& t) {
    t.field("doForceToPlayAdmobAd", &AdCaller::doForceToPlayAdmobAd)
        .field("doShowStaticAdOnEnable", &AdCaller::doShowStaticAdOnEnable)
        .field("doShowRewardedAdOnEnable", &AdCaller::doShowRewardedAdOnEnable)
        .field("currentRewardedAdId", &AdCaller::currentRewardedAdId)
        .op("ShowStaticAd", &AdCaller::ShowStaticAd)
        .op("ShowRewardedAd", &AdCaller::ShowRewardedAd);
}

void AdCaller::onEnable() {
    ShowAdsController* policy = ShowAdsController::Instance();
    if (policy == nullptr) return;
    if (doShowStaticAdOnEnable) policy->ShowInterstitialAd(doForceToPlayAdmobAd, false);
    // With both switches on, one enabling makes two requests, the plain interstitial first and the
    // rewarded one after it.
    if (doShowRewardedAdOnEnable) {
        Data_Container::currentRewardedAdId = currentRewardedAdId;
        policy->ShowRewardedAd(doForceToPlayAdmobAd);
    }
}

void AdCaller::ShowStaticAd(bool doConsiderAsRewardedAd) {
    ShowAdsController* policy = ShowAdsController::Instance();
    if (policy == nullptr) return;
    if (doConsiderAsRewardedAd) Data_Container::currentRewardedAdId = currentRewardedAdId;
    policy->ShowInterstitialAd(doForceToPlayAdmobAd, doConsiderAsRewardedAd);
}

void AdCaller::ShowRewardedAd() {
    ShowAdsController* policy = ShowAdsController::Instance();
    if (policy == nullptr) return;
    Data_Container::currentRewardedAdId = currentRewardedAdId;
    policy->ShowRewardedAd(doForceToPlayAdmobAd);
}
