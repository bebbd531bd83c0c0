/*
 * Keeps a bounded queue of the ad policy's decisions and turns them into text and JSON. The log is
 * made on first use as an engine service, and making it also hooks it into the state dump. A new
 * decision is stamped with the clocks, handed to the listeners and then queued, and the oldest one
 * falls out past the capacity. The JSON is built from the toString texts, so changing a text
 * changes the dump.
 */
#include "game/ads/ad_decision_log.hpp"

#include <memory>
#include <stdexcept>

#include "engine/debug/state_dump.hpp"
#include "engine/loop/engine.hpp"

const char* toString(AdRequest r) {
    switch (r) {
        case AdRequest::StartUp: return "startUp";
        case AdRequest::BannerLoad: return "bannerLoad";
        case AdRequest::Banner: return "banner";
        case AdRequest::BannerHide: return "bannerHide";
        case AdRequest::BannerDestroy: return "bannerDestroy";
        case AdRequest::Interstitial: return "interstitial";
        case AdRequest::InterstitialAsRewarded: return "interstitialAsRewarded";
        case AdRequest::Rewarded: return "rewarded";
        case AdRequest::AppOpen: return "appOpen";
        case AdRequest::AppOpenOnForeground: return "appOpenOnForeground";
        case AdRequest::AppOpenOnResume: return "appOpenOnResume";
    }
    // Reached by a value outside the enumerators. The switch has no default, so a compiler can
    // warn when a new enumerator is added without a text.
    return "?";
}

const char* toString(AdVerdict v) {
    switch (v) {
        case AdVerdict::Sent: return "sent";
        case AdVerdict::Refused: return "refused";
        case AdVerdict::Unavailable: return "unavailable";
        case AdVerdict::Started: return "started";
        case AdVerdict::Waiting: return "waiting";
        case AdVerdict::Forwarded: return "forwarded";
        case AdVerdict::Retrying: return "retrying";
        case AdVerdict::GivenUp: return "given up";
    }
    return "?";
}

const char* toString(AdReason r) {
    switch (r) {
        case AdReason::AlreadyStarted: return "already started";
        case AdReason::AdmobNotInitialised: return "AdMob not initialised";
        case AdReason::MaxNotInitialised: return "MAX not initialised";
        case AdReason::ServerEntryNotApplied: return "server entry not applied";
        case AdReason::NoNetwork: return "no network reachability";
        case AdReason::InterstitialsOff: return "showInterstitialAdsFlag off";
        case AdReason::AppOpenOff: return "showAppOpenAdsFlag off";
        case AdReason::RewardedOff: return "showRewardedAdsFlag off";
        case AdReason::BannersOff: return "showBannerAdsFlag off";
        case AdReason::AppOpenAfterAdOff: return "doShowAppOpenAfterAd off";
        case AdReason::InterstitialGap: return "inside interstitialAdDelayTime after the last interstitial";
        case AdReason::InterstitialGapAfterAppOpen: return "inside interstitialAdDelayTime after the last app-open ad";
        case AdReason::RewardedGap: return "inside rewardedAdDelayTime after the last rewarded ad";
        case AdReason::AppOpenGap: return "inside 5 s after the last app-open ad";
        case AdReason::AppOpenGapAfterInterstitial: return "inside 5 s after the last interstitial";
        case AdReason::AppOpenGapAfterRewarded: return "inside 5 s after the last rewarded ad";
        case AdReason::NothingReady: return "no network has one ready";
        case AdReason::BannerNetworkNotInitialised: return "the banner's network is not initialised";
        case AdReason::NetworkMissing: return "the network's controller is missing";
    }
    return "?";
}

const char* toString(AdNetworkName n) { return n == AdNetworkName::AdMob ? "AdMob" : "MAX"; }

AdDecisionLog& AdDecisionLog::of(tw::Engine& engine) {
    if (AdDecisionLog* log = engine.service<AdDecisionLog>()) return *log;
    auto log = std::make_shared<AdDecisionLog>();
    engine.provide<AdDecisionLog>(log);
    // The section holds a plain pointer, so the log has to live as long as the dump can call it;
    // the engine was handed the shared pointer just before.
    tw::stateDump(engine).addSection("ads", [raw = log.get()] { return raw->toJson(); });
    return *log;
}

void AdDecisionLog::record(tw::Engine& engine, AdDecision d) {
    // Whatever the caller put in these three fields is overwritten.
    d.gameTime = engine.time().time();
    d.realTime = engine.time().realTime();
    d.frame = engine.time().frameCount();
    // Listeners run before the decision is stored: inside one, last() and total() do not include
    // it yet. A listener must not call listen(), which could move the vector being walked.
    for (const auto& listener : listeners_) listener(d);
    decisions_.push_back(std::move(d));
    ++total_;
    // Each call adds one, so dropping one is enough: the 2001st decision pushes out the first,
    // while total_ reads 2001.
    if (decisions_.size() > kCapacity) decisions_.pop_front();
}

const AdDecision& AdDecisionLog::last() const {
    // Also the case after clear(), even though total() keeps its count.
    if (decisions_.empty()) throw std::out_of_range("no ad decision recorded");
    return decisions_.back();
}

nlohmann::json AdDecisionLog::toJson() const {
    nlohmann::json out = nlohmann::json::array();
    // The leading :: is needed, because inside the class the member toJson() hides the free
    // function.
    for (const AdDecision& d : decisions_) out.push_back(::toJson(d));
    return out;
}

nlohmann::json toJson(const AdDecision& d) {
    using nlohmann::json;
    std::string reason;
    // NoNetwork followed by NothingReady gives "no network reachability; no network has one
    // ready".
    for (AdReason r : d.reasons) reason += (reason.empty() ? "" : "; ") + std::string(toString(r));
    json asked = json::array();
    for (AdNetworkName n : d.asked) asked.push_back(toString(n));
    // Empty optionals and an empty reason become JSON null, so each key is present in every
    // object.
    return json{{"request", toString(d.request)},
                {"forceAdmob", d.forceAdmob ? json(*d.forceAdmob) : json()},
                {"verdict", toString(d.verdict)},
                {"reason", reason.empty() ? json() : json(reason)},
                {"network", d.network ? json(toString(*d.network)) : json()},
                {"asked", std::move(asked)},
                {"panel", d.panel},
                {"gameTime", d.gameTime},
                {"realTime", d.realTime},
                {"frame", d.frame}};
}
