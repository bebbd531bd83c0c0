// What a headless run maps: the executable names none of the libraries of HTTP, the HTTP server
// and the desktop's notifications; a headless run opens libnotify never and the others only with
// dlopen; and when one of them cannot be loaded the run still plays, saying why.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/command_run.hpp"
#include "tests/support/temp_dir.hpp"

namespace tw::testing {
namespace {

constexpr const char* kLazyLibraries[] = {"libcurl.so", "libnotify.so", "libcpp-httplib.so"};

/// The libraries the dynamic loader reports loading for `tidewater ARGS` (LD_DEBUG=files):
/// those the executable itself needs, and all it loads.
struct Loaded {
    std::set<std::string> neededByTheExecutable;
    std::string all;  // the loader's whole report
};

Loaded loadedBy(const std::string& args, const TempDir& dir) {
    const std::string report = (dir / "loader").string();
    shell("env TIDEWATER_LOOPBACK_ONLY=1 LD_DEBUG=files LD_DEBUG_OUTPUT='" + report + "' '" + TIDEWATER_EXE + "' " + args);
    Loaded out;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        if (entry.path().filename().string().rfind("loader.", 0) != 0) continue;  // one file per process: loader.PID
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        out.all += text.str();
    }
    std::istringstream lines(out.all);
    for (std::string line; std::getline(lines, line);) {
        // "     12345:	file=libspdlog.so.1.10 [0];  needed by /path/tidewater [0]"
        const std::size_t file = line.find("file="), needed = line.find("needed by ");
        if (file == std::string::npos || needed == std::string::npos) continue;
        if (line.find(TIDEWATER_EXE, needed) == std::string::npos) continue;
        out.neededByTheExecutable.insert(line.substr(file + 5, line.find(' ', file) - file - 5));
    }
    return out;
}

TEST(StartupLibraries, AHeadlessLevelNeedsNoneAtStartAndNeverOpensLibnotify) {
    TempDir dir;
    const Loaded loaded = loadedBy("--headless --level 1 --frames 1 --data-dir '" + (dir / "data").string() + "'", dir);
    ASSERT_TRUE(loaded.neededByTheExecutable.count("libstdc++.so.6")) << loaded.all;
    for (const std::string& needed : loaded.neededByTheExecutable)
        for (const char* lazy : kLazyLibraries) EXPECT_EQ(needed.find(lazy), std::string::npos) << needed << " is needed at start";
    EXPECT_EQ(loaded.all.find("libnotify"), std::string::npos) << "a headless run opened libnotify";
    // The level asks the embedded studio server for its files in its first frame.
    EXPECT_NE(loaded.all.find("file=libcurl.so.4 [0];  dynamically loaded by"), std::string::npos) << loaded.all;
}

struct Missing {
    const char* soname;  // replaced by a file that is no library
    const char* said;    // what the run says, in its log or its state dump (the ad-flags download)
};

class WithoutALibrary : public ::testing::TestWithParam<Missing> {};

TEST_P(WithoutALibrary, TheLevelStillPlaysAndTheRunSaysWhy) {
    TempDir dir;
    std::ofstream(dir / GetParam().soname) << "not a library";
    const std::filesystem::path dump = dir / "dump.json";
    // The download asked for in frame 1 sees its outcome in frame 3; ten frames leave room.
    const CommandRun run = shell("env LD_LIBRARY_PATH='" + dir.path().string() + "' TIDEWATER_LOOPBACK_ONLY=1 '" + TIDEWATER_EXE +
                                 "' --headless --level 1 --frames 10 --data-dir '" + (dir / "data").string() + "' --dump-state '" + dump.string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    std::ifstream in(dump);
    std::stringstream state;
    state << in.rdbuf();
    const std::string said = run.output + state.str();
    EXPECT_NE(said.find(GetParam().said), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Libraries, WithoutALibrary,
                         ::testing::Values(Missing{"libcurl.so.4", "\"failed: libcurl cannot be loaded: "},
                                           Missing{"libcpp-httplib.so.0.11", "studio server: cannot start the HTTP server: the HTTP server module cannot be loaded: "}),
                         [](const ::testing::TestParamInfo<Missing>& p) { return std::string(p.index == 0 ? "Libcurl" : "CppHttplib"); });

}  // namespace
}  // namespace tw::testing
