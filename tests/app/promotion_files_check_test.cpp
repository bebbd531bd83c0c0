// The cross-promotion part of `tidewater check` on a catalogue folder: each file's findings
// named with the file, pictures that do not decode, and the shipped catalogue passing.
#include "app/promotion_files_check.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/scenefile/content_dir.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// Runs the catalogue check on folders built for each test and on the shipped content, and reads
// both its counts and its printed findings. The write helper creates the parent folders first and
// writes in binary mode, so a test can lay out a catalogue file by file with exact bytes. A file
// with bad content adds to the errors, while a missing one makes the whole result unreadable.
void write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

TEST(PromotionFilesCheck, NamesEachFileItsProblemsAndPicturesThatDoNotDecode) {
    tw::testing::TempDir content;
    const auto dir = content.path() / "studio" / "crosspromo";
    // The https and market links pass, so the intent link is this file's one finding.
    write(dir / "links.json", R"({"Gameurl1": "https://x/1", "Gameurl2": "https://x/2", "Gameurl3": "intent://x", "Gameurl4": "market://details?id=a"})");
    write(dir / "names.json", R"({"GameName1": 1})");
    write(dir / "housead.json", R"({"FirstGameBundleID": "a", "Gameurl1": "https://x/1", "Gameurl2": "https://x/2"})");
    write(dir / "icons" / "game1.png", "not a png");
    std::ostringstream out;
    const tw::PromotionCheck c = tw::checkShippedPromotion(content.path(), out);
    EXPECT_TRUE(c.readable);
    // One error each comes from the links, the names and the picture, which leaves none for
    // housead.json.
    EXPECT_EQ(c.errors, 3) << out.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("links.json: \"Gameurl3\": only http, https and market links are opened, not intent"), std::string::npos) << text;
    EXPECT_NE(text.find("names.json: \"GameName1\": expected a string, found number"), std::string::npos) << text;
    EXPECT_NE(text.find("game1.png: not a picture the game can show"), std::string::npos) << text;
}

TEST(PromotionFilesCheck, AMissingFileCannotBeRead) {
    tw::testing::TempDir content;
    // With links.json in place, names.json is the first file found missing.
    write(content.path() / "studio" / "crosspromo" / "links.json", "{}");
    std::ostringstream out;
    EXPECT_FALSE(tw::checkShippedPromotion(content.path(), out).readable);
    EXPECT_NE(out.str().find("names.json: cannot read the file"), std::string::npos);
}

TEST(PromotionFilesCheck, TheShippedCatalogueHasNoProblems) {
    const auto dir = tw::findContentDir();
    ASSERT_TRUE(dir);
    std::ostringstream out;
    const tw::PromotionCheck c = tw::checkShippedPromotion(*dir, out);
    EXPECT_TRUE(c.readable);
    // The sum is zero only when there are no warnings either, so a mere warning in the shipped
    // files fails here too.
    EXPECT_EQ(c.errors + c.warnings, 0) << out.str();
}

}  // namespace
