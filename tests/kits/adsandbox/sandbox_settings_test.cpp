// The sandbox tables of the deployment configuration: what each key sets, the defaults of a
// missing table, and refusals that name the key.
#include "kits/adsandbox/sandbox_settings.hpp"

#include <gtest/gtest.h>

#include "engine/scenefile/content_dir.hpp"

namespace tw::testing {
namespace {

using adsandbox::AdFormat;
using adsandbox::SandboxSettings;

// Parses one text twice, the last argument choosing the table: true reads sandbox.admob and false
// reads sandbox.max. Values must land in the right kit and format, and whatever a table leaves out
// must keep the default of that kit.
TEST(SandboxSettings, ReadsTheKitsTableAndItsFormats) {
    const char* text = R"(
[sandbox.admob]
seed = 42
init_delay = 1.5
headless_close_after = 3.0
[sandbox.admob.interstitial]
fill_rate = 0.25
latency = 2.0
fail_next = 5
error_code = 2
error_text = "Network error."
revenue = 0.004
precision = "precise"
[sandbox.admob.rewarded_interstitial]
fill_rate = 0.0
[sandbox.max.interstitial]
fill_rate = 0.75
)";
    const SandboxSettings admob = SandboxSettings::parse(text, "game.toml", true);
    EXPECT_EQ(admob.seed, 42u);
    EXPECT_DOUBLE_EQ(admob.initDelaySeconds, 1.5);
    EXPECT_DOUBLE_EQ(admob.headlessCloseAfterSeconds, 3.0);
    const auto& inter = admob.format(AdFormat::Interstitial);
    EXPECT_DOUBLE_EQ(inter.fillRate, 0.25);
    EXPECT_DOUBLE_EQ(inter.latencySeconds, 2.0);
    EXPECT_EQ(inter.failNext, 5);
    EXPECT_EQ(inter.errorCode, 2);
    EXPECT_EQ(inter.errorText, "Network error.");
    EXPECT_EQ(inter.precision, "precise");
    // The rewarded_interstitial table fills the Rewarded format.
    EXPECT_DOUBLE_EQ(admob.format(AdFormat::Rewarded).fillRate, 0.0);
    EXPECT_DOUBLE_EQ(admob.format(AdFormat::AppOpen).fillRate, 1.0);  // untouched format

    const SandboxSettings max = SandboxSettings::parse(text, "game.toml", false);
    EXPECT_DOUBLE_EQ(max.format(AdFormat::Interstitial).fillRate, 0.75);
    // The max part of the text sets no seed, so the default of 1 holds. A 42 here would mean that
    // the AdMob table had leaked across.
    EXPECT_EQ(max.seed, 1u);
    EXPECT_EQ(max.format(AdFormat::Rewarded).errorCode, 204);  // MAX's no-fill default
}

// Reads the real game.toml, so an edit to its ad tables can break this test. The directory is
// asserted first because the path is built by dereferencing it.
TEST(SandboxSettings, TheShippedConfigurationReadsForBothKits) {
    const auto content = findContentDir();
    ASSERT_TRUE(content);
    const auto file = *content / "config" / "game.toml";
    const SandboxSettings admob = SandboxSettings::load(file, true);
    const SandboxSettings max = SandboxSettings::load(file, false);
    EXPECT_EQ(admob.format(AdFormat::Interstitial).errorText, "No fill.");
    EXPECT_EQ(max.format(AdFormat::Rewarded).precision, "exact");
    EXPECT_NE(admob.seed, max.seed);
}

TEST(SandboxSettings, WithoutTheTableEveryDefaultHolds) {
    // The text is valid TOML with an unrelated table, so this covers an absent sandbox table and
    // not an empty file.
    const SandboxSettings s = SandboxSettings::parse("[app]\npackage = \"x\"\n", "game.toml", true);
    EXPECT_EQ(s.format(AdFormat::Banner).errorText, "No fill.");
    EXPECT_DOUBLE_EQ(s.format(AdFormat::Banner).fillRate, 1.0);
    EXPECT_EQ(s.format(AdFormat::Banner).failNext, 0);
}

// One bad configuration: the name becomes the test's suffix, the text is parsed, and the message
// is a part that the error must contain.
struct Refusal {
    const char* name;
    const char* text;
    const char* message;
};

class SandboxSettingsRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(SandboxSettingsRefusal, NamesTheKey) {
    try {
        SandboxSettings::parse(GetParam().text, "game.toml", true);
        // Reached only if parse() accepts the bad text. An exception of another type is not caught
        // here, and GoogleTest reports it as a failure.
        FAIL() << "accepted";
    } catch (const adsandbox::SandboxSettingsError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// Names must be unique and made of letters and digits, since the lambda at the end turns them into
// test names. The messages are matched as substrings, so most cases give only the quoted key path.
// Broken TOML has no key to name, so that case looks for the file name and a colon.
INSTANTIATE_TEST_SUITE_P(Cases, SandboxSettingsRefusal,
    ::testing::Values(
        Refusal{"FillAboveOne", "[sandbox.admob.banner]\nfill_rate = 1.5\n", "\"sandbox.admob.banner.fill_rate\": expected a number from 0 to 1"},
        Refusal{"NegativeLatency", "[sandbox.admob.interstitial]\nlatency = -1\n", "\"sandbox.admob.interstitial.latency\""},
        Refusal{"FailuresAsText", "[sandbox.admob.interstitial]\nfail_next = \"five\"\n", "\"sandbox.admob.interstitial.fail_next\""},
        Refusal{"NegativeSeed", "[sandbox.admob]\nseed = -3\n", "\"sandbox.admob.seed\""},
        Refusal{"FormatNotATable", "[sandbox.admob]\ninterstitial = 1\n", "\"sandbox.admob.interstitial\": expected a table"},
        Refusal{"BrokenToml", "[sandbox.admob\n", "game.toml:"}),
    [](const ::testing::TestParamInfo<Refusal>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tw::testing
