#pragma once
// The analytics entry point for events known by their name alone: each goes, as a parameterless
// event, to Firebase Analytics (once the Firebase app exists), to GameAnalytics as a design event
// (while a GameAnalyticsController lives) and to ByteBrew as a custom event (while a
// ByteBrewManager lives), in that order, and only while the ad policy reports network
// reachability: without it the event is dropped, not kept. A failure at Firebase is logged and
// the other two still get the event; a failure at GameAnalytics or ByteBrew is logged and ends
// the call. These messages go straight to the platform log.
#include <string>

#include "game/analytics/ad_analytics.hpp"
#include "game/gameflow/base/singleton.hpp"

class AdsAnalyticsController;
using AdsAnalyticsControllerBase = Singleton<AdsAnalyticsController, AdAnalytics>;

class AdsAnalyticsController : public AdsAnalyticsControllerBase {
    TW_COMPONENT(AdsAnalyticsController, AdsAnalyticsControllerBase)
public:
    /// A parameterless event named `eventName` to the three services (see above).
    void SendCustomEvent(const std::string& eventName) override;
    void AdAnalysis(AdType adType) override;
    void AdAnalysis(BannerAdTypes adType) override;
    void PaidAdAnalytics(const std::string& adString, const tw::admob::ResponseInfo* info,
                         const tw::admob::AdValue* adValue) override;
    void PaidAdAnalytics(const std::string& adString, const tw::max::MaxAdInfo& adInfo) override;

    static void describe(tw::TypeBuilder<AdsAnalyticsController>& t);
};
