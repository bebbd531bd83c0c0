#pragma once
// The "ad_impression" reports of a paid ad impression, as each analytics service receives them
// (the parameters in the order listed).
//
// AppLovin MAX, per revenue callback (revenue in dollars):
//   Firebase       ad_platform "AppLovin", ad_source (network), ad_unit_name, ad_format, value (number), currency "USD"
//   ByteBrew       ad_platform "max", ad_source, ad_unit_name, ad_format, currency "USD", value (decimal text)
//   GameAnalytics  ad_platform "max", ad_source, ad_unit_name, ad_format, currency "USD", value (number)
//
// AdMob, per paid callback (amount in micro-units):
//   Firebase       value (the unit's running total in currency units), currency (the amount's
//                  code), precision ("Unknown", "Estimated", "PublisherProvided", "Precise"),
//                  network (the mediation adapter class)
//   ByteBrew       ad_platform "admob", ad_source "admob", ad_unit_name (the ad source instance of
//                  the loaded adapter), ad_format (the ad unit id), currency "USD", value (the
//                  micro-units as decimal text)
//   GameAnalytics  the same, value as the micro-unit integer
#include <string>

#include "kits/admob_sandbox/admob_types.hpp"
#include "kits/bytebrew/byte_brew_sdk.hpp"
#include "kits/firebase/firebase_analytics.hpp"
#include "kits/gameanalytics/game_analytics_sdk.hpp"
#include "kits/max_sandbox/max_types.hpp"

/// The event name of every paid-impression report.
inline constexpr const char* kAdImpressionEvent = "ad_impression";

std::vector<FirebaseParameter> maxFirebaseImpression(const tw::max::MaxAdInfo& adInfo);
ByteBrewParameters maxByteBrewImpression(const tw::max::MaxAdInfo& adInfo);
GameAnalyticsFields maxGameAnalyticsImpression(const tw::max::MaxAdInfo& adInfo);

/// `total`: the running total being reported, in currency units.
std::vector<FirebaseParameter> admobFirebaseImpression(double total, const tw::admob::ResponseInfo& info, const tw::admob::AdValue& adValue);
/// `adUnitId`: the AdMob ad unit of the impression.
ByteBrewParameters admobByteBrewImpression(const std::string& adUnitId, const tw::admob::ResponseInfo& info,
                                           const tw::admob::AdValue& adValue);
GameAnalyticsFields admobGameAnalyticsImpression(const std::string& adUnitId, const tw::admob::ResponseInfo& info,
                                                 const tw::admob::AdValue& adValue);
