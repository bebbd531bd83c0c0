// The gameplay HUD: the objective over a near-frozen game, pause and resume, the two outcome
// sequences with their progression rules, the rate dialog, the loader buttons and the time
// label formats.
#include "kits/carcontroller/car_controller.hpp"
#include "tests/game/gameflow/level/gameplay_fixture.hpp"

namespace tw::testing {
namespace {

using HudTest = GameplayTest;

// The ten seconds are real time. At a scale of 0.00001 they move the game clock by about 0.0001 s,
// well inside the 0.001 allowed, so timers running on game time practically stand still until the
// dialog is closed.
TEST_F(HudTest, ObjectiveHoldsTheGameNearlyFrozenUntilClosed) {
    Gameplayhud& h = openHud(2);
    frames(1);
    EXPECT_TRUE(shown(h.Objectivedialog));
    EXPECT_EQ(h.Objective->text, "Go Captain Your Journey Start Now For Exploring Exoctic Locations In The World.");
    EXPECT_EQ(h.Timer->text, "100");
    EXPECT_EQ(h.timeValue, 100);
    EXPECT_FALSE(shown(h.ControlsCanvas));
    EXPECT_DOUBLE_EQ(engine.time().timeScale(), 0.00001);
    const double before = engine.time().time();
    seconds(10);
    EXPECT_LT(engine.time().time() - before, 0.001);
    EXPECT_EQ(events("Start"), std::vector<int>{2});

    h.CloseObjectiveDialog();
    EXPECT_DOUBLE_EQ(engine.time().timeScale(), 1.0);
    EXPECT_FALSE(shown(h.Objectivedialog));
    EXPECT_TRUE(shown(h.ControlsCanvas));
    frames(1);
    EXPECT_EQ(clicks(), 1);
}

// The freeze does not depend on the dialog being shown. A level without an objective still starts
// at the tiny scale and leaves the timer label empty.
TEST_F(HudTest, LevelsOutsideOneToTenShowNoObjectiveButStillFreeze) {
    Gameplayhud& h = openHud(11);
    frames(1);
    EXPECT_FALSE(shown(h.Objectivedialog));
    EXPECT_EQ(h.Timer->text, "");
    EXPECT_DOUBLE_EQ(engine.time().timeScale(), 0.00001);
}

TEST_F(HudTest, PauseHidesTheControlsAndResumeRestoresThem) {
    Gameplayhud& h = openHud(1);
    h.CloseObjectiveDialog();
    h.OnPausePressed();
    EXPECT_FALSE(shown(h.ControlsCanvas));
    EXPECT_TRUE(shown(h.PauseDialog));
    EXPECT_DOUBLE_EQ(engine.time().timeScale(), 0.0);
    h.OnResumePressed();
    EXPECT_TRUE(shown(h.ControlsCanvas));
    EXPECT_FALSE(shown(h.PauseDialog));
    EXPECT_DOUBLE_EQ(engine.time().timeScale(), 1.0);
}

// The wait before the panel runs on game time. One second passes before the pause, the five paused
// seconds add nothing, and the last 1.1 bring the total to 2.1, just past the two seconds needed.
TEST_F(HudTest, PauseDuringTheOutcomeWaitDelaysThePanel) {
    Gameplayhud& h = openHud(1);
    h.CloseObjectiveDialog();
    h.ShowFailedDialog();
    seconds(1);
    h.OnPausePressed();
    seconds(5);
    EXPECT_FALSE(shown(h.LevelFail));
    h.OnResumePressed();
    seconds(1.1);
    EXPECT_TRUE(shown(h.LevelFail));
}

// Completing a level with "Selected_level" and "unlockLevel" as given.
struct Progression {
    int level, unlock;
    int levelAfter, unlockAfter;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Progression. Without it a failing case would be printed as raw bytes.
void PrintTo(const Progression& p, std::ostream* os) { *os << "level " << p.level << " unlock " << p.unlock; }

class ProgressionTest : public GameplayTest, public ::testing::WithParamInterface<Progression> {};

// Completion works in two stages. The 450 coins are added during the call (100 + 450 = 550), while
// the level keys, the done mark and the panel follow after two seconds. The checks at 1.9 s and
// 2.1 s sit on either side of that moment, and the last coin check shows that the second stage
// does not pay again.
TEST_P(ProgressionTest, CompletionPaysAtOnceAndAdvancesAfterTwoSeconds) {
    const Progression p = GetParam();
    engine.prefs().setInt("unlockLevel", p.unlock);
    engine.prefs().setInt("Coins", 100);
    Gameplayhud& h = openHud(p.level);
    h.CloseObjectiveDialog();
    h.ShowLevelCompleteDialog();
    EXPECT_EQ(coins(), 550);
    seconds(1.9);
    EXPECT_FALSE(shown(h.LevelComplete));
    EXPECT_EQ(pref("Selected_level"), p.level);
    EXPECT_EQ(pref("LevelCompleted" + std::to_string(p.level)), 0) << "marked done before the panel";
    seconds(0.2);
    EXPECT_TRUE(shown(h.LevelComplete));
    EXPECT_EQ(pref("LevelCompleted" + std::to_string(p.level)), 1) << "level selection shows it done";
    EXPECT_FALSE(shown(h.ControlsCanvas));
    EXPECT_EQ(played("level_success"), 1);
    EXPECT_EQ(pref("Selected_level"), p.levelAfter);
    EXPECT_EQ(pref("unlockLevel"), p.unlockAfter);
    EXPECT_EQ(events("Complete"), std::vector<int>{p.level});
    EXPECT_EQ(coins(), 550);
}

// The unlock value grows by one from where it stands, whatever level was played: 5 becomes 6 after
// level 1, and 1 becomes only 2 after level 2. The two values are limited separately, so from
// level 8 with 10 unlocked the level still moves to 9.
INSTANTIATE_TEST_SUITE_P(Rules, ProgressionTest,
                         ::testing::Values(Progression{3, 3, 4, 4},     // the ordinary step
                                           Progression{1, 5, 2, 6},     // replaying unlocks one more
                                           Progression{8, 8, 9, 9},     // the last level that advances
                                           Progression{9, 9, 9, 9},     // level 9 advances nothing
                                           Progression{10, 10, 10, 10}, // nor does level 10
                                           Progression{8, 10, 9, 10},   // the unlock value stops at 10
                                           Progression{2, 1, 3, 2}));

class FirstOutcomeTest : public GameplayTest, public ::testing::WithParamInterface<bool> {};

// The first outcome claims the level at once, not when its panel appears. Later calls, including a
// direct StartLevelComplete and a crash claim, must find it taken, or the player could be paid
// twice or see both panels.
TEST_P(FirstOutcomeTest, StandsAndLaterStartsOfEitherSequenceDoNothing) {
    const bool completeFirst = GetParam();
    Gameplayhud& h = openHud(3);
    h.CloseObjectiveDialog();
    GameObject& ship = object("Ship");
    auto& car = ship.addComponent<CarController>();
    // The HUD reaches the ship through its player list, so the car has to be in it before the
    // outcome starts for its control to be switched off.
    h.player.emplace_back(ship);
    if (completeFirst) h.ShowLevelCompleteDialog();
    else h.ShowFailedDialog();
    EXPECT_TRUE(h.levelOver());
    EXPECT_FALSE(car.canControl) << "the ship takes no more input";
    // Half a second falls inside the two-second wait, so the extra calls arrive while the first
    // sequence is still pending.
    seconds(0.5);
    h.ShowLevelCompleteDialog();
    h.StartLevelComplete();
    h.ShowFailedDialog();
    EXPECT_FALSE(h.claimCrash());
    // Long enough for a wrongly started second sequence to finish too: begun at 0.5 s, its panel
    // would be due at 2.5 s, and the checks run at 3.5 s.
    seconds(3);
    // A second completion would show up here as 900, and a completion slipping in after a failure
    // as 450.
    EXPECT_EQ(coins(), completeFirst ? 450 : 0);
    EXPECT_EQ(shown(h.LevelComplete), completeFirst);
    EXPECT_EQ(shown(h.LevelFail), !completeFirst);
    EXPECT_EQ(played("level_success"), completeFirst ? 1 : 0);
    EXPECT_EQ(played("level_fail"), completeFirst ? 0 : 1);
    EXPECT_EQ(events("Complete"), completeFirst ? std::vector<int>{3} : std::vector<int>{});
    EXPECT_EQ(events("Fail"), completeFirst ? std::vector<int>{} : std::vector<int>{3});
    EXPECT_EQ(pref("Selected_level"), completeFirst ? 4 : 3);
    EXPECT_EQ(pref("LevelCompleted3"), completeFirst ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, FirstOutcomeTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "CompleteFirst" : "FailedFirst"; });

TEST_F(HudTest, FailedSequenceShowsThePanelTwoSecondsLater) {
    Gameplayhud& h = openHud(4);
    h.CloseObjectiveDialog();
    h.ShowFailedDialog();
    seconds(1.9);
    EXPECT_FALSE(shown(h.LevelFail));
    seconds(0.2);
    EXPECT_TRUE(shown(h.LevelFail));
    EXPECT_FALSE(shown(h.ControlsCanvas));
    EXPECT_EQ(played("level_fail"), 1);
    EXPECT_EQ(events("Fail"), std::vector<int>{4});
    const nlohmann::json dump = analyticsEventLog(engine).dump();
    // Opening the level has already sent its Start event, so the failure is the second entry, at
    // index 1.
    ASSERT_EQ(dump.size(), 2u);
    EXPECT_EQ(dump[1]["service"], "GameAnalytics");
    EXPECT_EQ(dump[1]["name"], "Fail:ModeNo0:EnvironmentNo0:LevelNo4");
    EXPECT_EQ(dump[1]["status"], "Fail");
    EXPECT_EQ(dump[1]["progression"], (nlohmann::json{"ModeNo0", "EnvironmentNo0", "LevelNo4"}));
}

// Five stars is the rating that opens the store page. The expected address is the fixture's market
// template with its package name filled in.
TEST_F(HudTest, FirstWinOfLevelTwoOffersTheRateDialogOnce) {
    Gameplayhud& h = openHud(2);
    h.CloseObjectiveDialog();
    h.ShowLevelCompleteDialog();
    seconds(2.1);
    EXPECT_TRUE(shown(h.rateUs));
    h.RateUs(5);
    EXPECT_FALSE(shown(h.rateUs));
    for (const auto& star : h.Stars) EXPECT_TRUE(star->gameObject().activeSelf());
    EXPECT_EQ(pref("RateUs"), 1);
    ASSERT_EQ(links->requests().size(), 1u);
    EXPECT_EQ(links->requests()[0].url, "market://details?id=com.tidewater.test");

    h.rateUs->setActive(false);
    h.ShowLevelCompleteDialog();
    seconds(2.1);
    EXPECT_FALSE(shown(h.rateUs));
}

// Both ways of declining store the same 1 as a top rating, so the key means that the question was
// answered, not that the game was rated.
TEST_F(HudTest, LowRatingsAndLaterRecordTheAnswerWithoutOpeningAnything) {
    Gameplayhud& h = openHud(2);
    h.rateUs->setActive(true);
    h.RateUs(3);
    EXPECT_FALSE(shown(h.rateUs));
    EXPECT_EQ(pref("RateUs"), 1);
    for (const auto& star : h.Stars) EXPECT_FALSE(star->gameObject().activeSelf());
    // Clears the answer left by the rating of 3; otherwise the last check of the key would pass
    // even if RateUsLater wrote nothing.
    engine.prefs().setInt("RateUs", 0);
    h.rateUs->setActive(true);
    h.RateUsLater();
    EXPECT_FALSE(shown(h.rateUs));
    EXPECT_EQ(pref("RateUs"), 1);
    EXPECT_TRUE(links->requests().empty());
}

// The fixture builds five stars, so a rating of 6 has no star to light. The refusal must come
// before any side effect: the dialog stays open and no link is requested.
TEST_F(HudTest, ARatingAboveTheStarsIsRefusedWithoutTouchingTheStars) {
    Gameplayhud& h = openHud(2);
    h.rateUs->setActive(true);
    EXPECT_THROW(h.RateUs(6), SceneSetupError);
    EXPECT_TRUE(shown(h.rateUs));
    EXPECT_TRUE(links->requests().empty());
}

// Restart and Next both load GamePlay. What sets them apart is the level held in "Selected_level",
// which a completed level has already moved on by the time Next is pressed.
TEST_F(HudTest, LoaderButtonsPointTheLoadingScreenAtTheirScene) {
    struct Case {
        void (Gameplayhud::*press)();
        const char* scene;
    };
    for (const Case c : {Case{&Gameplayhud::OnRestartPressed, "GamePlay"}, Case{&Gameplayhud::OnHomePressed, "MainMenu"},
                         Case{&Gameplayhud::OnNextPressed, "GamePlay"}}) {
        Gameplayhud& h = openHud(1);
        // The buttons are pressed at time scale 0, so choosing the scene and showing the loading
        // object must not wait for game time to pass.
        h.OnPausePressed();
        (h.*c.press)();
        EXPECT_EQ(h._sceneLoader->sceneName_s, c.scene);
        EXPECT_TRUE(h._sceneLoader->gameObject().activeSelf());
        // Each round builds a HUD of its own, so the finished one is switched off before the next
        // is opened.
        h.gameObject().setActive(false);
    }
}

TEST_F(HudTest, HornSoundsAndShowsForThreeSecondsOfGameTime) {
    Gameplayhud& h = openHud(1);
    // The horn's three seconds are game time, so the objective's near-freeze has to end first;
    // otherwise the horn would stay shown for practically the whole test.
    h.CloseObjectiveDialog();
    h.hornwork();
    frames(2);
    EXPECT_EQ(played("ship_horn"), 1);
    seconds(2.85);
    EXPECT_TRUE(shown(h.horn));
    seconds(0.2);
    EXPECT_FALSE(shown(h.horn));
}

// Minutes are written without padding and seconds always with two digits: 95 is 1 x 60 + 35 and
// gives 1:35, while 5 gives 0:05. The result goes into the Timer label and is not returned.
TEST_F(HudTest, ConvertedTimeWritesMinutesAndSeconds) {
    Gameplayhud& h = openHud(1);
    for (const auto& [value, text] : std::vector<std::pair<int, std::string>>{{5, "0:05"}, {95, "1:35"}, {150, "2:30"}, {600, "10:00"}}) {
        h.convertedTime(value);
        EXPECT_EQ(h.Timer->text, text) << value;
    }
}

}  // namespace
}  // namespace tw::testing
