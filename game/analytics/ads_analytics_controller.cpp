#include "game/analytics/ads_analytics_controller.hpp"

#include <exception>

#include "game/ads/ad_policy.hpp"
#include "game/analytics/byte_brew_manager.hpp"
#include "game/analytics/game_analytics_controller.hpp"
#include "game/gameflow/base/service_lookup.hpp"
#include "kits/firebase/firebase_sdk.hpp"

void AdsAnalyticsController::SendCustomEvent(const std::string& eventName) {
    const AdPolicy* policy = liveService<AdPolicy>(engine());
    if (policy == nullptr || !policy->IsInternetAvailable()) return;
    try {
        FirebaseSdk& sdk = firebase(engine());
        if (sdk.defaultInstance() != nullptr) sdk.analytics().logEvent(eventName);
    } catch (const std::exception& e) {
        engine().log().info(e.what());
    }
    try {
        if (GameAnalyticsController* ga = GameAnalyticsController::Instance()) ga->SendCustomEvent(eventName);
        if (ByteBrewManager* byteBrew = ByteBrewManager::Instance()) byteBrew->SendCustomEvent(eventName);
    } catch (const std::exception& e) {
        engine().log().error(e.what());
    }
}

// The ad reports are sent by the ad-analytics work that follows; until then they are accepted and
// dropped.
void AdsAnalyticsController::AdAnalysis(AdType) {}
void AdsAnalyticsController::AdAnalysis(BannerAdTypes) {}
void AdsAnalyticsController::PaidAdAnalytics(const std::string&, const tw::admob::ResponseInfo*,
                                             const tw::admob::AdValue*) {}
void AdsAnalyticsController::PaidAdAnalytics(const std::string&, const tw::max::MaxAdInfo&) {}

void AdsAnalyticsController::describe(tw::TypeBuilder<AdsAnalyticsController>& t) {
    t.op("SendCustomEvent", &AdsAnalyticsController::SendCustomEvent);
}
