// The ad triggers through the real gameplay scene, with an AdMob stand-in that holds an
// interstitial and shows it on the sandbox's full-screen test ad panel: the level-complete
// panel's interstitial shows and closes and the player goes on to the next level; a level
// finished during the periodic ad's countdown shows one ad, not two; pausing during the
// frozen countdown keeps the game paused until Resume; losing the network during it freezes the
// game behind the no-internet screen, asks for no ad offline, and the game goes on once the
// network is back.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/ui/button.hpp"
#include "engine/ui/pointer_events.hpp"
#include "game/ads/show_ads_controller.hpp"
#include "game/ads/show_ads_periodically_game_play.hpp"
#include "game/connectivity/continues_internet_connectivity_controller.hpp"
#include "game/gameflow/level/gameplay_hud.hpp"
#include "kits/adsandbox/test_ad_panel.hpp"
#include "kits/carcontroller/car_controller.hpp"
#include "tests/game/ads/recording_ad_networks.hpp"
#include "tests/support/level_run_fixture.hpp"

namespace tw::testing {
namespace {

/// AdMob holding an interstitial all along: shown on the test ad panel, stamped as the real
/// controller stamps it.
class PresentingAdmob : public RecordingAdmob {
public:
    PresentingAdmob(Engine& engine, CallJournal& calls, adsandbox::TestAdPanel& panel) : RecordingAdmob(engine, calls), panel_(panel), calls_(calls) {
        interstitialReady = interstitialHeld = true;
    }
    void ShowInterstitialAd() override {
        RecordingAdmob::ShowInterstitialAd();
        ShowAdsController* policy = ShowAdsController::Instance();
        policy->lastTimeInterstitialAdCalled = panel_.engine().time().time();
        adsandbox::TestAdRequest request;
        request.network = "AdMob";
        request.adUnitId = "inter-unit";
        request.autoCloseSeconds = 3;
        adsandbox::TestAdCallbacks callbacks;
        // An ad still up when the run ends closes after this stand-in and its journal are gone.
        callbacks.closed = [alive = std::weak_ptr<int>(alive_), &calls = calls_](bool) {
            if (!alive.expired()) calls.push_back("AdMob.closed");
        };
        panel_.present(request, std::move(callbacks));
    }

private:
    adsandbox::TestAdPanel& panel_;
    CallJournal& calls_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class AdTriggersWalk : public LevelRun {
protected:
    ~AdTriggersWalk() override { dropNetworks(); }

    /// Opens level `level` (the autopilot driving) with the two networks in place.
    void openWithNetworks(int level, const std::string& script, bool autopilot) {
        open(level, script, autopilot);
        GameObject& sdk = engine().createObject("AdSdk");
        engine().dontDestroyOnLoad(sdk);
        panel = &sdk.addComponent<adsandbox::TestAdPanel>();
        admob = std::make_unique<PresentingAdmob>(engine(), calls, *panel);
        max = std::make_unique<RecordingMax>(engine(), calls);
        engine().addInputStage([this] {
            if (auto feed = std::exchange(nextInput, nullptr)) feed();
        });
        // The app's server entry turns in-play ads on, every 120 s (none comes before the
        // autopilot finishes level 1).
        ASSERT_TRUE(playUntil([&] { return policy().doShowInGameAds; }, 5.0)) << "the server entry never arrived";
    }
    void dropNetworks() {
        admob.reset();
        max.reset();
    }
    ShowAdsController& policy() { return require(ShowAdsController::Instance(), "ShowAdsController"); }
    ShowAdsPeriodicallyGamePlay& periodic() { return require(ShowAdsPeriodicallyGamePlay::Instance(), "ShowAdsPeriodicallyGamePlay"); }
    /// The run's interstitial requests with `verdict`.
    int interstitials(AdVerdict verdict) {
        int n = 0;
        for (const AdDecision& d : AdDecisionLog::of(engine()).decisions()) n += d.request == AdRequest::Interstitial && d.verdict == verdict;
        return n;
    }
    int shows() { return static_cast<int>(std::count(calls.begin(), calls.end(), "AdMob.ShowInterstitialAd")); }
    bool adUp() { return panel->showing(); }
    /// Plays until the autopilot has reached the finish (the ship's controls taken away).
    void playToTheFinish() {
        const CarController& ship = require(at(kShip).getComponent<CarController>(), "CarController");
        ASSERT_TRUE(playUntil([&] { return shownNow("/Hud/ControlsCanvas") && !ship.canControl; }, 160.0)) << "the autopilot never finished";
    }
    /// Starts the periodic ad's countdown as the game does: an interval of 30 s, the counter one
    /// frame short of it, an interstitial ready.
    void countdownComesDue() {
        policy().inGameAdsDelayTime = 30;
        periodic().timeCounterToShowAd = policy().inGameAdsDelayTime - 0.01f;
        ASSERT_TRUE(playUntil([&] { return periodic().countdownRunning(); }, 1.0));
    }
    void tap(const std::string& path) { pointerTap(at(path)); }
    /// Presses and releases `name` on the keyboard, in the input phases of the next two frames.
    void key(const std::string& name) {
        for (const bool down : {true, false}) {
            nextInput = [this, name, down] { engine().input().setKey(name, down); };
            frame();
        }
    }
    void loseTheNetworkDuringTheCountdown(bool frozen) {
        openWithNetworks(1, kCloseObjective, false);
        play(1.0);
        auto& guard = require(ContinuesInternetConnectivityController::Instance(), "ContinuesInternetConnectivityController");
        guard.waitTimeToCheck = 0.5f;  // a check within the countdown
        periodic().doPauseTimeScale = frozen;
        countdownComesDue();
        const std::size_t decisionsBefore = AdDecisionLog::of(engine()).decisions().size();
        reachable(false);
        play(3.0);
        EXPECT_TRUE(guard.screenShown());
        EXPECT_FALSE(periodic().countdownRunning());
        EXPECT_EQ(AdDecisionLog::of(engine()).decisions().size(), decisionsBefore) << "an ad was asked for offline";
        EXPECT_EQ(engine().time().timeScale(), 0.0) << "the game runs behind the no-internet screen";

        reachable(true);
        play(1.0);
        EXPECT_FALSE(guard.screenShown());
        EXPECT_EQ(engine().time().timeScale(), 1.0) << "the game stays frozen after the network came back";
        EXPECT_EQ(shows(), 1) << "the guard's interstitial on reconnection";
        const double back = now();
        play(1.0);
        EXPECT_GT(now(), back + 0.9);
    }

    CallJournal calls;
    std::function<void()> nextInput;
    adsandbox::TestAdPanel* panel = nullptr;
    std::unique_ptr<PresentingAdmob> admob;
    std::unique_ptr<RecordingMax> max;
};

TEST_F(AdTriggersWalk, TheCompletePanelsInterstitialShowsAndClosesAndThePlayerGoesOnToTheNextLevel) {
    openWithNetworks(1, "", true);
    ASSERT_TRUE(playUntil([&] { return shownNow(kCompletePanel); }, 160.0));
    EXPECT_EQ(interstitials(AdVerdict::Sent), 1);
    EXPECT_EQ(shows(), 1);
    EXPECT_EQ(AdDecisionLog::of(engine()).decisions().back().network, AdNetworkName::AdMob);
    EXPECT_TRUE(adUp());
    EXPECT_TRUE(shownNow("/TestAd"));
    ASSERT_TRUE(playUntil([&] { return !adUp(); }, 5.0)) << "the test ad never closed";
    play(0.2);
    EXPECT_EQ(calls.back(), "AdMob.closed");
    EXPECT_TRUE(shownNow(kCompletePanel));
    EXPECT_EQ(engine().time().timeScale(), 1.0);

    tap(kCompletePanel + "/Next");
    auto nextLevelOpen = [&] {
        const Gameplayhud* hud = engine().findObjectOfType<Gameplayhud>();
        return hud != nullptr && hud->selectedLevel == 2;
    };
    ASSERT_TRUE(playUntil(nextLevelOpen, 20.0));
    EXPECT_EQ(engine().prefs().getInt("Selected_level", 0), 2);
    EXPECT_EQ(shows(), 1) << "the next level opened without another ad";
}

TEST_F(AdTriggersWalk, ALevelFinishedDuringTheCountdownShowsOneAd) {
    openWithNetworks(1, "", true);
    playToTheFinish();
    countdownComesDue();  // the strip over the running game, the complete sequence under way
    ASSERT_TRUE(playUntil([&] { return shownNow(kCompletePanel); }, 3.0));
    play(1.0);  // past the countdown's end
    EXPECT_FALSE(periodic().countdownRunning());
    EXPECT_EQ(shows(), 1) << "the panel's ad and the countdown's ad both showed";
    EXPECT_EQ(interstitials(AdVerdict::Sent), 1);
    EXPECT_EQ(interstitials(AdVerdict::Refused), 1) << "the countdown's request fell in the gap";
    EXPECT_EQ(engine().time().timeScale(), 1.0);
    ASSERT_TRUE(playUntil([&] { return !adUp(); }, 5.0));
    EXPECT_TRUE(shownNow(kCompletePanel));
}

TEST_F(AdTriggersWalk, PausingDuringTheFrozenCountdownKeepsTheGamePausedUntilResume) {
    openWithNetworks(1, kCloseObjective, false);
    const Button& pause = require(at("/Hud/ControlsCanvas/Pause").getComponent<Button>(), "Button");
    ASSERT_TRUE(playUntil([&] { return pause.isActiveAndEnabled(); }, 30.0)) << "the intro never gave the pause button";
    periodic().doPauseTimeScale = true;
    countdownComesDue();
    EXPECT_EQ(engine().time().timeScale(), 0.0);
    play(0.5);
    key("Escape");  // the pause key; the pause dialog's ad shows at once
    EXPECT_TRUE(shownNow("/Hud/PauseDialog"));
    EXPECT_EQ(shows(), 1);
    play(2.5);  // the countdown ends behind the pause dialog
    EXPECT_FALSE(periodic().countdownRunning());
    EXPECT_EQ(engine().time().timeScale(), 0.0) << "the countdown set the game going behind the pause dialog";
    EXPECT_EQ(shows(), 1);
    ASSERT_TRUE(playUntil([&] { return !adUp(); }, 5.0));

    tap("/Hud/PauseDialog/Resume");
    const double resumed = now();
    play(1.0);
    EXPECT_EQ(engine().time().timeScale(), 1.0);
    EXPECT_GT(now(), resumed + 0.9);
}

TEST_F(AdTriggersWalk, LosingTheNetworkDuringTheFullScreenCountdownFreezesTheGameUntilItIsBack) { loseTheNetworkDuringTheCountdown(true); }

TEST_F(AdTriggersWalk, LosingTheNetworkDuringTheStripCountdownFreezesTheGameUntilItIsBack) { loseTheNetworkDuringTheCountdown(false); }

}  // namespace
}  // namespace tw::testing
