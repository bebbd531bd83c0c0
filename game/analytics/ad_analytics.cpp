/*
 * Maps the ad enums to the fixed texts that analytics events are named with; the texts are string
 * literals, so callers may keep the pointers.
 */
#include "game/analytics/ad_analytics.hpp"

const char* adTypeName(AdType type) {
    switch (type) {
    case AdType::admob_appopen: return "admob_appopen";
    case AdType::admob_interstitial: return "admob_interstitial";
    case AdType::admob_interstitial_asrewarded: return "admob_interstitial_asrewarded";
    case AdType::admob_rewarded: return "admob_rewarded";
    case AdType::admob_rewarded_interstitial: return "admob_rewarded_interstitial";
    case AdType::mediated_appopen: return "mediated_appopen";
    case AdType::mediated_interstitial: return "mediated_interstitial";
    case AdType::mediated_interstitial_adrewarded: return "mediated_interstitial_adrewarded";
    case AdType::mediated_rewarded: return "mediated_rewarded";
    case AdType::mediated_rewarded_interstitial: return "mediated_rewarded_interstitial";
    }
    // Reached only by a value outside the enumerators, such as 10 cast to AdType; the event name
    // is then empty.
    return "";
}

const char* bannerAdTypeName(BannerAdTypes type) {
    // Anything other than _first yields "_second", including a value outside the enum.
    return type == BannerAdTypes::_first ? "_first" : "_second";
}
