/*
 * Runs the countdown and keeps its label current. `StartTimer` schedules a repeating tick; each
 * tick lowers `CurrentTime` and lets `TimeOver` check for the end, while `update` rewrites the
 * label every frame. Formatting also moves the hurry warning through its states, with `isHurry`
 * true while the warning is up or blocked.
 */
#include "game/gameflow/level/timer.hpp"

#include <cmath>
#include <cstdlib>

#include "engine/loop/engine.hpp"

namespace {

constexpr float kHurryFrom = 650.0f;  // exclusive
constexpr float kHurryTo = 700.0f;    // inclusive
constexpr double kHurryShowSeconds = 5.0;

// An integer as at least two digits, with the sign in front ("-05").
std::string twoDigits(long long v) {
    std::string digits = std::to_string(std::llabs(v));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return v < 0 ? "-" + digits : digits;
}

}  // namespace

std::string formatTimerValue(double value, bool threeFields) {
    // Whole seconds toward zero; hours are not folded into days, so long times keep counting.
    const long long total = static_cast<long long>(std::trunc(value));
    // 9000 gives 2, 30 and 0. A negative value keeps its sign in each remainder, so -5 ends in
    // "-05" with three fields.
    const long long hours = total / 3600;
    const long long minutes = (total / 60) % 60;
    const long long seconds = total % 60;
    std::string out = twoDigits(hours) + ":" + twoDigits(minutes);
    if (threeFields) out += ":" + twoDigits(seconds);
    return out;
}

void Timer::start() {
    setHurryShown(false);
    if (isRunning) {
        isRunning = false;
        cancelInvoke("TimerTickMS");
    }
    // Blocks the warning until `InitHuury` clears the flag; formatting a value above 700 also
    // clears it.
    isHurry = true;
    invoke("InitHuury", kHurryShowSeconds);
}

void Timer::update() {
    CurrentTimeSeconds = CurrentTime / 60.0f;
    formatedTime = GetTImeValueFormated();
    TimerText->text = formatedTime;
}

void Timer::scheduleTicks() {
    // 7 / 60 is about 0.117 s, and the first tick comes after one full interval.
    const double every = Interval / 60.0;
    invokeRepeating("TimerTickMS", every, every);
}

void Timer::StartTimer(float startTime) {
    // Without this a restart would leave two repeating ticks, and the time would fall twice as
    // fast.
    if (isRunning) cancelInvoke("TimerTickMS");
    scheduleTicks();
    CurrentTime = startTime;
    isRunning = true;
    TimerText->text = GetTImeValueFormated();
}

// `CurrentTime` can end below zero: from 9000, tick 1286 takes it from 5 to -2.
void Timer::TimerTickMS() {
    CurrentTime -= Interval;
    TimeOver();
}

// Leaves `isRunning` true, so a later `ResumeTimer` returns at once and does not restart ticks
// past the end.
void Timer::TimeOver() {
    if (CurrentTime > 0.0f) return;
    engine().log().info("Time's Up . . . . .. . . . .  .");
    cancelInvoke("TimerTickMS");
    gController->sendMessage("TimesUp");
}

void Timer::HideHurry() {
    setHurryShown(false);
    isHurry = false;
}

void Timer::StopTimer() {
    if (!isRunning) return;
    isRunning = false;
    cancelInvoke("TimerTickMS");
}

void Timer::ResumeTimer() {
    if (isRunning) return;
    scheduleTicks();
    isRunning = true;
}

void Timer::setHurryShown(bool shown) {
    if (tw::GameObject* hurry = HurryText.get()) hurry->setActive(shown);
}

std::string Timer::GetTImeValueFormated() {
    // Counting from 9000, the first value in the range is 698. By the time `HideHurry` clears
    // `isHurry` 5 s later, the value is near 400, so the warning does not come back.
    if (CurrentTime > kHurryFrom && CurrentTime <= kHurryTo && !isHurry) {
        isHurry = true;
        setHurryShown(true);
        invoke("HideHurry", kHurryShowSeconds);
    } else if (CurrentTime > kHurryTo && isHurry) {
        setHurryShown(false);
        isHurry = false;
    }
    return formatTimerValue(CurrentTime, isCheckPointFormat);
}

void Timer::describe(tw::TypeBuilder<Timer>& t) {
    t.field("MaxTime", &Timer::MaxTime)
        .field("CurrentTime", &Timer::CurrentTime)
        .field("CurrentTimeSeconds", &Timer::CurrentTimeSeconds)
        .field("formatedTime", &Timer::formatedTime)
        .field("TimerText", &Timer::TimerText)
        .field("gController", &Timer::gController)
        .field("HurryText", &Timer::HurryText)
        .field("isHurry", &Timer::isHurry)
        .field("isRunning", &Timer::isRunning)
        .field("isCheckPointFormat", &Timer::isCheckPointFormat);
    t.op("InitHuury", &Timer::InitHuury)
        .op("StartTimer", &Timer::StartTimer)
        .op("TimerTickMS", &Timer::TimerTickMS)
        .op("TimeOver", &Timer::TimeOver)
        .op("ResetTimer", &Timer::ResetTimer)
        .op("HideHurry", &Timer::HideHurry)
        .op("StopTimer", &Timer::StopTimer)
        .op("PauseTimer", &Timer::PauseTimer)
        .op("ResumeTimer", &Timer::ResumeTimer)
        .op("GetTImeValueFormated", &Timer::GetTImeValueFormated);
}
