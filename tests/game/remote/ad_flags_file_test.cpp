// The ad-flags file: what the game reads from it, what it refuses, and what the designers'
// check reports (naming the entry and the key).
#include "game/remote/ad_flags_file.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/scenefile/content_dir.hpp"

namespace tw::testing {
namespace {

// An entry that names only its package is valid. The general ad switch then stays off while the
// single kinds of ad stay on, so a key left out does not simply mean false.
TEST(AdFlagsFile, AMissingKeyKeepsItsDefault) {
    const auto list = parseAdFlags(R"({"AdIds": [{"BundleId": "com.a"}]})");
    // Two levels can be empty: the outer one when the text is refused, the inner one when it has
    // no "AdIds" key.
    ASSERT_TRUE(list && list->AdIds);
    ASSERT_EQ(list->AdIds->size(), 1u);
    const AdsToShowFlagStruct& e = list->AdIds->front();
    EXPECT_EQ(e.BundleId, "com.a");
    EXPECT_FALSE(e.ShowAdsFlag);
    EXPECT_FALSE(e.DoShowMediatedBanner);
    EXPECT_TRUE(e.ShowBannerAdsFlag);
    EXPECT_TRUE(e.ShowAppOpenAdsFlag);
    EXPECT_TRUE(e.ShowRewardedAdsFlag);
    EXPECT_TRUE(e.ShowInGameAds);
    EXPECT_TRUE(e.DoShowAdsOnVehiclePickup);
    EXPECT_EQ(e.InGameAdsDelayTime, "120");
    EXPECT_EQ(e.InterstitialAdDelayTime, "10");
    EXPECT_EQ(e.RewardedAdDelayTime, "30");
    // Unlike the delays, the version has no default text and stays empty.
    EXPECT_FALSE(e.BundleVersionCode);
}

TEST(AdFlagsFile, EveryKeyIsRead) {
    // The values differ from the defaults checked in the test above, so a key that was not read
    // would show. "SomethingNew" is no known key and holds an array, yet the entry is still read.
    const auto list = parseAdFlags(R"({"AdIds": [{
        "BundleId": "com.b", "ShowAdsFlag": true, "DoShowMediatedBanner": true, "DoShowMediatedAppOpen": true,
        "DoShowAppOpenAfterAd": true, "ShowCustomNativeAdsFlag": true, "ShowBannerAdsFlag": false,
        "ShowAppOpenAdsFlag": false, "ShowRewardedAdsFlag": false, "ShowInGameAds": false, "InGameAdsDelayTime": "75",
        "IsAdmobLimited": true, "DoShowAdsOnVehiclePickup": false, "BundleVersionCode": "1.2", "InterstitialAdDelayTime": "0",
        "RewardedAdDelayTime": "45", "SomethingNew": [1, 2]}]})");
    ASSERT_TRUE(list && list->AdIds);
    const AdsToShowFlagStruct& e = list->AdIds->front();
    // All of these must be true, and in the next check all must be false. A failure does not say
    // which flag was wrong.
    EXPECT_TRUE(e.ShowAdsFlag && e.DoShowMediatedBanner && e.DoShowMediatedAppOpen && e.DoShowAppOpenAfterAd &&
                e.ShowCustomNativeAdsFlag && e.IsAdmobLimited);
    EXPECT_FALSE(e.ShowBannerAdsFlag || e.ShowAppOpenAdsFlag || e.ShowRewardedAdsFlag || e.ShowInGameAds || e.DoShowAdsOnVehiclePickup);
    EXPECT_EQ(e.InGameAdsDelayTime, "75");
    EXPECT_EQ(e.InterstitialAdDelayTime, "0");
    EXPECT_EQ(e.RewardedAdDelayTime, "45");
    EXPECT_EQ(e.BundleVersionCode, "1.2");
}

// A missing key is not an error to the reader, whereas "AdIds" present as null is refused, as the
// cases further down show.
TEST(AdFlagsFile, AFileWithoutAdIdsHasNoEntryArray) {
    const auto list = parseAdFlags(R"({"Other": 1})");
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->AdIds);
}

struct Unreadable {
    const char* name;
    const char* text;
    const char* error;  // a fragment of the reason given
};

class UnreadableFiles : public ::testing::TestWithParam<Unreadable> {};

// One bad value costs the whole file: in the case "EntryNotObject" the first entry is good and
// still nothing is returned.
TEST_P(UnreadableFiles, AreRefusedWhole) {
    std::string error;
    EXPECT_FALSE(parseAdFlags(GetParam().text, &error));
    // Only a fragment is searched for, so the wording around it may change.
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// The reason gets as exact as the file allows: the parser's complaint, then the entry's index,
// then its package once that is known, then the key. With a number as "BundleId" there is no
// package to name, so the index stands alone. The byte 0xff never occurs in valid UTF-8, and a
// delay must be a string even when its number would be fine.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableFiles,
    ::testing::Values(Unreadable{"Truncated", R"({"AdIds": [{"BundleId": "com.a")", "not JSON"},
                      Unreadable{"Empty", "", "not JSON"},
                      Unreadable{"HtmlErrorPage", "<html>503</html>", "not JSON"},
                      Unreadable{"BrokenUtf8", "{\"AdIds\": [{\"BundleId\": \"\xff\"}]}", "not JSON"},
                      Unreadable{"RootArray", R"([{"BundleId": "com.a"}])", "the file: expected an object"},
                      Unreadable{"AdIdsNotArray", R"({"AdIds": {"BundleId": "com.a"}})", "\"AdIds\": expected an array"},
                      Unreadable{"AdIdsNull", R"({"AdIds": null})", "\"AdIds\": expected an array of entries, got null"},
                      Unreadable{"EntryNotObject", R"({"AdIds": [{"BundleId": "com.a"}, "com.b"]})", "AdIds[1]: expected an object"},
                      Unreadable{"BoolAsString", R"({"AdIds": [{"BundleId": "com.a", "ShowAdsFlag": "true"}]})",
                                 "AdIds[0] (\"com.a\"): \"ShowAdsFlag\": expected true or false, got the string \"true\""},
                      Unreadable{"DelayAsNumber", R"({"AdIds": [{"BundleId": "com.a", "RewardedAdDelayTime": 30}]})",
                                 "\"RewardedAdDelayTime\": expected a whole number of seconds in a string, such as \"10\", got the number 30"},
                      Unreadable{"BundleIdAsNumber", R"({"AdIds": [{"BundleId": 7}]})", "AdIds[0]: \"BundleId\": expected a string"}),
    [](const auto& p) { return std::string(p.param.name); });

struct Delay {
    const char* text;
    // Empty when the text is to be refused.
    std::optional<std::int32_t> seconds;
};

class Delays : public ::testing::TestWithParam<Delay> {};

TEST_P(Delays, AreWholeDecimalNumbers) { EXPECT_EQ(parseDelaySeconds(GetParam().text), GetParam().seconds) << GetParam().text; }

// A sign and leading zeros are accepted; spaces, units, fractions, exponents and hexadecimal are
// not. The limits are those of a 32-bit integer, and one past the top is refused instead of
// wrapping. The lowest value is written as a subtraction because 2147483648 by itself does not fit
// in an int.
INSTANTIATE_TEST_SUITE_P(Cases, Delays,
                         ::testing::Values(Delay{"120", 120}, Delay{"0", 0}, Delay{"007", 7}, Delay{"-5", -5}, Delay{"+5", 5},
                                           Delay{"2147483647", 2147483647}, Delay{"-2147483648", -2147483647 - 1},
                                           Delay{"2147483648", std::nullopt}, Delay{"99999999999999999999", std::nullopt},
                                           Delay{"12.5", std::nullopt}, Delay{"", std::nullopt}, Delay{"-", std::nullopt},
                                           Delay{" 10", std::nullopt}, Delay{"10s", std::nullopt}, Delay{"1e3", std::nullopt},
                                           Delay{"0x10", std::nullopt}));

// --- The designers' check ------------------------------------------------------------------

std::vector<std::string> messages(const std::vector<AdFlagsProblem>& problems, AdFlagsProblem::Severity severity) {
    // Keeps the order of the problems, so comparing the whole list also checks the order within
    // one severity.
    std::vector<std::string> out;
    for (const AdFlagsProblem& p : problems)
        if (p.severity == severity) out.push_back(p.message);
    return out;
}

TEST(AdFlagsCheck, TheShippedFileHasNoProblems) {
    const auto content = findContentDir();
    ASSERT_TRUE(content);
    std::ifstream in(*content / "studio" / "adflags" / "ShowAdsFlags.json");
    // The extra parentheses round the first iterator matter: without them the line would declare a
    // function instead of reading the file.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto problems = checkAdFlags(text, "com.tidewater.shipdriving");
    // The message is evaluated only when the check fails, and then the list has a first element.
    EXPECT_TRUE(problems.empty()) << problems.front().message;
}

TEST(AdFlagsCheck, NamesTheEntryAndKeyOfEveryProblemInOrder) {
    // Unlike the reader, the check goes on after an error, so one run reports every entry. Entry 0
    // has three problems, entry 1 names no package, entry 2 has a bad delay and repeats a package,
    // and entry 3 is no object.
    const auto problems = checkAdFlags(R"({"AdIds": [
        {"BundleId": "com.a", "ShowAdsFlag": 1, "InGameAdsDelayTime": "90s", "ShowBanerAdsFlag": true},
        {"ShowAdsFlag": true},
        {"BundleId": "com.a", "RewardedAdDelayTime": "-5"},
        [] ]})",
                                       "com.a");
    // A delay of "-5" is an error here although `parseDelaySeconds` accepts it as a number. The
    // repeated package is reported after the problems of the entry's own keys.
    EXPECT_EQ(messages(problems, AdFlagsProblem::Severity::Error),
              (std::vector<std::string>{
                  "AdIds[0] (\"com.a\"): \"ShowAdsFlag\": expected true or false, got the number 1",
                  "AdIds[0] (\"com.a\"): \"InGameAdsDelayTime\": expected a whole number of seconds in decimal digits, such as \"10\", "
                  "got the string \"90s\"; the app stops applying its entry at this key",
                  "AdIds[1]: no \"BundleId\", so the entry applies to no app",
                  "AdIds[2] (\"com.a\"): \"RewardedAdDelayTime\": expected a whole number of seconds in decimal digits, such as \"10\", "
                  "got the string \"-5\"; the app stops applying its entry at this key",
                  "AdIds[2] (\"com.a\"): a second entry for this package (the first is AdIds[0]); the app applies both, the later one last",
                  "AdIds[3]: expected an object, got an array",
              }));
    // A misspelt key is only a warning, since unknown keys do not stop the file from being read.
    EXPECT_EQ(messages(problems, AdFlagsProblem::Severity::Warning),
              (std::vector<std::string>{"AdIds[0] (\"com.a\"): \"ShowBanerAdsFlag\": not a key of this format; it is ignored"}));
    EXPECT_TRUE(hasErrors(problems));
}

TEST(AdFlagsCheck, WarnsWhenTheAppHasNoEntry) {
    const auto problems = checkAdFlags(R"({"AdIds": [{"BundleId": "com.other"}]})", "com.mine");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].severity, AdFlagsProblem::Severity::Warning);
    EXPECT_EQ(problems[0].message, "the file: no entry for this app (\"com.mine\"), so it shows no network ads");
    EXPECT_FALSE(hasErrors(problems));
    // With no package given there is no app to look for, so the same file has no problems.
    EXPECT_TRUE(checkAdFlags(R"({"AdIds": [{"BundleId": "com.other"}]})").empty());
}

TEST(AdFlagsCheck, RefusesAFileNoAppCanRead) {
    // `parseAdFlags` accepts a file without "AdIds", but the check reports it.
    const auto missing = checkAdFlags(R"({"Ads": []})");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].message, "the file: no \"AdIds\" key, so no app finds its entry");
    const auto broken = checkAdFlags(R"({"AdIds": [)");
    ASSERT_EQ(broken.size(), 1u);
    // Only the beginning is compared; what follows is the JSON parser's own wording. The text is
    // 11 characters long, so column 12 is just past its end, where the closing bracket is missing.
    EXPECT_EQ(broken[0].message.rfind("not JSON: parse error at line 1, column 12", 0), 0u) << broken[0].message;
}

TEST(AdFlagsCheck, ALongValueIsShortenedInTheMessage) {
    const std::string id(200, 'x');
    const auto problems = checkAdFlags(R"({"AdIds": [{"BundleId": ")" + id + R"(", "ShowAdsFlag": null}]})");
    ASSERT_EQ(problems.size(), 1u);
    // Of the 200 characters the first 40 are kept and dots mark the cut, so a long package name
    // cannot bury the key and the reason after it.
    EXPECT_EQ(problems[0].message, "AdIds[0] (\"" + std::string(40, 'x') + "...\"): \"ShowAdsFlag\": expected true or false, got null");
}

}  // namespace
}  // namespace tw::testing
