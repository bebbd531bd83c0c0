// A game process that crashes (a null dereference, an exception nobody catches) leaves a crash
// report in its data directory; the next launch sends it through Crashlytics and names it in
// one log line, and no later launch sends it again.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "kits/crashhandler/crash_report.hpp"
#include "tests/support/walk_fixture.hpp"

extern char** environ;

namespace tw::testing {
namespace {

class CrashReportWalk : public Walk, public ::testing::WithParamInterface<const char*> {
protected:
    /// Runs the game in a child process on the data directory of the next launch, crashing as
    /// `kind`; the child's wait status.
    int crashChild(const std::string& kind) {
        runFresh("frames 1\n");  // makes the data directory of this walk
        const std::string data = dataDir().string();
        std::vector<std::string> args = {TIDEWATER_EXE, "--headless", "--data-dir", data, "--crash", kind};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        EXPECT_EQ(posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&quiet);
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }
};

TEST_P(CrashReportWalk, TheNextLaunchReportsTheCrashOnce) {
    const std::string kind = GetParam();
    const int status = crashChild(kind);
    // Killed by its signal; a sanitizer build's own handler ends it with an exit code instead.
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child did not crash";

    const auto reports = pendingCrashReports(dataDir() / "crashes");
    ASSERT_EQ(reports.size(), 1u);
    const CrashReport& report = reports[0];
    EXPECT_TRUE(report.complete);
    EXPECT_EQ(report.version, "0.1.0");
    const std::string reason = kind == "null-dereference" ? "signal 11 SIGSEGV" : "uncaught exception std::runtime_error: crash test";
    EXPECT_EQ(report.reason.rfind(reason, 0), 0u) << report.reason;
    const std::string where = kind == "null-dereference" ? "dereferenceNull()" : "throwPastNoexcept()";
    bool named = false;
    for (const std::string& f : report.frames) named = named || f.find(where) != std::string::npos;
    EXPECT_TRUE(named) << ::testing::PrintToString(report.frames);

    auto d = runAgain("reachability on\n" + kAnswerConsent + "wait 1\n");
    EXPECT_EQ(linesWith(d, "Crashlytics: reported the crash of an earlier run"), 1);
    EXPECT_EQ(linesWith(d, report.file.filename().string()), 1);
    auto sent = analyticsLines("crashlytics.jsonl");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["name"], "crash");
    EXPECT_EQ(sent[0]["parameters"]["fatal"], true);
    EXPECT_EQ(sent[0]["parameters"]["report"], report.file.filename().string());
    EXPECT_EQ(sent[0]["parameters"]["reason"], report.reason);

    d = runAgain("reachability on\nwait 1\n");
    EXPECT_EQ(linesWith(d, "Crashlytics: reported the crash"), 0);
    EXPECT_EQ(analyticsLines("crashlytics.jsonl").size(), 1u);
}

std::string kindName(const ::testing::TestParamInfo<const char*>& kind) {
    return std::string(kind.param) == "null-dereference" ? "NullDereference" : "UncaughtException";
}

INSTANTIATE_TEST_SUITE_P(Kinds, CrashReportWalk, ::testing::Values("null-dereference", "uncaught-exception"), kindName);

}  // namespace
}  // namespace tw::testing
