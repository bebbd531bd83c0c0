// The level timer (countdown in sixtieths of a second, its two formats, the hurry window and
// the time-up message), the ring that fills over a fixed time and the mission progress bar.
#include "game/gameflow/level/circular_progress_bar.hpp"
#include "game/gameflow/level/sliderfilling.hpp"
#include "game/gameflow/level/timer.hpp"
#include "tests/support/flow_fixture.hpp"

namespace tw::testing {
namespace {

/// Counts the "TimesUp" messages its object receives.
class TimesUpProbe : public Component {
    TW_COMPONENT(TimesUpProbe, Component)
public:
    int received = 0;
    void TimesUp() { ++received; }
    // Registers the handler under the message's name, so a "TimesUp" sent to the probe's object
    // reaches it. Counting the calls shows a repeated message as well as a lost one.
    static void describe(TypeBuilder<TimesUpProbe>& t) { t.op("TimesUp", &TimesUpProbe::TimesUp); }
};

class TimerTest : public FlowTest {
protected:
    TimerTest() {
        GameObject& root = object("Timer");
        // Inactive while the fields are filled, so the timer does not start with its label,
        // receiver or warning unset.
        root.setActive(false);
        timer = &root.addComponent<Timer>();
        timer->TimerText = make<Text>("Label", &root);
        probe = &make<TimesUpProbe>("GameController");
        timer->gController = probe->gameObject();
        // The warning is not switched off here, so tests that expect it hidden depend on the timer
        // hiding it.
        hurry = &object("Hurry", &root);
        timer->HurryText = *hurry;
        root.setActive(true);
        frames(1);
    }
    std::string label() const { return timer->TimerText->text; }

    Timer* timer = nullptr;
    TimesUpProbe* probe = nullptr;
    GameObject* hurry = nullptr;
};

TEST(TimerFormat, FieldsReadAsRealMinutesSecondsAndSixtieths) {
    struct Case {
        double value;
        bool threeFields;
        const char* text;
    };
    // The value counts sixtieths of a second, so a minute is 3600. For 8944, two minutes leave
    // 1744, which is 29 s and 4 sixtieths. Fractions are cut off, not rounded (59.9 gives 59).
    // Negative values divide toward zero with a sign in each field: -3700 is -1 minute, -1 second
    // and -40 sixtieths, while -2 vanishes from the two-field form.
    for (const Case c : {Case{9000, false, "02:30"}, Case{9000, true, "02:30:00"}, Case{8944, false, "02:29"},
                         Case{8944, true, "02:29:04"}, Case{700, false, "00:11"}, Case{59.9, true, "00:00:59"},
                         Case{0, false, "00:00"}, Case{-2, false, "00:00"}, Case{-2, true, "00:00:-02"},
                         Case{-3700, true, "-01:-01:-40"}, Case{100000, false, "27:46"}}) {
        EXPECT_EQ(formatTimerValue(c.value, c.threeFields), c.text) << c.value;
    }
}

TEST_F(TimerTest, CountsDownSixtyPerSecondAndSendsTimesUpOnce) {
    // 9000 sixtieths are 150 s, shown as 02:30.
    timer->StartTimer(9000);
    EXPECT_EQ(label(), "02:30");
    seconds(1);
    EXPECT_EQ(label(), "02:29");
    EXPECT_NEAR(timer->CurrentTimeSeconds, 149.0, 0.12);
    // This brings the run to 151 s, one more than the timer holds. Had it kept counting it would
    // be near -60, but it comes to rest at -2.
    seconds(150);
    EXPECT_FLOAT_EQ(timer->CurrentTime, -2.0f);
    EXPECT_EQ(label(), "00:00");
    EXPECT_EQ(probe->received, 1);
    EXPECT_TRUE(logged(LogLevel::Info, "Time's Up . . . . .. . . . .  ."));
    EXPECT_TRUE(timer->isRunning);
    timer->ResumeTimer();  // still counted as running: nothing restarts
    seconds(1);
    EXPECT_FLOAT_EQ(timer->CurrentTime, -2.0f);
}

TEST_F(TimerTest, ThreeFieldFormatShowsSixtieths) {
    // The format must be chosen before the start, because no frame runs before the label is read:
    // StartTimer writes the text itself.
    timer->isCheckPointFormat = true;
    timer->StartTimer(9000);
    EXPECT_EQ(label(), "02:30:00");
}

TEST_F(TimerTest, PauseTwiceThenResumeOnceKeepsTheRate) {
    timer->StartTimer(9000);
    seconds(1);
    const float atPause = timer->CurrentTime;
    timer->PauseTimer();
    // Pauses do not add up, so one resume is enough to undo both. At the normal rate 3 s then take
    // off 180; a countdown running twice over would take off about 360.
    timer->PauseTimer();
    seconds(2);
    EXPECT_FLOAT_EQ(timer->CurrentTime, atPause);
    timer->ResumeTimer();
    seconds(3);
    EXPECT_NEAR(atPause - timer->CurrentTime, 180.0f, 7.0f);
}

TEST_F(TimerTest, GameTimeStopsTheCountdown) {
    timer->StartTimer(9000);
    engine.time().setTimeScale(0.0);
    seconds(5);
    EXPECT_FLOAT_EQ(timer->CurrentTime, 9000.0f);
}

TEST_F(TimerTest, HurryNeverShowsInTheFirstFiveSeconds) {
    // 690 lies inside the warning window at once, and 4.5 s take it down to about 420, so the
    // whole window passes within the first five seconds. isHurry is still true at the end, so the
    // flag does not tell whether the warning is visible.
    timer->StartTimer(690);
    seconds(4.5);
    EXPECT_FALSE(hurry->activeSelf());
    EXPECT_TRUE(timer->isHurry);
}

TEST_F(TimerTest, HurryShowsInItsWindowForFiveSeconds) {
    // Uses up the opening five seconds in which the warning is held back.
    seconds(5.1);
    timer->StartTimer(760);
    seconds(0.5);
    EXPECT_FALSE(hurry->activeSelf());
    seconds(1.0);  // 760 − 90: inside (650, 700]
    EXPECT_TRUE(hurry->activeSelf());
    // The value fell to 700 about 1 s after the start, and this check comes at 6.4 s, so the five
    // seconds of display are over.
    seconds(4.9);
    EXPECT_FALSE(hurry->activeSelf());
    EXPECT_FALSE(timer->isHurry);
}

TEST_F(TimerTest, AResetAboveTheWindowHidesTheWarningAtOnce) {
    seconds(5.1);
    // MaxTime is the value that ResetTimer goes back to, hence 02:30 at the end.
    timer->MaxTime = 9000;
    // 700 is the upper edge of the window, so the very next frame is inside it.
    timer->StartTimer(700);
    frames(1);
    EXPECT_TRUE(hurry->activeSelf());
    timer->ResetTimer();
    frames(1);
    EXPECT_FALSE(hurry->activeSelf());
    EXPECT_FALSE(timer->isHurry);
    EXPECT_EQ(label(), "02:30");
}

using ProgressDisplayTest = FlowTest;

TEST_F(ProgressDisplayTest, CircularProgressBarIsFullAfterItsTime) {
    GameObject& root = object("Ring");
    root.setActive(false);
    auto& bar = root.addComponent<CircularProgressBar>();
    bar.circularSilder = root.addComponent<Image>();
    bar.time = 4;
    root.setActive(true);
    // Read before any frame has run, so activation itself empties the ring. The last lines of the
    // test rely on the same when they switch it off and on again.
    EXPECT_FLOAT_EQ(bar.circularSilder->fillAmount, 0.0f);
    seconds(2);
    EXPECT_NEAR(bar.circularSilder->fillAmount, 0.5f, 0.02f);
    seconds(2);
    EXPECT_NEAR(bar.circularSilder->fillAmount, 1.0f, 1e-5f);
    frames(1);
    EXPECT_FLOAT_EQ(bar.circularSilder->fillAmount, 1.0f);
    root.setActive(false);
    root.setActive(true);
    EXPECT_FLOAT_EQ(bar.circularSilder->fillAmount, 0.0f);
}

TEST_F(ProgressDisplayTest, SliderfillingShowsTheValueAgainstItsMaximumAndEndsTheFreeze) {
    // Nearly stops time, as the objective dialog does, so the scale of 1 below must come from the
    // bar.
    engine.time().setTimeScale(0.00001);
    GameObject& root = object("Progress");
    root.setActive(false);
    auto& bar = root.addComponent<Sliderfilling>();
    bar.Healthbar = root.addComponent<Image>();
    root.setActive(true);
    bar.currentValue = 25;
    frames(1);
    EXPECT_DOUBLE_EQ(engine.time().timeScale(), 1.0);
    // 25 fills half, so the maximum is 50 here. The later 60 would be 1.2 of it, which is why that
    // check accepts 1 or more. isOnce() stays true until the maximum has been reached.
    EXPECT_FLOAT_EQ(bar.Healthbar->fillAmount, 0.5f);
    EXPECT_TRUE(bar.isOnce());
    bar.currentValue = 60;
    frames(1);
    EXPECT_GE(bar.Healthbar->fillAmount, 1.0f);
    EXPECT_FALSE(bar.isOnce());
}

}  // namespace
}  // namespace tw::testing
