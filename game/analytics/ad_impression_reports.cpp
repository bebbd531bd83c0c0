/*
 * Builds the parameter lists of paid-impression events, one function for each pairing of ad
 * network and analytics service. The functions keep no state and send nothing: the caller passes
 * the result on under kAdImpressionEvent. They differ mainly in how the amount is expressed, as a
 * number, as decimal text or in micro-units.
 */
#include "game/analytics/ad_impression_reports.hpp"

#include "game/analytics/ad_revenue_total.hpp"

namespace {

constexpr const char* kCurrency = "USD";

}  // namespace

std::vector<FirebaseParameter> maxFirebaseImpression(const tw::max::MaxAdInfo& adInfo) {
    // The literals are wrapped in std::string to go in as text, while revenue stays a number.
    return {{"ad_platform", std::string("AppLovin")},
            {"ad_source", adInfo.networkName},
            {"ad_unit_name", adInfo.adUnitIdentifier},
            {"ad_format", adInfo.adFormat},
            {"value", adInfo.revenue},
            {"currency", std::string(kCurrency)}};
}

ByteBrewParameters maxByteBrewImpression(const tw::max::MaxAdInfo& adInfo) {
    // The amount goes in as text here. AdRevenueTotal::text keeps tiny revenues: 0.0000004 becomes
    // "4e-07", where std::to_string would give "0.000000".
    return {{"ad_platform", "max"},
            {"ad_source", adInfo.networkName},
            {"ad_unit_name", adInfo.adUnitIdentifier},
            {"ad_format", adInfo.adFormat},
            {"currency", kCurrency},
            {"value", AdRevenueTotal::text(adInfo.revenue)}};
}

GameAnalyticsFields maxGameAnalyticsImpression(const tw::max::MaxAdInfo& adInfo) {
    return {{"ad_platform", tw::Value(std::string("max"))},
            {"ad_source", tw::Value(adInfo.networkName)},
            {"ad_unit_name", tw::Value(adInfo.adUnitIdentifier)},
            {"ad_format", tw::Value(adInfo.adFormat)},
            {"currency", tw::Value(std::string(kCurrency))},
            {"value", tw::Value(adInfo.revenue)}};
}

std::vector<FirebaseParameter> admobFirebaseImpression(double total, const tw::admob::ResponseInfo& info, const tw::admob::AdValue& adValue) {
    // The value is the accumulated total, while currency, precision and network describe only the
    // impression passed in. After three payments of 0.004 the value is 0.012, with the details of
    // the third.
    return {{"value", total},
            {"currency", adValue.currencyCode},
            {"precision", std::string(tw::admob::precisionName(adValue.precision))},
            {"network", info.adapterClassName}};
}

ByteBrewParameters admobByteBrewImpression(const std::string& adUnitId, const tw::admob::ResponseInfo& info,
                                           const tw::admob::AdValue& adValue) {
    // The amount stays in micro-units: a payment of 4,000 is sent as "4000", not "0.004".
    return {{"ad_platform", "admob"},
            {"ad_source", "admob"},
            {"ad_unit_name", info.loadedAdapterResponseInfo.adSourceInstanceName},
            {"ad_format", adUnitId},
            {"currency", kCurrency},
            {"value", std::to_string(adValue.valueMicros)}};
}

GameAnalyticsFields admobGameAnalyticsImpression(const std::string& adUnitId, const tw::admob::ResponseInfo& info,
                                                 const tw::admob::AdValue& adValue) {
    // The cast fixes the integer type given to tw::Value, so the micro-units stay a whole number.
    return {{"ad_platform", tw::Value(std::string("admob"))},
            {"ad_source", tw::Value(std::string("admob"))},
            {"ad_unit_name", tw::Value(info.loadedAdapterResponseInfo.adSourceInstanceName)},
            {"ad_format", tw::Value(adUnitId)},
            {"currency", tw::Value(std::string(kCurrency))},
            {"value", tw::Value(static_cast<std::int64_t>(adValue.valueMicros))}};
}
