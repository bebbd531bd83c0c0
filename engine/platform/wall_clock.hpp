#pragma once
// The calendar clock: what time it is (UTC) and what that is on the device's local calendar, for
// what is due at a moment of the day rather than after game time (notifications). The window
// reads the system clock; a headless run starts from the system clock (or a given moment) and
// moves on with its virtual clock, so a run of 15 virtual seconds sees 15 seconds go by; tests
// set the time themselves.
#include <chrono>
#include <memory>
#include <string>

namespace tw {

class Engine;

/// A moment of a local calendar day.
struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    int hour = 0, minute = 0, second = 0;

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    virtual ~WallClock() = default;
    /// Now.
    virtual TimePoint now() const = 0;
    /// The local calendar moment of `t` (to the whole second below it).
    virtual LocalDateTime toLocal(TimePoint t) const;
    /// The moment of the local calendar moment `local`; fields beyond their ranges carry over
    /// (the 32nd of May is the 1st of June). Where a clock change makes a local time occur
    /// twice or not at all, the C library's choice stands.
    virtual TimePoint fromLocal(const LocalDateTime& local) const;
};

/// The system's clock and time zone.
class SystemWallClock : public WallClock {
public:
    TimePoint now() const override { return std::chrono::system_clock::now(); }
};

/// A headless run's clock: `start`, moved on by the engine's real (virtual) clock; the system's
/// time zone.
class RunWallClock : public WallClock {
public:
    RunWallClock(const Engine& engine, TimePoint start) : engine_(engine), start_(start) {}
    TimePoint now() const override;

private:
    const Engine& engine_;
    TimePoint start_;
};

/// The engine's calendar clock: the provided WallClock, or the system's when none is.
const WallClock& wallClock(const Engine& engine);

/// `t` as "2024-05-31T19:59:59Z" (UTC, whole seconds).
std::string utcText(WallClock::TimePoint t);
/// `t` as "2024-05-31 21:59:59" on `clock`'s local calendar.
std::string localText(const WallClock& clock, WallClock::TimePoint t);

}  // namespace tw
