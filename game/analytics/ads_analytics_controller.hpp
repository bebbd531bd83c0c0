#pragma once
// The one entry point of the ad and session reports to the analytics services: each report goes
// to Firebase Analytics (once the Firebase app exists), to GameAnalytics (while a
// GameAnalyticsController lives) and to ByteBrew (while a ByteBrewManager lives), in that
// order, and only while the ad policy reports network reachability: without it the report is
// dropped, not kept, and no revenue total changes. A failure at Firebase is logged and the
// other two still get the report; a failure at GameAnalytics or ByteBrew is logged and ends
// the call. These messages go straight to the platform log.
//
// Reports:
// - custom events and ad events: parameterless events named by the caller or by the AdType;
// - banner events: "ad_banner_mediated" while the policy shows MAX banners, otherwise
//   "ad_banner_admob_double" (dual layout) or "ad_banner_admob_single", followed by "_first"
//   or "_second";
// - paid impressions: the "ad_impression" reports of ad_impression_reports.hpp. AdMob payments
//   also add up per ad unit (AdRevenueTotal); Firebase hears the total when it reaches 0.01,
//   and the total starts again from "0" even when Firebase is not ready to hear it. A stored
//   total that is no longer a number is logged as an error and left as it is; GameAnalytics and
//   ByteBrew still get their reports.
//
// Main thread. A report that arrives on another thread (an SDK callback not brought back) is
// handed to the main loop and made there, so revenue totals are never updated from two threads.
#include <string>

#include "engine/threads/main_loop_poster.hpp"
#include "game/analytics/ad_analytics.hpp"
#include "game/gameflow/base/singleton.hpp"

class AdsAnalyticsController;
using AdsAnalyticsControllerBase = Singleton<AdsAnalyticsController, AdAnalytics>;

class AdsAnalyticsController : public AdsAnalyticsControllerBase {
    TW_COMPONENT(AdsAnalyticsController, AdsAnalyticsControllerBase)
public:
    /// A parameterless event named `eventName` to the three services (see above).
    void SendCustomEvent(const std::string& eventName) override;
    /// The event named after `adType`, like SendCustomEvent.
    void AdAnalysis(AdType adType) override;
    /// The banner event of `adType` under the policy's banner layout (see above). Needs the
    /// ShowAdsController; without it the event is not sent and an error is logged.
    void AdAnalysis(BannerAdTypes adType) override;
    /// An AdMob paid impression of the ad unit `adString`: its running total, then the
    /// GameAnalytics and ByteBrew reports. Nothing when `info` or `adValue` is missing.
    void PaidAdAnalytics(const std::string& adString, const tw::admob::ResponseInfo* info,
                         const tw::admob::AdValue* adValue) override;
    /// A MAX revenue callback to the three services; `adString` is not used.
    void PaidAdAnalytics(const std::string& adString, const tw::max::MaxAdInfo& adInfo) override;

    static void describe(tw::TypeBuilder<AdsAnalyticsController>& t);

protected:
    /// Registers the instance and makes the way back to the main loop (main_loop_report.hpp).
    void awake() override;

private:
    /// Whether the ad policy reports network reachability.
    bool reachable() const;
    tw::MainLoopPoster mainLoop_;
};
