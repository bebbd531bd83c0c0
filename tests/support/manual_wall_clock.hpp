/*
 * Time moves here by request alone: now() returns a stored instant until set, setLocal or advance
 * changes it. That instant is in UTC; toLocal adds the offset and fromLocal subtracts it, so they
 * undo each other for whole seconds.
 */
#pragma once
// A calendar clock that shows what the test sets, on a local calendar a fixed offset from UTC.
#include <chrono>

#include "engine/platform/wall_clock.hpp"

namespace tw::testing {

class ManualWallClock : public WallClock {
public:
    explicit ManualWallClock(std::chrono::minutes utcOffset = std::chrono::minutes(0)) : offset_(utcOffset) {}

    TimePoint now() const override { return now_; }
    void set(TimePoint t) { now_ = t; }
    /// Sets now to the local calendar moment `local`.
    void setLocal(const LocalDateTime& local) { now_ = fromLocal(local); }
    template <class D>
    void advance(D d) {
        now_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(d);
    }

    LocalDateTime toLocal(TimePoint t) const override {
        using namespace std::chrono;
        // Flooring drops fractions of a second and rounds towards the past, so instants before
        // 1970 also land on the right day.
        const auto local = floor<seconds>(t) + offset_;
        const auto day = floor<days>(local);
        const year_month_day ymd{day};
        const hh_mm_ss<seconds> time{local - day};
        return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())), static_cast<int>(static_cast<unsigned>(ymd.day())),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count())};
    }

    TimePoint fromLocal(const LocalDateTime& l) const override {
        using namespace std::chrono;
        // Out-of-range fields carry over: month 14 of 2025 becomes February 2026, and 31 February
        // 2025 becomes 3 March.
        const year_month firstOfMonth = year{l.year} / January + months{l.month - 1};
        const sys_days day = sys_days{firstOfMonth / 1} + days{l.day - 1};
        return day + hours{l.hour} + minutes{l.minute} + seconds{l.second} - offset_;
    }

private:
    // 09:00 here is UTC; with an offset of 120 minutes toLocal reads 11:00.
    TimePoint now_ = std::chrono::sys_days{std::chrono::year{2025} / 3 / 10} + std::chrono::hours{9};
    std::chrono::minutes offset_;
};

}  // namespace tw::testing
