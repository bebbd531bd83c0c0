// The window front end as a module of its own: a headless run needs none of the window's
// libraries, the module stands beside the executable, and without it the game plays headless.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/window/window_module.hpp"
#include "tests/support/command_run.hpp"
#include "tests/support/temp_dir.hpp"

namespace tw::testing {
namespace {

TEST(WindowModuleTest, TheExecutableNeedsNoWindowLibraryAndTheModuleStandsBesideIt) {
    // What the dynamic loader maps at start, listed without running the program.
    const std::string libraries = shell("env LD_TRACE_LOADED_OBJECTS=1 '" + std::string(TIDEWATER_EXE) + "'").output;
    ASSERT_NE(libraries.find("libstdc++"), std::string::npos) << libraries;
    for (const char* window : {"libSDL2", "libepoxy", "libimgui", "libGL", "libX11", "libpulse", "libasound"})
        EXPECT_EQ(libraries.find(window), std::string::npos) << window << " is mapped at start:\n" << libraries;
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(TIDEWATER_EXE).parent_path() / kWindowModuleFile));
}

TEST(WindowModuleTest, WithoutItsModuleTheGamePlaysHeadless) {
    TempDir dir;
    const std::filesystem::path alone = dir / "tidewater";
    std::filesystem::copy_file(TIDEWATER_EXE, alone);
    const auto [status, out] = shell("env DISPLAY=:7 TIDEWATER_LOOPBACK_ONLY=1 '" + alone.string() + "' --level 1 --frames 1 --data-dir '" + (dir / "data").string() + "'");
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("tidewater: no window: the window front end cannot be loaded: "), std::string::npos) << out;
    EXPECT_NE(out.find("tidewater: playing headless instead"), std::string::npos) << out;
    // Nor is the HTTP server's module beside it: the studio server cannot start, and says so.
    EXPECT_NE(out.find("studio server: cannot start the HTTP server: the HTTP server module cannot be loaded: "), std::string::npos) << out;
}

}  // namespace
}  // namespace tw::testing
