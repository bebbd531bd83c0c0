// The Firebase kit: the dependency check's answer on the main loop, Analytics' rules,
// Crashlytics (crash reports of earlier runs, exceptions the game did not catch) and the
// Messaging token kept between launches.
#include <atomic>
#include <fstream>
#include <thread>

#include "kits/crashhandler/crash_report.hpp"
#include "kits/eventlog/analytics_event_log.hpp"
#include "kits/firebase/firebase_sdk.hpp"
#include "tests/support/kit_fixture.hpp"

namespace tw::testing {
namespace {

// Runs the Firebase kit with its dependency check, which has to succeed before there is an app and
// before events go out. Analytics and Crashlytics are judged by the entries they leave in the
// analytics event log under their own service names. Messaging calls its listeners on the kit's
// worker thread, so those tests drain the worker before they look at results. Dropping the service
// and asking for it again stands for the next launch.
class FirebaseTest : public KitTest {
protected:
    /// Checks the dependencies and runs frames until the answer comes; the answer.
    DependencyStatus check() {
        std::optional<DependencyStatus> answer;
        firebase(engine).checkAndFixDependenciesAsync([&](DependencyStatus s) {
            answer = s;
            // Records which thread the answer came on, for the test that requires the main loop.
            answeredOnMain = std::this_thread::get_id() == main;
        });
        until([&] { return answer.has_value(); });
        // If no answer came, the caller sees UnavailableOther, which no test expects, and fails on
        // its comparison instead of on an empty optional.
        return answer.value_or(DependencyStatus::UnavailableOther);
    }
    // Sent events only; dropped ones need eventsOf() with false as its second argument.
    std::vector<const AnalyticsEvent*> sent(const std::string& service) { return analyticsEventLog(engine).eventsOf(service); }
    /// A crash report of an earlier run in the data directory.
    void earlierCrash(const std::string& name) {
        std::filesystem::create_directories(dir / "crashes");
        // The frame holds a mangled name, which must arrive demangled as Ship::steer(). The
        // closing "end" line marks the report as written to its end.
        std::ofstream(dir / "crashes" / name) << "version: 0.1\ntime: 1700000000\npid: 7\nreason: signal 11 SIGSEGV\nbacktrace:\n"
                                              << "#0 0x1 _ZN4Ship5steerEv+0x10\nend\n";
    }

    // Taken while the fixture is constructed, on the thread that then runs the test body and its
    // frames.
    const std::thread::id main = std::this_thread::get_id();
    bool answeredOnMain = false;
};

TEST_F(FirebaseTest, TheDependencyCheckAnswersOnTheMainLoopAndOnlyThenIsThereAnApp) {
    FirebaseSdk& sdk = firebase(engine);
    // Asking before the check is allowed and gives null.
    EXPECT_EQ(sdk.defaultInstance(), nullptr);
    EXPECT_EQ(check(), DependencyStatus::Available);
    EXPECT_TRUE(answeredOnMain);
    ASSERT_NE(sdk.defaultInstance(), nullptr);
    EXPECT_EQ(sdk.defaultInstance()->name(), "[DEFAULT]");
}

TEST_F(FirebaseTest, AFailingCheckNamesTheFailureAndLeavesNoApp) {
    configure("[sandbox.firebase]\ndependency_status = \"UnavailableMissing\"\n");
    EXPECT_EQ(check(), DependencyStatus::UnavailableMissing);
    EXPECT_EQ(firebase(engine).defaultInstance(), nullptr);
    firebase(engine).analytics().logEvent("level_start");
    EXPECT_TRUE(sent("Firebase").empty());
    // The event is not lost silently: it stays in the log as dropped, with the reason. at(0)
    // throws if there is no such entry.
    EXPECT_EQ(analyticsEventLog(engine).eventsOf("Firebase", false).at(0)->dropped, "Firebase is not initialised");
}

// An event that must be dropped, and a piece of text its drop reason must contain.
struct Refused {
    const char* name;
    std::vector<FirebaseParameter> parameters;
    const char* why;
};

TEST_F(FirebaseTest, AnalyticsRefusesWhatTheServiceWouldNotAccept) {
    check();
    FirebaseAnalytics& analytics = firebase(engine).analytics();
    // Each case breaks one rule: an empty name, a leading digit, a space, the firebase_ prefix,
    // and 42 characters where 40 are allowed. The last two have a valid event name, so only the
    // parameter can be at fault; 101 characters is one over the limit for a text value.
    const std::vector<Refused> cases = {
        {"", {}, "invalid event name"},
        {"9lives", {}, "invalid event name"},
        {"has space", {}, "invalid event name"},
        {"firebase_open", {}, "invalid event name"},
        {"a_name_that_runs_on_past_forty_characters_", {}, "invalid event name"},
        {"ok", {{"bad-name", std::int64_t{1}}}, "invalid parameter name"},
        {"ok", {{"note", std::string(101, 'x')}}, "longer than 100 characters"},
    };
    for (const Refused& c : cases) {
        analytics.logEvent(c.name, c.parameters);
        // Refused events are logged too, so the newest entry belongs to the call just made.
        const AnalyticsEvent& last = analyticsEventLog(engine).events().back();
        EXPECT_FALSE(last.sent) << c.name;
        EXPECT_NE(last.dropped.find(c.why), std::string::npos) << c.name << ": " << last.dropped;
    }
    analytics.logEvent("ad_impression", {{"value", 0.012}, {"currency", std::string("USD")}, {"count", std::int64_t{3}}});
    // The one valid event is the only one sent, which also shows that none of the refused ones
    // went out.
    ASSERT_EQ(sent("Firebase").size(), 1u);
    // A double, a string and an integer each keep their type in the JSON, in the order given.
    EXPECT_EQ(sent("Firebase")[0]->parameters.dump(), R"({"value":0.012,"currency":"USD","count":3})");
}

TEST_F(FirebaseTest, DeniedAnalyticsStorageStopsEvents) {
    check();
    FirebaseAnalytics& analytics = firebase(engine).analytics();
    analytics.setConsent({{FirebaseConsentType::AnalyticsStorage, FirebaseConsentStatus::Denied}});
    analytics.logEvent("level_start");
    EXPECT_TRUE(sent("Firebase").empty());
    analytics.setConsent({{FirebaseConsentType::AnalyticsStorage, FirebaseConsentStatus::Granted}});
    analytics.logEvent("level_start");
    // One and not two: the event logged while storage was denied is dropped, not held back until
    // consent is granted.
    EXPECT_EQ(sent("Firebase").size(), 1u);
}

TEST_F(FirebaseTest, CrashReportsOfEarlierRunsAreSentOnceCollectionIsOn) {
    earlierCrash("crash-1700000000-7.txt");
    Crashlytics& crashlytics = firebase(engine).crashlytics();
    crashlytics.setCrashlyticsCollectionEnabled(true);  // no app yet: nothing goes
    EXPECT_TRUE(sent("Crashlytics").empty());
    check();
    // Switched on again after the check, because the call made without an app sent nothing; this
    // is the call that picks up the waiting report.
    crashlytics.setCrashlyticsCollectionEnabled(true);
    ASSERT_EQ(sent("Crashlytics").size(), 1u);
    const AnalyticsEvent& crash = *sent("Crashlytics")[0];
    EXPECT_EQ(crash.name, "crash");
    EXPECT_EQ(crash.parameters["fatal"], true);
    EXPECT_EQ(crash.parameters["reason"], "signal 11 SIGSEGV");
    EXPECT_EQ(crash.parameters["backtrace"][0], "#0 0x1 Ship::steer()+0x10");
    EXPECT_TRUE(logged(LogLevel::Info, "crash-1700000000-7.txt"));
    // A sent report is moved out of the pending ones, which is what keeps a later launch from
    // sending it again.
    EXPECT_TRUE(pendingCrashReports(dir / "crashes").empty());

    crashlytics.setCrashlyticsCollectionEnabled(true);  // switched on again: sent once only
    EXPECT_EQ(sent("Crashlytics").size(), 1u);
    EXPECT_EQ(crashlytics.crashReportsSent(), 1);
}

TEST_F(FirebaseTest, ACrashReportThatCannotBeSentWaitsForALaterLaunch) {
    earlierCrash("crash-1700000000-7.txt");
    check();
    // Goes offline only after the check has succeeded, so the app exists and the network is the
    // one thing missing.
    offline();
    firebase(engine).crashlytics().setCrashlyticsCollectionEnabled(true);
    EXPECT_TRUE(sent("Crashlytics").empty());
    // The report is moved aside only after it was sent, so here it stays where a later launch will
    // find it.
    EXPECT_EQ(pendingCrashReports(dir / "crashes").size(), 1u);
    EXPECT_FALSE(logged(LogLevel::Info, "reported the crash"));
}

TEST_F(FirebaseTest, ExceptionsTheGameDidNotCatchAreReportedFatalWhenAsked) {
    check();
    Crashlytics& crashlytics = firebase(engine).crashlytics();
    engine.reportError(nullptr, "update", "before collection");  // collection off: not sent
    crashlytics.setCrashlyticsCollectionEnabled(true);
    crashlytics.log("opened the store");
    engine.reportError(nullptr, "update", "missing reference PlayButton");
    // Applies from here on: the exception reported above stays non-fatal.
    crashlytics.setReportUncaughtExceptionsAsFatal(true);
    engine.reportError(nullptr, "update", "bad index");
    const auto exceptions = sent("Crashlytics");
    // Three errors were reported, but the first came before collection was switched on.
    ASSERT_EQ(exceptions.size(), 2u);
    // The message joins the two texts given to reportError() with a colon.
    EXPECT_EQ(exceptions[0]->parameters["message"], "update: missing reference PlayButton");
    EXPECT_EQ(exceptions[0]->parameters["fatal"], false);
    EXPECT_EQ(exceptions[0]->parameters["breadcrumbs"], nlohmann::ordered_json::parse(R"(["opened the store"])"));
    EXPECT_EQ(exceptions[1]->parameters["fatal"], true);
    // Breadcrumbs go out with the next exception and are then cleared, so the second one has none.
    EXPECT_TRUE(exceptions[1]->parameters["breadcrumbs"].empty());
}

TEST_F(FirebaseTest, ARunSendsAtMostAHundredExceptions) {
    check();
    firebase(engine).crashlytics().setCrashlyticsCollectionEnabled(true);
    for (int i = 0; i < 150; ++i) engine.reportError(nullptr, "update", "the same fault every frame");
    EXPECT_EQ(sent("Crashlytics").size(), 100u);
    // The 50 exceptions over the limit lead to one warning together. This counts every warning in
    // the log, so an unrelated one would fail the test as well.
    EXPECT_EQ(log->count(LogLevel::Warning), 1u);
}

TEST_F(FirebaseTest, TheMessagingTokenIsKeptBetweenLaunchesAndHandedOutOnTheKitsThread) {
    std::string first, second;
    // Atomic because the listener changes them on the kit's thread. The strings are plain, and are
    // read only after drain() has let that thread finish its work.
    std::atomic<bool> offMain{false};
    std::atomic<int> tokens{0};
    auto listen = [&](std::string& into) {
        // Captures the address of the caller's string by value, since the listener runs long after
        // listen() has returned.
        firebase(engine).messaging().addTokenReceivedListener([&, into = &into](const std::string& token) {
            *into = token;
            offMain = std::this_thread::get_id() != main;
            ++tokens;
        });
    };
    // The listener is added before the check, as the token is handed out once the check has
    // succeeded.
    listen(first);
    check();
    firebase(engine).worker().drain();
    EXPECT_EQ(tokens, 1);
    EXPECT_TRUE(offMain);
    EXPECT_EQ(first.size(), 64u);
    // The service and its listeners go, and what it stored in the data directory stays.
    engine.provide<FirebaseSdk>(nullptr);  // the next launch

    listen(second);
    check();
    firebase(engine).worker().drain();
    EXPECT_EQ(tokens, 2);
    // Equal tokens show that the second launch read the stored one and did not make another.
    EXPECT_EQ(second, first);
}

TEST_F(FirebaseTest, ReceivedMessagesReachTheListeners) {
    std::atomic<int> received{0};
    std::string from;
    // Listens without a dependency check: a delivered message reaches its listeners even before
    // there is an app.
    firebase(engine).messaging().addMessageReceivedListener([&](const FirebaseMessage& m) {
        from = m.from;
        ++received;
    });
    firebase(engine).messaging().deliver({"/topics/harbour", "m1", {{"kind", "reminder"}}});
    // Waits for the kit's thread, which calls the listener; without it the checks below could run
    // before the message arrives.
    firebase(engine).worker().drain();
    EXPECT_EQ(received, 1);
    EXPECT_EQ(from, "/topics/harbour");
}

}  // namespace
}  // namespace tw::testing
