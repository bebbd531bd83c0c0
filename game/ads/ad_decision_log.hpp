#pragma once
// The record of the ad policy's decisions: every request it was asked (and every start-up and
// banner step it took), what it decided, why it refused, which networks it asked and which one
// it sent the ad to, with the game and real time. It is an engine service and fills the state
// dump's "ads" section (docs/state-dump.md); QA and the tests read it.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tw {
class Engine;
}

/// What the policy was asked or did.
enum class AdRequest {
    StartUp,                 // InitialAdsCallForAllNetworks
    BannerLoad,              // the banner's first request, and its retries
    Banner,                  // ShowBannerAd
    BannerHide,              // HideBannerAd
    BannerDestroy,           // DestroyBannerAd
    Interstitial,            // ShowInterstitialAd, plain
    InterstitialAsRewarded,  // ShowInterstitialAd, counted as rewarded
    Rewarded,                // ShowRewardedAd
    AppOpen,                 // ShowAppOpenAd
    AppOpenOnForeground,     // OnAppStateChanged to the foreground
    AppOpenOnResume,         // the app came back from a pause
};

/// What it decided.
enum class AdVerdict {
    Sent,         // an ad was sent to a network to show
    Refused,      // a switch, the reachability or a gap said no; no network was asked
    Unavailable,  // the networks were asked and none had one ready
    Started,      // the start-up ran, or a banner was requested
    Waiting,      // the start-up waits for the facts it lacks
    Forwarded,    // passed to the banner's network as it stands
    Retrying,     // the banner's network is not ready; a retry is scheduled
    GivenUp,      // the banner's retries are used up
};

/// Why it refused (or waits).
enum class AdReason {
    AlreadyStarted,
    AdmobNotInitialised,
    MaxNotInitialised,
    ServerEntryNotApplied,
    NoNetwork,
    InterstitialsOff,
    AppOpenOff,
    RewardedOff,
    BannersOff,
    AppOpenAfterAdOff,
    InterstitialGap,
    InterstitialGapAfterAppOpen,
    RewardedGap,
    AppOpenGap,
    AppOpenGapAfterInterstitial,
    AppOpenGapAfterRewarded,
    NothingReady,
    BannerNetworkNotInitialised,
    NetworkMissing,
};

enum class AdNetworkName { AdMob, Max };

struct AdDecision {
    AdRequest request = AdRequest::StartUp;
    std::optional<bool> forceAdmob;  // the doForceAdmobAd argument, where the request has one
    AdVerdict verdict = AdVerdict::Refused;
    std::vector<AdReason> reasons;   // empty when nothing was refused
    std::optional<AdNetworkName> network;  // the one the ad (or banner call) went to
    std::vector<AdNetworkName> asked;      // the networks asked, in order
    bool panel = false;              // the ad-not-available panel was shown
    double gameTime = 0;             // game clock, seconds
    double realTime = 0;             // real clock, seconds
    std::int64_t frame = 0;
};

const char* toString(AdRequest r);
const char* toString(AdVerdict v);
const char* toString(AdReason r);
const char* toString(AdNetworkName n);

class AdDecisionLog {
public:
    /// The newest decisions kept; older ones are dropped (and counted).
    static constexpr std::size_t kCapacity = 2000;

    /// The engine's log, made on first use; making it adds the state dump's "ads" section.
    static AdDecisionLog& of(tw::Engine& engine);

    /// Stamps `d` with the engine's clocks and frame and keeps it.
    void record(tw::Engine& engine, AdDecision d);
    const std::deque<AdDecision>& decisions() const { return decisions_; }
    /// The last decision; throws std::out_of_range when there is none.
    const AdDecision& last() const;
    /// Decisions recorded over the run, dropped ones included.
    std::uint64_t total() const { return total_; }
    void clear() { decisions_.clear(); }
    /// Has `listener` hear every decision from now on, as it is recorded (stamped), however
    /// many are kept.
    void listen(std::function<void(const AdDecision&)> listener) { listeners_.push_back(std::move(listener)); }

    /// The "ads" section: one object per kept decision, oldest first.
    nlohmann::json toJson() const;

private:
    std::deque<AdDecision> decisions_;
    std::uint64_t total_ = 0;
    std::vector<std::function<void(const AdDecision&)>> listeners_;
};

/// One decision as the state dump shows it.
nlohmann::json toJson(const AdDecision& d);
