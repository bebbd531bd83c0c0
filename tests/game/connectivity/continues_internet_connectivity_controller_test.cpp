// The offline guard: within one check of going offline the game freezes behind the screen;
// within one check of coming back the saved time scale returns and an interstitial is asked for.
#include <gtest/gtest.h>

#include "game/connectivity/continues_internet_connectivity_controller.hpp"
#include "tests/game/connectivity/connectivity_fixture.hpp"

namespace tw::testing {
namespace {

class OfflineGuard : public ConnectivityTest {
protected:
    // With the default 0.02 s physics step, one check of 5 s is 250 frames, whatever the time scale.
    static constexpr int kFramesPerCheck = 250;

    OfflineGuard() {
        auto& object = liveScene().createObject("Guard");
        screen = &engine.createObject("InternetConnectivityCanvas", &object);
        screen->setActive(false);
        guard = &object.addComponent<ContinuesInternetConnectivityController>();
        guard->internetConnectivityCanvas = screen;
        frames(1);  // started; the counter has its first step
    }
    /// Runs frames until `holds` (at most two checks' worth); returns how many ran.
    template <class P>
    int framesUntil(P holds) {
        int n = 0;
        while (!holds() && n < 2 * kFramesPerCheck) frames(1), ++n;
        return n;
    }
    /// Runs one check interval's frames (and a frame of slack for the float counter).
    void oneCheck() { frames(kFramesPerCheck + 1); }
    bool screenUp() const { return screen->activeInHierarchy(); }
    double timeScale() const { return engine.time().timeScale(); }

    GameObject* screen = nullptr;
    ContinuesInternetConnectivityController* guard = nullptr;
    RecordingPolicy& policy = make<RecordingPolicy>("Policy");
};

TEST_F(OfflineGuard, GoingOfflineFreezesPlayBehindTheScreenWithinOneCheck) {
    frames(100);  // part way through an interval
    goOffline();
    const int took = framesUntil([this] { return screenUp(); });
    EXPECT_GE(took, kFramesPerCheck - 100 - 2);
    EXPECT_LE(took, kFramesPerCheck - 100 + 1);
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(policy.interstitials.empty());
}

TEST_F(OfflineGuard, StayingOfflineKeepsTheGameFrozenAndAsksForNothing) {
    goOffline();
    for (int check = 0; check < 4; ++check) oneCheck();
    EXPECT_TRUE(screenUp());
    EXPECT_EQ(timeScale(), 0);
    EXPECT_EQ(guard->savedTimeScale(), 1);  // not overwritten by the frozen scale
    EXPECT_TRUE(policy.interstitials.empty());
}

TEST_F(OfflineGuard, OnlineWithTheScreenDownChangesNothing) {
    for (int check = 0; check < 3; ++check) oneCheck();
    EXPECT_FALSE(screenUp());
    EXPECT_EQ(timeScale(), 1);
    EXPECT_TRUE(policy.interstitials.empty());
}

// Play (1), under the objective dialog (0.00001), already paused by another screen (0): the
// scale in force when the device went offline is the one the game gets back.
class OfflineGuardSavedScale : public OfflineGuard, public ::testing::WithParamInterface<double> {};

TEST_P(OfflineGuardSavedScale, ComingBackRestoresTheSavedTimeScaleAndAsksForAnInterstitial) {
    engine.time().setTimeScale(GetParam());
    goOffline();
    framesUntil([this] { return screenUp(); });
    ASSERT_TRUE(screenUp());
    goOnline();
    // The screen moves only at a check: the next one is a whole interval away.
    const int took = framesUntil([this] { return !screenUp(); });
    EXPECT_GE(took, kFramesPerCheck - 2);
    EXPECT_LE(took, kFramesPerCheck + 1);
    EXPECT_FLOAT_EQ(static_cast<float>(timeScale()), static_cast<float>(GetParam()));
    ASSERT_EQ(policy.interstitials.size(), 1u);
    EXPECT_EQ(policy.interstitials[0], std::make_pair(true, false));  // plain, AdMob first
    oneCheck();
    EXPECT_EQ(policy.interstitials.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Scales, OfflineGuardSavedScale, ::testing::Values(1.0, 0.00001, 0.0));

TEST_F(OfflineGuard, ComingBackWithoutAnAdPolicyStillLetsTheGameGoOn) {
    goOffline();
    oneCheck();
    engine.destroy(policy);
    goOnline();
    oneCheck();
    EXPECT_FALSE(screenUp());
    EXPECT_EQ(timeScale(), 1);
}

}  // namespace
}  // namespace tw::testing
