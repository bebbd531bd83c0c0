// The calendar clock: a headless run's clock follows the virtual clock from its start, local
// calendar moments go there and back, and days beyond a month carry over.
#include "engine/platform/wall_clock.hpp"

#include <gtest/gtest.h>


#include "engine/loop/engine.hpp"

namespace tw::testing {
namespace {

using namespace std::chrono_literals;

const WallClock::TimePoint kMorning = std::chrono::sys_days{std::chrono::year{2025} / 5 / 31} + 7h + 30min;

TEST(WallClock, AHeadlessRunsClockMovesOnWithTheVirtualClock) {
    Engine engine(TimeSettings{}, std::make_shared<PlatformLog>(10, false));
    RunWallClock clock(engine, kMorning);
    EXPECT_EQ(clock.now(), kMorning);
    for (int i = 0; i < 60 * 90 + 30; ++i) engine.runFrame(1.0 / 60.0);  // a minute and a half, and half a second
    EXPECT_NEAR(std::chrono::duration<double>(clock.now() - kMorning).count(), 90.5, 1e-6);
    EXPECT_EQ(utcText(clock.now()), "2025-05-31T07:31:30Z");
}

TEST(WallClock, LocalMomentsGoThereAndBackAndCarryOver) {
    const SystemWallClock clock;
    const LocalDateTime local = clock.toLocal(kMorning);
    EXPECT_EQ(clock.fromLocal(local), kMorning);
    LocalDateTime beyond = local;
    beyond.day += 1;  // the 32nd of May where the local date is the 31st
    const LocalDateTime next = clock.toLocal(clock.fromLocal(beyond));
    EXPECT_EQ(next.day, local.day == 31 ? 1 : local.day + 1);
    EXPECT_EQ(next.hour, local.hour);
    EXPECT_EQ(localText(clock, kMorning).size(), std::string("2025-05-31 07:30:00").size());
}

}  // namespace
}  // namespace tw::testing
