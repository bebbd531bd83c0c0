// Crash reports as the handler writes them (here without a crash), read back with their names
// demangled, and moved aside once sent. Crashes of a real process: tests/walks.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "kits/crashhandler/crash_handler.hpp"
#include "kits/crashhandler/crash_report.hpp"
#include "tests/support/temp_dir.hpp"

namespace tw::testing {
namespace {

// Exists to be changed after the call in reportFromHere(), so that something is left to do there
// once the report is written.
int g_reports = 0;

// Kept out of line so that it has a frame of its own, whose name the test looks for in the
// backtrace.
[[gnu::noinline]] bool reportFromHere() {
    const bool written = CrashHandler::writeReport("test reason");
    ++g_reports;  // not a tail call: this frame stays on the stack
    return written;
}

TEST(CrashReport, AWrittenReportReadsBackWithItsVersionReasonAndDemangledBacktrace) {
    TempDir dir;
    CrashHandler::install(dir.path(), "1.2.3");
    ASSERT_TRUE(CrashHandler::installed());
    ASSERT_TRUE(reportFromHere());
    CrashHandler::uninstall();
    EXPECT_FALSE(CrashHandler::installed());

    // The handler is already uninstalled: reading reports back needs only the directory.
    const auto reports = pendingCrashReports(dir.path());
    ASSERT_EQ(reports.size(), 1u);
    const CrashReport& r = reports[0];
    EXPECT_EQ(r.version, "1.2.3");
    EXPECT_EQ(r.reason, "test reason");
    EXPECT_TRUE(r.complete);
    EXPECT_GT(r.time, 1500000000);
    EXPECT_EQ(r.file.extension(), ".txt");
    ASSERT_FALSE(r.frames.empty());
    bool named = false;
    // The frame's position is not fixed, so any may match. The parentheses matter: a mangled name
    // holds reportFromHere without them.
    for (const std::string& f : r.frames) named = named || f.find("reportFromHere()") != std::string::npos;
    EXPECT_TRUE(named) << "no frame names the caller: " << ::testing::PrintToString(r.frames);
}

TEST(CrashReport, ASentReportIsMovedAsideAndOnlyTheNewestTwentyAreKept) {
    TempDir dir;
    std::filesystem::create_directories(dir / "sent");
    // Fills the directory to its limit with crash-1000000010-1.txt to crash-1000000029-1.txt.
    // Starting at 10 keeps the numbers equally long, so the order of names is the order of age.
    for (int i = 0; i < 20; ++i) std::ofstream(dir / "sent" / ("crash-10000000" + std::to_string(10 + i) + "-1.txt")) << "reason: old\n";
    // Ends after the backtrace with no closing "end" line, so it counts as a report but not as a
    // complete one.
    std::ofstream(dir / "crash-1700000000-42.txt") << "version: 1\ntime: 1700000000\npid: 42\nreason: signal 11 SIGSEGV\nbacktrace:\n#0 0x1 main+0x2\n";
    std::ofstream(dir / "crash-1700000001-43.tmp") << "reason: half written\n";
    auto reports = pendingCrashReports(dir.path());
    ASSERT_EQ(reports.size(), 1u) << "the unfinished .tmp is not a report";
    EXPECT_FALSE(reports[0].complete);
    EXPECT_EQ(markCrashReportSent(reports[0]), "");
    EXPECT_TRUE(pendingCrashReports(dir.path()).empty());
    EXPECT_TRUE(std::filesystem::exists(dir / "sent" / "crash-1700000000-42.txt"));
    int kept = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir / "sent")) kept += e.is_regular_file() ? 1 : 0;
    // Twenty were there and one was moved in, so exactly one had to be deleted.
    EXPECT_EQ(kept, 20);
    EXPECT_FALSE(std::filesystem::exists(dir / "sent" / "crash-1000000010-1.txt")) << "the oldest goes";
}

}  // namespace
}  // namespace tw::testing
