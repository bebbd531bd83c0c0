#pragma once
// A countdown label driven by a repeating tick, with a hurry warning near the end and a
// time-up message. The time is kept in sixtieths of a second: a tick every `Interval` / 60 s
// of game time subtracts `Interval`, so the value falls by 60 per second, and it is formatted
// as if it were seconds, so the hours and minutes fields read as the real minutes and seconds
// left (9000 shows 02:30). The three-field format adds the sixtieths (02:30:00).
//
// The warning shows when the value is in (650, 700] (a little under 12 real seconds left) and
// hides itself 5 s later; a value above 700 hides it at once; it never shows in the first 5 s
// after the timer started. At zero the ticks stop and "TimesUp" is sent to `gController`.
// Ticks and the 5-s delays run on game time, so a paused game freezes the countdown.
#include <string>

#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/text.hpp"

class Timer : public tw::Component {
    TW_COMPONENT(Timer, tw::Component)
public:
    /// The value ResetTimer restores, in 1/60 s.
    float MaxTime = 0.0f;
    /// Time left, in 1/60 s.
    float CurrentTime = 0.0f;
    /// CurrentTime / 60, refreshed each frame: the real seconds left.
    float CurrentTimeSeconds = 0.0f;
    /// The last formatted value, refreshed each frame.
    std::string formatedTime;
    tw::Ref<tw::Text> TimerText;
    /// Receives the time-up message.
    tw::Ref<tw::GameObject> gController;
    /// The hurry warning; optional.
    tw::Ref<tw::GameObject> HurryText;
    bool isHurry = false;
    bool isRunning = false;
    bool isCheckPointFormat = false;

    /// Ends the start-up block of the hurry warning.
    void InitHuury() { isHurry = false; }
    /// Starts counting down from `startTime` (1/60 s), replacing a running countdown.
    void StartTimer(float startTime);
    /// One tick: `Interval` less, then the time-up check.
    void TimerTickMS();
    /// At zero or below: stops the ticks and sends "TimesUp" to `gController`.
    void TimeOver();
    /// `CurrentTime` ← `MaxTime`.
    void ResetTimer() { CurrentTime = MaxTime; }
    /// Hides the warning.
    void HideHurry();
    /// Stops the ticks when running.
    void StopTimer();
    void PauseTimer() { StopTimer(); }
    /// Restarts the ticks from the current value when not running.
    void ResumeTimer();
    /// `CurrentTime` in the current format (updating the hurry warning on the way).
    std::string GetTImeValueFormated();

    static void describe(tw::TypeBuilder<Timer>& t);

protected:
    void start() override;
    void update() override;

private:
    void scheduleTicks();
    void setHurryShown(bool shown);

    float Interval = 7.0f;
};

/// `value` read as seconds, formatted "HH:MM" (`threeFields` false) or "HH:MM:SS": each field
/// truncated toward zero, carrying the value's sign, at least two digits.
std::string formatTimerValue(double value, bool threeFields);
