// The calendar clock: a headless run's clock follows the virtual clock from its start, local
// calendar moments go there and back, days beyond a month carry over, and files of the data
// directory are replaced whole.
#include "engine/platform/wall_clock.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "engine/loop/engine.hpp"
#include "engine/platform/atomic_file.hpp"
#include "tests/support/temp_dir.hpp"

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

TEST(AtomicFile, ReplacesTheWholeFileForTheUserOnly) {
    TempDir dir;
    const auto file = dir / "schedule.json";
    std::string error;
    ASSERT_TRUE(writeFileAtomically(file, "first version, longer than the next\n", &error)) << error;
    ASSERT_TRUE(writeFileAtomically(file, "second\n", &error)) << error;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "second\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "schedule.json.tmp"));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(AtomicFile, AFailedWriteLeavesTheOldFileAndSaysWhy) {
    TempDir dir;
    const auto file = dir / "schedule.json";
    std::string error;
    ASSERT_TRUE(writeFileAtomically(file, "kept\n", &error));
    std::filesystem::create_directory(dir / "schedule.json.tmp");  // the temporary file cannot be made
    EXPECT_FALSE(writeFileAtomically(file, "lost\n", &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "kept");
}

}  // namespace
}  // namespace tw::testing
