// The ad reports of the ads analytics controller and of the Firebase-only manager: AdMob
// payments adding up per ad unit and reported to Firebase in steps of a cent, the
// "ad_impression" reports with their parameters in order, the banner event names, and nothing
// at all without reachability.
#include <thread>

#include "game/ads/show_ads_controller.hpp"
#include "game/analytics/ad_revenue_keys.hpp"
#include "game/analytics/ads_analytics_controller.hpp"
#include "game/analytics/byte_brew_manager.hpp"
#include "game/analytics/crashlytics_init.hpp"
#include "game/analytics/game_analytics_controller.hpp"
#include "game/analytics/movra_analysis_manager.hpp"
#include "kits/eventlog/analytics_event_log.hpp"
#include "kits/firebase/firebase_sdk.hpp"
#include "tests/support/kit_fixture.hpp"

namespace tw::testing {
namespace {

using Json = nlohmann::ordered_json;

// The default unit of the helpers below. It also turns up as "ad_format" in the AdMob reports to
// GameAnalytics and ByteBrew.
constexpr const char* kUnit = "ca-app-pub-3940256099942544/1033173712";
const char* const kServices[] = {"Firebase", "GameAnalytics", "ByteBrew"};

// Builds the policy and the controller but starts no service, so each test chooses whether
// Firebase is there. The response and the paid value are members that every AdMob payment reuses;
// a test changes only the amount.
class AdRevenueTest : public KitTest {
protected:
    AdRevenueTest() {
        engine.createScene("Test");
        policy = &make<ShowAdsController>("Policy");
        controller = &make<AdsAnalyticsController>("AdsAnalytics");
        response.responseId = "response-1";
        // The adapter class name comes back as "network" in Firebase's AdMob report, the source
        // instance name below as "ad_unit_name" in the reports to the other two.
        response.adapterClassName = "com.google.ads.mediation.sandbox.SandboxAdapter";
        response.loadedAdapterResponseInfo.adSourceInstanceName = "Sandbox (default)";
        paid.currencyCode = "USD";
        paid.precision = admob::AdValuePrecision::Precise;
    }
    template <class C>
    C& make(const std::string& name) {
        return engine.createObject(name).addComponent<C>();
    }
    /// Firebase's app, GameAnalytics and an initialised ByteBrew.
    void startServices(bool withFirebase = true) {
        if (withFirebase) make<CrashlyticsInit>("Firebase");
        make<GameAnalyticsController>("GameAnalytics");
        make<ByteBrewManager>("ByteBrew");
        // Waits for Firebase's default instance and for ByteBrew; GameAnalytics has no condition
        // here. A failed ASSERT leaves only this helper, so the calling test would still go on.
        ASSERT_TRUE(until([&] {
            return (!withFirebase || firebase(engine).defaultInstance() != nullptr) && byteBrew(engine).isByteBrewInitialized();
        }));
    }
    /// What `service` was sent (or, with `tried`, was asked to send), in order.
    std::vector<const AnalyticsEvent*> events(const std::string& service, bool tried = false) const {
        // The log takes the opposite flag, hence the negation. Silence is best checked with
        // `tried`, since an attempt that was not sent would otherwise go unnoticed.
        return analyticsEventLog(const_cast<Engine&>(engine)).eventsOf(service, !tried);
    }
    std::vector<std::string> names(const std::string& service) const {
        std::vector<std::string> out;
        for (const AnalyticsEvent* e : events(service)) out.push_back(e->name);
        return out;
    }
    /// The "value" parameter of every "ad_impression" event sent to `service`.
    std::vector<Json> impressionValues(const std::string& service) const {
        // Kept as Json rather than converted to a number, so that 10000 for GameAnalytics and
        // "10000" for ByteBrew stay different.
        std::vector<Json> out;
        for (const AnalyticsEvent* e : events(service))
            if (e->name == "ad_impression") out.push_back(e->parameters["value"]);
        return out;
    }
    // The fallback tells a unit that was never written from one reset to "0".
    std::string stored(const std::string& unit = kUnit) { return engine.prefs().getString(AdRevenueKeys::tROASOf(unit), "(none)"); }
    void payAdmob(std::int64_t micros, const std::string& unit = kUnit) {
        // Overwrites the shared paid value, so this helper is for the main thread only; the
        // threaded test sets the amount once and calls the controller directly.
        paid.valueMicros = micros;
        controller->PaidAdAnalytics(unit, &response, &paid);
    }

    ShowAdsController* policy = nullptr;
    AdsAnalyticsController* controller = nullptr;
    admob::ResponseInfo response;
    admob::AdValue paid;
};

// 4000 micros are 0.004. The totals run 0.004, 0.008, 0.012; the third reaches 0.01, so the whole
// 0.012 is reported, not just one cent, and the total starts again at 0.
TEST_F(AdRevenueTest, ThreeSmallPaymentsReachACentOnTheThird) {
    startServices();
    payAdmob(4000);
    EXPECT_EQ(stored(), "0.004");
    payAdmob(4000);
    EXPECT_EQ(stored(), "0.008");
    EXPECT_TRUE(impressionValues("Firebase").empty());
    payAdmob(4000);
    EXPECT_EQ(stored(), "0");

    ASSERT_EQ(events("Firebase").size(), 1u);
    // Comparing the dumped text also checks the order of the keys and the kind of number: 4000 and
    // 4000.0 are equal as Json values but not as text.
    EXPECT_EQ(events("Firebase")[0]->parameters.dump(),
              Json({{"value", 0.012}, {"currency", "USD"}, {"precision", "Precise"}, {"network", response.adapterClassName}}).dump());
    // These services get the raw micros of the single payment, not the sum in dollars that
    // Firebase gets.
    const Json admob = {{"ad_platform", "admob"}, {"ad_source", "admob"}, {"ad_unit_name", "Sandbox (default)"},
                        {"ad_format", kUnit},     {"currency", "USD"},    {"value", 4000}};
    Json byteBrewParameters = admob;
    // Assigning to an existing key keeps its place, so the expected order stays the same and only
    // the type changes to a string.
    byteBrewParameters["value"] = "4000";
    for (const auto& [service, parameters] : {std::pair{"GameAnalytics", admob}, std::pair{"ByteBrew", byteBrewParameters}}) {
        SCOPED_TRACE(service);
        // One event per payment: the cent threshold holds back Firebase alone.
        ASSERT_EQ(events(service).size(), 3u);
        for (const AnalyticsEvent* e : events(service)) {
            EXPECT_EQ(e->name, "ad_impression");
            EXPECT_EQ(e->parameters.dump(), parameters.dump());
        }
    }
}

TEST_F(AdRevenueTest, PaymentsAddUpAsDecimalsOfSevenDigits) {
    struct Case {
        std::vector<std::int64_t> micros;
        std::vector<double> reported;
        std::string stored;
    };
    // Each row gives the payments in order, the values Firebase should get and the total left
    // over. In the row of three 6000s the total goes 0.006, then 0.012, which is reported and
    // reset, then 0.006 again. Tiny totals are stored in exponent form, and a negative one is
    // stored without a report.
    const Case cases[] = {
        {{10000}, {0.01}, "0"},              // exactly a cent on a fresh unit: at once
        {{9000, 1000}, {0.01}, "0"},         // 0.009 + 0.001 is a cent, not a hair below it
        {{9999}, {}, "0.009999"},
        {{1, 2}, {}, "3e-06"},
        {{123456789}, {123.4568}, "0"},      // seven significant digits, as a float carries them
        {{6000, 6000, 6000}, {0.012}, "0.006"},
        {{-2000}, {}, "-0.002"},
    };
    startServices();
    int unit = 0;
    for (const Case& c : cases) {
        // A new unit for each row, so no row starts from a total left by an earlier one.
        const std::string adUnit = "unit-" + std::to_string(++unit);
        SCOPED_TRACE(adUnit);
        // The event log keeps growing across the rows; only entries from this index on belong to
        // the current one.
        const std::size_t before = impressionValues("Firebase").size();
        for (std::int64_t m : c.micros) payAdmob(m, adUnit);
        const std::vector<Json> all = impressionValues("Firebase");
        std::vector<double> reported;
        for (std::size_t i = before; i < all.size(); ++i) reported.push_back(all[i].get<double>());
        // Compares doubles exactly on purpose: a float 0.01 widened to double is about
        // 0.0099999998 and would fail here.
        EXPECT_EQ(reported, c.reported);
        EXPECT_EQ(stored(adUnit), c.stored);
    }
}

// The total is reset even though nobody receives the cent, so it is not saved up for a Firebase
// that starts later.
TEST_F(AdRevenueTest, WithoutFirebaseACentIsResetAndOnlyTheOthersHear) {
    startServices(false);
    payAdmob(10000);
    EXPECT_EQ(stored(), "0");
    EXPECT_TRUE(events("Firebase", true).empty()) << "not even tried";
    EXPECT_EQ(impressionValues("GameAnalytics"), std::vector<Json>{10000});
    EXPECT_EQ(impressionValues("ByteBrew"), std::vector<Json>{"10000"});
}

TEST_F(AdRevenueTest, AnUnreadableTotalStaysAndTheOthersStillHear) {
    startServices();
    engine.prefs().setString(AdRevenueKeys::tROASOf(kUnit), "0,004");
    // 10000 micros make a cent on their own, so Firebase's silence comes from the unreadable total
    // and not from too small an amount.
    payAdmob(10000);
    EXPECT_EQ(stored(), "0,004");
    EXPECT_TRUE(logged(LogLevel::Error, "\"0,004\""));
    EXPECT_TRUE(events("Firebase").empty());
    EXPECT_EQ(impressionValues("GameAnalytics"), std::vector<Json>{10000});
    EXPECT_EQ(impressionValues("ByteBrew"), std::vector<Json>{"10000"});
}

TEST_F(AdRevenueTest, AMissingResponseOrValueReportsNothing) {
    startServices();
    // Two cents, enough for an immediate report if either incomplete call were let through.
    paid.valueMicros = 20000;
    controller->PaidAdAnalytics(kUnit, nullptr, &paid);
    controller->PaidAdAnalytics(kUnit, &response, nullptr);
    EXPECT_EQ(stored(), "(none)");
    for (const char* service : kServices) EXPECT_TRUE(events(service, true).empty()) << service;
}

TEST_F(AdRevenueTest, MaxRevenueGoesToTheThreeServicesInTheirOrder) {
    startServices();
    max::MaxAdInfo info;
    info.adUnitIdentifier = "max-inter-1";
    info.adFormat = "INTER";
    info.networkName = "SandboxNetwork";
    info.revenue = 0.0025;
    // The first argument appears in none of the expected reports; the unit name comes from the
    // info. The revenue of 0.0025 is below a cent and still reaches Firebase at once, as the AdMob
    // threshold does not apply here.
    controller->PaidAdAnalytics("ignored", info);

    // Firebase differs from the other two in the platform name and in having the value before the
    // currency; the dump comparison makes that order count.
    const Json firebaseParameters = {{"ad_platform", "AppLovin"}, {"ad_source", "SandboxNetwork"}, {"ad_unit_name", "max-inter-1"},
                                     {"ad_format", "INTER"},      {"value", 0.0025},               {"currency", "USD"}};
    const Json gameAnalyticsParameters = {{"ad_platform", "max"}, {"ad_source", "SandboxNetwork"}, {"ad_unit_name", "max-inter-1"},
                                          {"ad_format", "INTER"}, {"currency", "USD"},             {"value", 0.0025}};
    Json byteBrewParameters = gameAnalyticsParameters;
    byteBrewParameters["value"] = "0.0025";
    for (const auto& [service, parameters] : {std::pair{"Firebase", firebaseParameters}, std::pair{"GameAnalytics", gameAnalyticsParameters},
                                              std::pair{"ByteBrew", byteBrewParameters}}) {
        SCOPED_TRACE(service);
        // Stops the test unless there is exactly one event, which the index on the next line
        // relies on.
        ASSERT_EQ(names(service), std::vector<std::string>{"ad_impression"});
        EXPECT_EQ(events(service)[0]->parameters.dump(), parameters.dump());
    }
    EXPECT_TRUE(engine.prefs().snapshot().empty()) << "MAX revenue keeps no total";
}

TEST_F(AdRevenueTest, BannerEventsAreNamedAfterThePolicysLayout) {
    struct Case {
        bool mediated;
        BannerCountType count;
        BannerAdTypes banner;
        const char* name;
    };
    // A mediated banner's name leaves out the single or dual layout; only AdMob's own banners
    // carry it.
    const Case cases[] = {
        {true, BannerCountType::DualBanner, BannerAdTypes::_first, "ad_banner_mediated_first"},
        {true, BannerCountType::SingleBanner, BannerAdTypes::_second, "ad_banner_mediated_second"},
        {false, BannerCountType::DualBanner, BannerAdTypes::_first, "ad_banner_admob_double_first"},
        {false, BannerCountType::DualBanner, BannerAdTypes::_second, "ad_banner_admob_double_second"},
        {false, BannerCountType::SingleBanner, BannerAdTypes::_first, "ad_banner_admob_single_first"},
        {false, BannerCountType::SingleBanner, BannerAdTypes::_second, "ad_banner_admob_single_second"},
    };
    startServices();
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        // The policy changes between calls on the same controller, so the layout has to be read at
        // each report and not remembered from the start.
        policy->doShowMediatedBanner = c.mediated;
        policy->bannerCountType = c.count;
        controller->AdAnalysis(c.banner);
        expected.push_back(c.name);
    }
    // Other ad types are reported under the enumerator's own name, whatever the banner layout set
    // last.
    controller->AdAnalysis(AdType::admob_interstitial_asrewarded);
    expected.push_back("admob_interstitial_asrewarded");
    for (const char* service : kServices) EXPECT_EQ(names(service), expected) << service;
}

TEST_F(AdRevenueTest, WithoutReachabilityNothingIsSentAndNoTotalChanges) {
    startServices();
    // One more payment of 0.004 would bring this to 0.012 and cause a report, and the 10000 for
    // the other unit is a cent by itself. Both would show if the reachability check came too late.
    engine.prefs().setString(AdRevenueKeys::tROASOf(kUnit), "0.008");
    offline();
    payAdmob(4000);
    payAdmob(10000, "other-unit");
    // Filled by position: unit, format and network name come first, the revenue is the sixth
    // member.
    controller->PaidAdAnalytics("", max::MaxAdInfo{"max-banner", "BANNER", "Sandbox", "", "", 0.01, "exact"});
    controller->AdAnalysis(AdType::mediated_rewarded);
    controller->AdAnalysis(BannerAdTypes::_first);
    controller->SendCustomEvent("Session_1_Minutes_0");
    EXPECT_EQ(stored(), "0.008");
    EXPECT_EQ(stored("other-unit"), "(none)");
    for (const char* service : kServices) EXPECT_TRUE(events(service, true).empty()) << service << ": not even tried";
}

TEST_F(AdRevenueTest, PaymentsFromOtherThreadsAreAddedOnTheMainLoopWithoutLoss) {
    startServices();
    constexpr int kThreads = 4, kEach = 30;  // 120 payments of 0.004: 40 reports of 0.012
    // Set once before the threads start, because they all read this same object; writing it inside
    // the loop would be a data race.
    paid.valueMicros = 4000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) controller->PaidAdAnalytics(kUnit, &response, &paid);
        });
    // All threads must be done before the checks, so that the payments are all waiting when the
    // single frame below runs.
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(stored(), "(none)") << "nothing is added off the main thread";
    frames(1);
    EXPECT_EQ(impressionValues("GameAnalytics").size(), static_cast<std::size_t>(kThreads * kEach));
    // Every third payment reaches 0.012, whichever thread it came from. Anyone changing the
    // constants must keep their product a multiple of 3, or the last total is not "0".
    EXPECT_EQ(impressionValues("Firebase"), std::vector<Json>(kThreads * kEach / 3, 0.012));
    EXPECT_EQ(stored(), "0");
}

TEST_F(AdRevenueTest, TheFirebaseOnlyManagerSendsNothingWhenSwitchedOff) {
    startServices();
    auto& manager = make<MovraAnalysisManager>("Movra");
    max::MaxAdInfo info{"max-rewarded", "REWARDED", "Sandbox", "", "", 0.02, "exact"};
    paid.valueMicros = 10000;

    // While switched off, the manager must also leave the AdMob total alone; otherwise these 10000
    // micros would have written one.
    manager.sendAnalytics = false;
    manager.PaidAdAnalytics("", info);
    manager.PaidAdAnalytics(kUnit, &response, &paid);
    manager.AdAnalysis("mediated_rewarded");
    EXPECT_EQ(stored(), "(none)");
    for (const char* service : kServices) EXPECT_TRUE(events(service, true).empty()) << service;

    manager.sendAnalytics = true;
    manager.PaidAdAnalytics("", info);
    manager.PaidAdAnalytics(kUnit, &response, &paid);
    manager.AdAnalysis("mediated_rewarded");
    EXPECT_EQ(names("Firebase"), (std::vector<std::string>{"ad_impression", "ad_impression", "mediated_rewarded"}));
    // The MAX revenue passes through as it is, while the 10000 micros go through the running total
    // and come out as one cent.
    EXPECT_EQ(impressionValues("Firebase"), (std::vector<Json>{0.02, 0.01}));
    EXPECT_EQ(stored(), "0");
    // Both services are running here, so their silence is due to the manager and not to a missing
    // start.
    EXPECT_TRUE(events("GameAnalytics", true).empty());
    EXPECT_TRUE(events("ByteBrew", true).empty());
}

}  // namespace
}  // namespace tw::testing
