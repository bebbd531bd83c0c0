#pragma once
// What the ad-network controllers report to analytics: an event per ad shown or closed, an event
// per banner impression or load, and the revenue of every paid impression. The ad analytics
// controller implements it and sends each report to Firebase Analytics, GameAnalytics and
// ByteBrew; the network controllers find it by type (liveService<AdAnalytics>) and report
// nothing while none is live. Called on the main thread; the controller makes a report that
// arrives on another thread on the main loop instead.
#include <string>

#include "game/analytics/custom_event_analytics.hpp"
#include "kits/admob_sandbox/admob_types.hpp"
#include "kits/max_sandbox/max_types.hpp"

/// The ad events; each value's name (adTypeName) is sent as the event name.
enum class AdType {
    admob_appopen = 0,
    admob_interstitial = 1,
    admob_interstitial_asrewarded = 2,
    admob_rewarded = 3,
    admob_rewarded_interstitial = 4,
    mediated_appopen = 5,
    mediated_interstitial = 6,
    mediated_interstitial_adrewarded = 7,
    mediated_rewarded = 8,
    mediated_rewarded_interstitial = 9,
};
/// "admob_appopen", "admob_interstitial", ...: the event name of `type`.
const char* adTypeName(AdType type);

/// Which of the two banner units of the dual layout an event is about.
enum class BannerAdTypes { _first = 0, _second = 1 };
/// "_first" or "_second".
const char* bannerAdTypeName(BannerAdTypes type);

class AdAnalytics : public CustomEventAnalytics {
    TW_COMPONENT(AdAnalytics, CustomEventAnalytics)
public:
    /// The event named after `adType`.
    virtual void AdAnalysis(AdType adType) = 0;
    /// The banner event: a prefix from the ad policy's banner layout followed by the name of
    /// `adType`.
    virtual void AdAnalysis(BannerAdTypes adType) = 0;
    /// A paid AdMob impression of the ad unit `adString`; nothing when `info` or `adValue` is
    /// missing.
    virtual void PaidAdAnalytics(const std::string& adString, const tw::admob::ResponseInfo* info,
                                 const tw::admob::AdValue* adValue) = 0;
    /// A MAX revenue callback; `adString` is not used.
    virtual void PaidAdAnalytics(const std::string& adString, const tw::max::MaxAdInfo& adInfo) = 0;
};
