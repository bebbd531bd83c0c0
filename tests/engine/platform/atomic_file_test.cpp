// Replacing a file whole: the new text, its folder made, no temporary left behind, and a
// failure named.
#include "engine/platform/atomic_file.hpp"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.hpp"

namespace tw::testing {
namespace {

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporary) {
    TempDir dir;
    const auto file = dir / "state" / "consent.json";
    EXPECT_EQ(replaceFileContents(file, "first, and longer\n"), "");
    EXPECT_EQ(replaceFileContents(file, "second\n"), "");
    std::string text;
    ASSERT_TRUE(readFileContents(file, text));
    EXPECT_EQ(text, "second\n");
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir / "state")) entries += e.exists() ? 1 : 0;
    EXPECT_EQ(entries, 1);
}

TEST(AtomicFile, AFileThatCannotBeWrittenIsNamedAndTheOldOneStays) {
    TempDir dir;
    const auto file = dir / "consent.json";
    ASSERT_EQ(replaceFileContents(file, "kept\n"), "");
    std::filesystem::create_directories(dir / "blocked");
    const std::string error = replaceFileContents(dir / "blocked", "x");  // a folder stands in the way
    EXPECT_NE(error.find("blocked"), std::string::npos) << error;
    std::string text;
    ASSERT_TRUE(readFileContents(file, text));
    EXPECT_EQ(text, "kept\n");
    EXPECT_FALSE(readFileContents(dir / "missing", text));
}

}  // namespace
}  // namespace tw::testing
