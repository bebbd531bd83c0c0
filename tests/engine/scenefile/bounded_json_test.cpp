// The bounded reader builds the very document nlohmann's own parser builds, for every scene,
// template and animator file of the game.
#include "engine/scenefile/bounded_json.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/scenefile/content_dir.hpp"

namespace tw::testing {
namespace {

TEST(BoundedJson, ReadsEveryContentFileAsTheLibraryDoes) {
    const auto content = findContentDir();
    ASSERT_TRUE(content);
    int files = 0;
    for (const char* folder : {"scenes", "templates", "animators"}) {
        for (const auto& entry : std::filesystem::directory_iterator(*content / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream a(entry.path(), std::ios::binary), b(entry.path(), std::ios::binary);
            EXPECT_EQ(parseBoundedJson(a), nlohmann::json::parse(b)) << entry.path();
            ++files;
        }
    }
    EXPECT_GT(files, 20);
}

TEST(BoundedJson, KeepsNumbersStringsAndEmptyContainersAsTheyAre) {
    const char* text = R"({"i": -3, "u": 18446744073709551615, "f": 0.5, "s": "x\u00e9", "n": null, "b": [true, false, [], {}]})";
    std::istringstream in(text);
    const nlohmann::json doc = parseBoundedJson(in);
    EXPECT_EQ(doc, nlohmann::json::parse(text));
    EXPECT_TRUE(doc["i"].is_number_integer());
    EXPECT_TRUE(doc["u"].is_number_unsigned());
    EXPECT_TRUE(doc["f"].is_number_float());
}

}  // namespace
}  // namespace tw::testing
