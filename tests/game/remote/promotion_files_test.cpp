// The three promotion files: what each reads, what makes one unreadable, and the designers' check.
#include "game/remote/promotion_file_check.hpp"

#include <gtest/gtest.h>

namespace {

// Feeds texts straight to the parsers and the designers' check, without server or engine. A parser
// yields a value or nothing, with the reason in an optional string; a missing key reads as empty,
// but a known key of the wrong type makes the whole file unreadable. The check returns a list of
// errors and warnings instead.
TEST(PromotionFiles, MissingKeysReadEmptyAndUnknownKeysAreIgnored) {
    const auto links = parsePromotionLinks(R"({"Gameurl2": "https://x/2", "Gameurl9": "https://x/9", "extra": 3})");
    ASSERT_TRUE(links);
    // Keys count from 1 and the array from 0, so Gameurl2 is at index 1.
    EXPECT_EQ(links->Gameurl, (std::array<std::string, 4>{"", "https://x/2", "", ""}));
    const auto names = parsePromotionNames(R"({"GameName4": "Ferry Days", "GameDesc1": "Dock fast"})");
    ASSERT_TRUE(names);
    EXPECT_EQ(names->GameName[3], "Ferry Days");
    EXPECT_EQ(names->GameDesc[0], "Dock fast");
    const auto house = parseHouseAd(R"({"FirstGameBundleID": "a.one", "Gameurl1": "market://details?id=a.one"})");
    ASSERT_TRUE(house);
    EXPECT_EQ(house->FirstGameBundleID, "a.one");
    EXPECT_EQ(house->Gameurl2, "");
}

TEST(PromotionFiles, UnreadableFilesSayWhy) {
    struct Case {
        std::string text;
        std::string why;
    };
    // A null is refused rather than treated like a missing key, which would read as empty.
    for (const Case& c : {Case{"", "not a JSON text"}, Case{"{\"Gameurl1\": ", "not a JSON text"}, Case{"[]", "not a JSON object"},
                          Case{R"({"Gameurl1": null})", "\"Gameurl1\": expected a string, found null"},
                          Case{R"({"Gameurl3": ["a"]})", "\"Gameurl3\": expected a string, found array"}}) {
        std::string error;
        EXPECT_FALSE(parsePromotionLinks(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.text << " -> " << error;
    }
    std::string error;
    EXPECT_FALSE(parseHouseAd(R"({"FirstGameBundleID": 7})", &error));
    EXPECT_FALSE(parsePromotionNames(R"({"GameDesc2": true})", &error));
}

TEST(PromotionFiles, TheCheckNamesBadLinksUnknownAndMissingKeys) {
    // The raw string needs its delimiter j, because the text contains a closing parenthesis
    // followed by a quote, which would end a plain one.
    const auto problems = checkPromotionFile(PromotionFileKind::Links,
                                             R"j({"Gameurl1": "https://x/1", "Gameurl2": "javascript:alert(1)", "Gameurl3": "", "GameUrl4": "https://x/4"})j");
    std::vector<std::string> messages;
    // Comparing the whole list also fixes the order: known keys first, then unknown ones. GameUrl4
    // with a capital U causes two warnings, as Gameurl4 is then missing.
    for (const auto& p : problems) messages.push_back((p.error ? "error " : "warning ") + p.message);
    EXPECT_EQ(messages, (std::vector<std::string>{"error \"Gameurl2\": only http, https and market links are opened, not javascript",
                                                  "warning \"Gameurl3\": empty link", "warning \"Gameurl4\": missing (the game shows it empty)",
                                                  "warning \"GameUrl4\": unknown key (ignored)"}));
    EXPECT_TRUE(checkPromotionFile(PromotionFileKind::HouseAd,
                                   R"({"FirstGameBundleID": "a", "Gameurl1": "market://details?id=a", "Gameurl2": "https://x/b"})")
                    .empty());
    const auto broken = checkPromotionFile(PromotionFileKind::NamesAndDescriptions, "{");
    // An unreadable file gives this one error and no warnings about missing keys.
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_TRUE(broken[0].error);
}

}  // namespace
