// The simulator's report from session results: sums, the rates a studio reads and the refusals
// merged by reason, whatever order the sessions end in; and the policy's decisions counted
// into a session's formats.
#include "app/adsim/ad_report.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "app/adsim/session_runner.hpp"
#include "game/ads/ad_decision_log.hpp"

namespace tw::adsim {
namespace {

// Sets the index and the two durations, in seconds; the rest keeps its defaults, so a test fills
// in just the counts and start-up fields it checks.
SessionResult session(int index, double playSeconds, double sessionSeconds) {
    SessionResult s;
    s.index = index;
    s.playSeconds = playSeconds;
    s.sessionSeconds = sessionSeconds;
    return s;
}

// The sessions add up to 600 + 600 = 1200 s of play within 660 + 720 = 1380 s of session. Shows
// per minute divide by play time and screen shares by session time; the two totals differ, so a
// rate that took the wrong one fails here.
TEST(AdReport, AddsTheSessionsUpAndDerivesTheRates) {
    SessionResult a = session(0, 600, 660);
    FormatCounts& ai = a.at(Format::Interstitial);
    // Filled by position, so reordering the members of FormatCounts changes what these figures
    // mean. The 10 requests are 4 sent and 6 refused; 5 goes into the fill rate's divisor, 0.016
    // is revenue and 24 the seconds on screen.
    ai = {10, 4, {{"inside interstitialAdDelayTime after the last interstitial", 6}}, 5, 4, 4, 0.016, 24};
    a.at(Format::Banner) = {1, 1, {}, 20, 19, 19, 0.0095, 600};
    // Session a has a start-up time and b a reason for waiting instead, so the report has to keep
    // the two kinds apart.
    a.adStartUpAt = 2.0;
    SessionResult b = session(1, 600, 720);
    b.at(Format::Interstitial) = {6, 2, {{"inside interstitialAdDelayTime after the last interstitial", 3}, {"no network has one ready", 1}}, 3, 2, 2, 0.008, 12};
    // Both requests are refused and nothing is loaded, which leaves the fill rate with a divisor
    // of zero.
    b.at(Format::Rewarded) = {2, 0, {{"showRewardedAdsFlag off", 2}}, 0, 0, 0, 0, 0};
    b.adStartUpWait = "server entry not applied";
    b.levelsStarted = 3;
    b.levelsCompleted = 2;

    // The sessions go in against their index order here and in index order further down, with the
    // other arguments unchanged, so a difference between the reports can come from the order
    // alone.
    const AdReport r = aggregate({b, a}, "flags.json", 7, 10);
    EXPECT_EQ(r.sessions, 2);
    EXPECT_DOUBLE_EQ(r.playSeconds, 1200);
    EXPECT_DOUBLE_EQ(r.sessionSeconds, 1380);
    const FormatReport& i = r.at(Format::Interstitial);
    EXPECT_EQ(i.total.requests, 16u);
    EXPECT_EQ(i.total.sent, 6u);
    // Refusals merge by their exact text: 6 from a and 3 from b make 9, while the reason b alone
    // has keeps its 1.
    EXPECT_EQ(i.total.refusals.at("inside interstitialAdDelayTime after the last interstitial"), 9u);
    EXPECT_EQ(i.total.refusals.at("no network has one ready"), 1u);
    ASSERT_TRUE(i.fillRate);
    // 4 + 2 over 5 + 3: the rate comes from the summed counts, not from averaging the two
    // sessions' own rates.
    EXPECT_DOUBLE_EQ(*i.fillRate, 6.0 / 8.0);
    EXPECT_DOUBLE_EQ(i.showsPerMinute, 6.0 / 20.0);        // 6 shows in 20 minutes of play
    EXPECT_DOUBLE_EQ(i.timeShare, 36.0 / 1380.0);          // on screen over the sessions' time
    EXPECT_FALSE(r.at(Format::Rewarded).fillRate);         // nothing loaded: no fill rate, not 0
    EXPECT_DOUBLE_EQ(r.at(Format::Banner).timeShare, 600.0 / 1380.0);
    EXPECT_DOUBLE_EQ(r.revenue, 0.016 + 0.008 + 0.0095);
    EXPECT_DOUBLE_EQ(r.fullScreenTimeShare, 36.0 / 1380.0);  // banners are not full-screen time
    EXPECT_EQ(r.sessionsWithAdStartUp, 1);
    // The mean is taken over the sessions that started their ads. Counting b as zero would give
    // 1.0.
    EXPECT_DOUBLE_EQ(*r.meanAdStartUpAt, 2.0);
    EXPECT_EQ(r.adStartUpWaits.at("server entry not applied"), 1);
    EXPECT_EQ(r.levelsStarted, 3);

    // The order the sessions ended in does not show in the report.
    EXPECT_EQ(toJson(aggregate({a, b}, "flags.json", 7, 10)).dump(), toJson(r).dump());
    // The text table is compared as well as the JSON, since it has its own writer. Both
    // comparisons are of exact text, so even a differently sorted reason would show.
    std::ostringstream one, two;
    writeTable(r, one);
    writeTable(aggregate({a, b}, "flags.json", 7, 10), two);
    EXPECT_EQ(one.str(), two.str());
    EXPECT_NE(one.str().find("  rewarded              2  showRewardedAdsFlag off\n"), std::string::npos) << one.str();
    // The row follows from the sums: 6 of 8 is 75.0%, 6 shows in 20 minutes is 0.30, 0.016 + 0.008
    // is 0.0240 and 36 of 1380 s is 2.6%. The padding is part of the match, so a changed column
    // width breaks it.
    EXPECT_NE(one.str().find("interstitial         16         6         8         6   75.0%         6     0.30      0.0240     2.6%\n"),
              std::string::npos)
        << one.str();
}

TEST(AdReport, SessionsWithoutPlayOrAdsGiveZerosNotDivisionsByZero) {
    const AdReport r = aggregate({session(0, 0, 0)}, "f", 1, 1);
    for (Format f : kAllFormats) {
        // With no play, no session time and no loads, the divisors are zero. NaN equals nothing,
        // itself included, so the comparisons with 0 below would fail on it.
        EXPECT_FALSE(r.at(f).fillRate);
        EXPECT_EQ(r.at(f).showsPerMinute, 0);
        EXPECT_EQ(r.at(f).timeShare, 0);
    }
    std::ostringstream out;
    writeTable(r, out);
    EXPECT_EQ(out.str().find("nan"), std::string::npos) << out.str();
    // This session has neither a start-up time nor a recorded wait, and the table must still say
    // why its ads did not start.
    EXPECT_NE(out.str().find("never started in 1: waiting, never asked"), std::string::npos) << out.str();
}

TEST(AdReport, AResultSurvivesItsJson) {
    SessionResult s = session(3, 61.5, 70.25);
    // The seed needs 64 bits on its way through the JSON; cut to 32 bits, this one would come back
    // as 0.
    s.seed = 1ull << 62;
    s.at(Format::AppOpen) = {3, 1, {{"inside 5 s after the last app-open ad", 2}}, 2, 1, 1, 0.002, 6.5};
    s.adStartUpAt = 1.25;
    // Goes through text, not just a JSON object, and compares the whole struct, so a field set
    // here but left out of either direction fails.
    EXPECT_EQ(sessionResultFromJson(nlohmann::json::parse(toJson(s).dump())), s);
    // A result with fields missing must be refused, not filled with defaults. The JSON library's
    // own exceptions do not derive from std::runtime_error, so the reader has to raise this type
    // itself.
    EXPECT_THROW(sessionResultFromJson(nlohmann::json{{"index", 1}}), std::runtime_error);
}

// The time is fixed at 4.5 for every decision made here; the start-up test reads that figure back.
AdDecision decision(AdRequest request, AdVerdict verdict, std::vector<AdReason> reasons = {}) {
    AdDecision d;
    d.request = request;
    d.verdict = verdict;
    d.reasons = std::move(reasons);
    d.gameTime = 4.5;
    return d;
}

TEST(CountDecision, EachRequestGoesToItsFormatAsSentOrRefusedByReason) {
    struct Case {
        AdDecision d;
        std::optional<Format> format;  // none: not a request of a format
        bool sent;
        // The key expected among the refusals; left empty when the request is sent or belongs to
        // no format.
        std::string reason;
    };
    // Started and Forwarded count as sent, while Retrying, Unavailable and GivenUp count as
    // refusals. An interstitial shown as a rewarded ad counts under Rewarded. Several reasons join
    // with "; " into one key, and a refusal without a reason is filed under its verdict, "given
    // up".
    const std::vector<Case> cases = {
        {decision(AdRequest::Interstitial, AdVerdict::Sent), Format::Interstitial, true, ""},
        {decision(AdRequest::Interstitial, AdVerdict::Refused, {AdReason::InterstitialGap}), Format::Interstitial, false,
         "inside interstitialAdDelayTime after the last interstitial"},
        {decision(AdRequest::InterstitialAsRewarded, AdVerdict::Sent), Format::Rewarded, true, ""},
        {decision(AdRequest::Rewarded, AdVerdict::Unavailable, {AdReason::NothingReady}), Format::Rewarded, false, "no network has one ready"},
        {decision(AdRequest::AppOpenOnResume, AdVerdict::Refused, {AdReason::AppOpenAfterAdOff}), Format::AppOpen, false, "doShowAppOpenAfterAd off"},
        {decision(AdRequest::AppOpenOnForeground, AdVerdict::Refused, {AdReason::AppOpenOff}), Format::AppOpen, false, "showAppOpenAdsFlag off"},
        {decision(AdRequest::BannerLoad, AdVerdict::Started), Format::Banner, true, ""},
        {decision(AdRequest::BannerLoad, AdVerdict::Retrying, {AdReason::BannerNetworkNotInitialised}), Format::Banner, false,
         "the banner's network is not initialised"},
        {decision(AdRequest::Banner, AdVerdict::Forwarded), Format::Banner, true, ""},
        {decision(AdRequest::BannerHide, AdVerdict::Forwarded), std::nullopt, false, ""},
        {decision(AdRequest::BannerDestroy, AdVerdict::Unavailable, {AdReason::NetworkMissing}), std::nullopt, false, ""},
        {decision(AdRequest::AppOpen, AdVerdict::Refused, {AdReason::NoNetwork, AdReason::AppOpenOff}), Format::AppOpen, false,
         "no network reachability; showAppOpenAdsFlag off"},
        {decision(AdRequest::Rewarded, AdVerdict::GivenUp), Format::Rewarded, false, "given up"},
    };
    for (const Case& c : cases) {
        // A new result for each case, so that counts from an earlier decision cannot hide a wrong
        // one.
        SessionResult r;
        countDecision(r, c.d);
        for (Format f : kAllFormats) {
            const FormatCounts& counts = r.at(f);
            // An empty optional equals no format, so the hide and destroy cases expect zeros in
            // all of them.
            const bool mine = c.format == f;
            EXPECT_EQ(counts.requests, mine ? 1u : 0u) << toString(c.d.request) << " in " << formatName(f);
            EXPECT_EQ(counts.sent, mine && c.sent ? 1u : 0u) << toString(c.d.request);
            // Compares the whole map: a decision with two reasons must add one entry with count 1,
            // not one entry per reason.
            if (mine && !c.sent) EXPECT_EQ(counts.refusals, (std::map<std::string, std::uint64_t>{{c.reason, 1}})) << toString(c.d.request);
            else EXPECT_TRUE(counts.refusals.empty()) << toString(c.d.request);
        }
    }
}

TEST(CountDecision, TheStartUpIsTimedOnceAndItsWaitsNamed) {
    SessionResult r;
    // Both reasons must appear in the wait text, in the order given, and a waiting start-up must
    // not set the time.
    countDecision(r, decision(AdRequest::StartUp, AdVerdict::Waiting, {AdReason::AdmobNotInitialised, AdReason::MaxNotInitialised}));
    EXPECT_EQ(r.adStartUpWait, "AdMob not initialised; MAX not initialised");
    EXPECT_FALSE(r.adStartUpAt);
    countDecision(r, decision(AdRequest::StartUp, AdVerdict::Started));
    AdDecision again = decision(AdRequest::StartUp, AdVerdict::Refused, {AdReason::AlreadyStarted});
    // A time unlike 4.5, so that a repeated start-up overwriting the first one would show.
    again.gameTime = 99;
    countDecision(r, again);
    EXPECT_EQ(r.adStartUpAt, 4.5);
    // The successful start clears the wait, and the later AlreadyStarted refusal must not bring a
    // reason back.
    EXPECT_EQ(r.adStartUpWait, "");
    // Start-up decisions belong to no format and must not add to the request counts.
    for (Format f : kAllFormats) EXPECT_EQ(r.at(f).requests, 0u);
}

}  // namespace
}  // namespace tw::adsim
