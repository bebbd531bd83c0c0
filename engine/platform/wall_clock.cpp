/*
 * Converts between moments, local calendar fields and text, and picks the clock an engine uses.
 * The conversions to fields and text first round down to whole seconds, then let the C library
 * split them. RunWallClock adds the engine's realTime() to its fixed start.
 */
#include "engine/platform/wall_clock.hpp"

#include <cstdio>
#include <ctime>

#include "engine/loop/engine.hpp"

namespace tw {

namespace {

// Floor, not truncation, so moments before 1970 also go to the second below: -0.5 s becomes -1,
// not 0.
std::time_t wholeSecondsBelow(WallClock::TimePoint t) {
    return static_cast<std::time_t>(std::chrono::floor<std::chrono::seconds>(t.time_since_epoch()).count());
}

std::string format(const char* pattern, int year, int month, int day, int hour, int minute, int second) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, year, month, day, hour, minute, second);
    return text;
}

}  // namespace

LocalDateTime WallClock::toLocal(TimePoint t) const {
    const std::time_t seconds = wholeSecondsBelow(t);
    std::tm tm{};
    localtime_r(&seconds, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

WallClock::TimePoint WallClock::fromLocal(const LocalDateTime& l) const {
    std::tm tm{};
    tm.tm_year = l.year - 1900;
    tm.tm_mon = l.month - 1;
    tm.tm_mday = l.day;
    tm.tm_hour = l.hour;
    tm.tm_min = l.minute;
    tm.tm_sec = l.second;
    // A negative value leaves it to mktime to work out whether daylight saving applies on that
    // date; 0 would read a summer time as standard time.
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

WallClock::TimePoint RunWallClock::now() const {
    return start_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(engine_.time().realTime()));
}

const WallClock& wallClock(const Engine& engine) {
    static const SystemWallClock system;
    // A clock provided to the engine wins over the shared system one; callers get a reference
    // either way.
    if (const auto* c = engine.service<WallClock>()) return *c;
    return system;
}

std::string utcText(WallClock::TimePoint t) {
    const std::time_t seconds = wholeSecondsBelow(t);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    return format("%04d-%02d-%02dT%02d:%02d:%02dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

std::string localText(const WallClock& clock, WallClock::TimePoint t) {
    const LocalDateTime l = clock.toLocal(t);
    return format("%04d-%02d-%02d %02d:%02d:%02d", l.year, l.month, l.day, l.hour, l.minute, l.second);
}

}  // namespace tw
