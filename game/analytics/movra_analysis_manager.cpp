/*
 * Reports ad revenue and named ad events to Firebase. Each report method first passes itself to
 * the main loop if it was called on another thread, then tests sendAnalytics, then sends and logs
 * any std::exception. awake() must have made mainLoop_ before a report can arrive from another
 * thread.
 */
#include "game/analytics/movra_analysis_manager.hpp"

#include <exception>

#include "game/analytics/ad_impression_reports.hpp"
#include "game/analytics/ad_revenue_total.hpp"
#include "game/analytics/main_loop_report.hpp"
#include "kits/firebase/firebase_sdk.hpp"

void MovraAnalysisManager::awake() {
    Singleton::awake();
    mainLoop_ = poster();
}

void MovraAnalysisManager::PaidAdAnalytics(const std::string& adString, const tw::max::MaxAdInfo& adInfo) {
    // The arguments are captured by value because the caller's references may be gone when the
    // loop runs the report. The second call is on the main thread, gets false here and carries on.
    if (handedToMainLoop(engine(), mainLoop_, [this, adString, adInfo] { PaidAdAnalytics(adString, adInfo); })) return;
    // Tested when the report is made, not when it was queued, so switching off in between drops
    // it.
    if (!sendAnalytics) return;
    try {
        firebase(engine()).analytics().logEvent(kAdImpressionEvent, maxFirebaseImpression(adInfo));
    } catch (const std::exception& e) {
        engine().log().error(e.what());
    }
}

void MovraAnalysisManager::PaidAdAnalytics(const std::string& adString, const tw::admob::ResponseInfo* info, const tw::admob::AdValue* adValue) {
    // The pointed-to values are copied into optionals, which outlive the caller's objects. A null
    // pointer becomes an empty optional and then null again, for the test below to catch.
    if (handedToMainLoop(engine(), mainLoop_, [this, adString, info = info ? std::optional(*info) : std::nullopt,
                                               adValue = adValue ? std::optional(*adValue) : std::nullopt] {
            PaidAdAnalytics(adString, info ? &*info : nullptr, adValue ? &*adValue : nullptr);
        }))
        return;
    if (!sendAnalytics || info == nullptr || adValue == nullptr) return;
    try {
        AdRevenueTotal::add(engine().prefs(), adString, adValue->valueMicros, [&](double total) {
            firebase(engine()).analytics().logEvent(kAdImpressionEvent, admobFirebaseImpression(total, *info, *adValue));
        });
    } catch (const std::exception& e) {
        engine().log().error(e.what());
    }
}

void MovraAnalysisManager::AdAnalysis(const std::string& adType) {
    if (handedToMainLoop(engine(), mainLoop_, [this, adType] { AdAnalysis(adType); })) return;
    if (!sendAnalytics) return;
    try {
        firebase(engine()).analytics().logEvent(adType);
    } catch (const std::exception& e) {
        engine().log().error(e.what());
    }
}

void MovraAnalysisManager::describe(tw::TypeBuilder<MovraAnalysisManager>& t) {
    t.field("sendAnalytics", &MovraAnalysisManager::sendAnalytics).op("AdAnalysis", &MovraAnalysisManager::AdAnalysis);
}
