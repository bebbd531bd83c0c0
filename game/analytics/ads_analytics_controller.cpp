/*
 * Fans each ad or session report out to Firebase, GameAnalytics and ByteBrew. The public report
 * methods share one sequence: move to the main loop if called elsewhere, drop the report if the
 * network is unreachable, then build the event and send it through the helpers below. The helpers
 * catch and log standard exceptions, so a failing service does not disturb the ad code that
 * reported. Only AdMob payments touch stored state, the running total per ad unit.
 */
#include "game/analytics/ads_analytics_controller.hpp"

#include <exception>
#include <optional>

#include "game/ads/ad_policy.hpp"
#include "game/ads/show_ads_controller.hpp"
#include "game/analytics/ad_impression_reports.hpp"
#include "game/analytics/ad_revenue_total.hpp"
#include "game/analytics/byte_brew_manager.hpp"
#include "game/analytics/game_analytics_controller.hpp"
#include "game/analytics/main_loop_report.hpp"
#include "game/gameflow/base/service_lookup.hpp"
#include "kits/firebase/firebase_sdk.hpp"

namespace {

bool firebaseReady(tw::Engine& engine) { return firebase(engine).defaultInstance() != nullptr; }

/// The event to Firebase when its app exists; a failure is logged at `failure` level.
void toFirebase(tw::Engine& engine, const std::string& name, const std::vector<FirebaseParameter>& parameters, tw::LogLevel failure) {
    // The readiness check is inside the try as well, so a failure there is also logged and the
    // caller goes on to the other services.
    try {
        if (firebaseReady(engine)) firebase(engine).analytics().logEvent(name, parameters);
    } catch (const std::exception& e) {
        engine.log().write(failure, e.what());
    }
}

/// The event to GameAnalytics and ByteBrew, each while its component lives; a failure is
/// logged and ends the sending.
void toGameAnalyticsAndByteBrew(tw::Engine& engine, const std::string& name, const GameAnalyticsFields& fields,
                                const ByteBrewParameters& parameters) {
    // One try covers both sends, so an exception from GameAnalytics skips ByteBrew for this event.
    try {
        if (GameAnalyticsController* ga = GameAnalyticsController::Instance()) ga->SendCustomEvent(name, fields);
        if (ByteBrewManager* byteBrew = ByteBrewManager::Instance()) byteBrew->SendCustomEvent(name, parameters);
    } catch (const std::exception& e) {
        engine.log().error(e.what());
    }
}

/// A parameterless event to the three services.
void toEveryService(tw::Engine& engine, const std::string& name, tw::LogLevel firebaseFailure) {
    toFirebase(engine, name, {}, firebaseFailure);
    toGameAnalyticsAndByteBrew(engine, name, {}, {});
}

}  // namespace

void AdsAnalyticsController::awake() {
    AdsAnalyticsControllerBase::awake();
    // Made at creation because every report method hands this poster to handedToMainLoop as its
    // first step.
    mainLoop_ = poster();
}

bool AdsAnalyticsController::reachable() const {
    const AdPolicy* policy = liveService<AdPolicy>(engine());
    // A missing policy counts as unreachable, so reports made before one is live are dropped.
    return policy != nullptr && policy->IsInternetAvailable();
}

void AdsAnalyticsController::SendCustomEvent(const std::string& eventName) {
    // On another thread this queues the same call and returns; the second run, on the main loop,
    // passes this line and does the work. The name is captured by value because the caller's
    // string may be gone by then.
    if (handedToMainLoop(engine(), mainLoop_, [this, eventName] { SendCustomEvent(eventName); })) return;
    // Tested after the hand-over, so a queued report depends on reachability when it runs, not
    // when it was made.
    if (!reachable()) return;
    toEveryService(engine(), eventName, tw::LogLevel::Info);
}

void AdsAnalyticsController::AdAnalysis(AdType adType) {
    if (handedToMainLoop(engine(), mainLoop_, [this, adType] { AdAnalysis(adType); })) return;
    if (!reachable()) return;
    toEveryService(engine(), adTypeName(adType), tw::LogLevel::Error);
}

void AdsAnalyticsController::AdAnalysis(BannerAdTypes adType) {
    if (handedToMainLoop(engine(), mainLoop_, [this, adType] { AdAnalysis(adType); })) return;
    if (!reachable()) return;
    // Looks up the concrete controller instead of AdPolicy because the banner layout is read from
    // its fields.
    const ShowAdsController* policy = liveService<ShowAdsController>(engine());
    if (policy == nullptr) {
        engine().log().error(std::string("AdsAnalyticsController: no ShowAdsController for the banner event ") + bannerAdTypeName(adType));
        return;
    }
    // Mediated banners take precedence over the layout. With them off, a dual layout and _second
    // give "ad_banner_admob_double_second"; with them on, the same event is
    // "ad_banner_mediated_second".
    const char* prefix = policy->doShowMediatedBanner                                 ? "ad_banner_mediated"
                         : policy->bannerCountType == BannerCountType::DualBanner ? "ad_banner_admob_double"
                                                                                    : "ad_banner_admob_single";
    toEveryService(engine(), std::string(prefix) + bannerAdTypeName(adType), tw::LogLevel::Error);
}

void AdsAnalyticsController::PaidAdAnalytics(const std::string& adString, const tw::admob::ResponseInfo* info,
                                             const tw::admob::AdValue* adValue) {
    // The pointed-to objects may not outlive the callback, so they are copied into the lambda. A
    // null pointer becomes an empty optional and is turned back into null, so the missing-data
    // check still applies on the main loop.
    if (handedToMainLoop(engine(), mainLoop_, [this, adString, info = info ? std::optional(*info) : std::nullopt,
                          adValue = adValue ? std::optional(*adValue) : std::nullopt] {
            PaidAdAnalytics(adString, info ? &*info : nullptr, adValue ? &*adValue : nullptr);
        }))
        return;
    if (!reachable() || info == nullptr || adValue == nullptr) return;
    try {
        // add calls the lambda before it returns, which makes capturing by reference valid. It
        // runs only when the total reaches the threshold, so most small payments send nothing to
        // Firebase.
        AdRevenueTotal::add(engine().prefs(), adString, adValue->valueMicros, [&](double total) {
            // Not ready: the total is dropped all the same.
            if (firebaseReady(engine())) firebase(engine()).analytics().logEvent(kAdImpressionEvent, admobFirebaseImpression(total, *info, *adValue));
        });
    } catch (const std::exception& e) {
        // Covers both an unreadable stored total and a Firebase failure; in either case the stored
        // total is unchanged and the reports below still go out.
        engine().log().error(e.what());
    }
    // These two services get each payment on its own, whatever the running total.
    toGameAnalyticsAndByteBrew(engine(), kAdImpressionEvent, admobGameAnalyticsImpression(adString, *info, *adValue),
                               admobByteBrewImpression(adString, *info, *adValue));
}

void AdsAnalyticsController::PaidAdAnalytics(const std::string& adString, const tw::max::MaxAdInfo& adInfo) {
    if (handedToMainLoop(engine(), mainLoop_, [this, adString, adInfo] { PaidAdAnalytics(adString, adInfo); })) return;
    if (!reachable()) return;
    // MAX revenue is not accumulated: each callback goes to Firebase at once with its own amount.
    toFirebase(engine(), kAdImpressionEvent, maxFirebaseImpression(adInfo), tw::LogLevel::Error);
    toGameAnalyticsAndByteBrew(engine(), kAdImpressionEvent, maxGameAnalyticsImpression(adInfo), maxByteBrewImpression(adInfo));
}

void AdsAnalyticsController::describe(tw::TypeBuilder<AdsAnalyticsController>& t) {
    t.op("SendCustomEvent", &AdsAnalyticsController::SendCustomEvent);
}
