#pragma once
// A live scene with a reachability the test switches, a pinger the test answers by hand and a
// stand-in ad policy that records the interstitials asked of it.
#include <memory>
#include <utility>
#include <vector>

#include "engine/platform/pinger.hpp"
#include "engine/platform/reachability.hpp"
#include "game/ads/ad_policy.hpp"
#include "game/gameflow/base/singleton.hpp"
#include "game/util/internet_available.hpp"
#include "tests/support/shared_base_fixture.hpp"

namespace tw::testing {

/// Pings that end only when the test answers them.
class ManualPinger : public Pinger {
public:
    using Pinger::Pinger;
    /// Answers the oldest unanswered ping with `timeMs` (-1: failed).
    void answer(int timeMs) {
        PingCompletion done = std::move(pending.front());
        pending.erase(pending.begin());
        done(PingOutcome{timeMs, timeMs < 0 ? "unreachable" : ""});
    }
    std::vector<std::string> addresses;
    std::vector<PingCompletion> pending;

protected:
    void start(const std::string& address, PingCompletion done) override {
        addresses.push_back(address);
        pending.push_back(std::move(done));
    }
};

class RecordingPolicy;
using RecordingPolicyBase = Singleton<RecordingPolicy, AdPolicy>;
class RecordingPolicy : public RecordingPolicyBase {
    TW_COMPONENT(RecordingPolicy, RecordingPolicyBase)
public:
    bool promotions = false;
    std::vector<std::pair<bool, bool>> interstitials;  // (doForceAdmobAd, doConsiderAsRewardedAd)
    bool showCustomNativeAds() const override { return promotions; }
    bool IsInternetAvailable() const override { return internetAvailable(engine()); }
    void ShowInterstitialAd(bool doForceAdmobAd, bool doConsiderAsRewardedAd) override {
        interstitials.emplace_back(doForceAdmobAd, doConsiderAsRewardedAd);
    }
    bool ShowRewardedAd(bool) override { return false; }
};

class ConnectivityTest : public SharedBaseTest {
protected:
    ConnectivityTest() {
        engine.provide<Reachability>(reachability);
        engine.provide<Pinger>(pinger);
    }
    void goOffline() { reachability->force(NetworkReachability::NotReachable); }
    void goOnline() { reachability->force(std::nullopt); }

    std::shared_ptr<FixedReachability> reachability = std::make_shared<FixedReachability>();
    std::shared_ptr<ManualPinger> pinger = std::make_shared<ManualPinger>(engine.mainLoopPoster());
};

}  // namespace tw::testing
