// The deployment configuration: the shipped file, defaults, and errors that name file and key.
#include "engine/platform/game_config.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/link_opener.hpp"
#include "engine/scenefile/content_dir.hpp"
#include "tests/support/temp_dir.hpp"

namespace tw::testing {
namespace {

// Ties the shipped file to the code: a misspelled key shows up as a warning, an emptied id fails
// the loop below, and the links must pass the same check as any other link.
TEST(GameConfig, TheShippedFileLoadsCompletely) {
    const auto content = findContentDir();
    ASSERT_TRUE(content);
    const GameConfig c = GameConfig::load(*content / "config" / "game.toml");
    // The text after `<<` is evaluated only when the check fails, so front() is called only when
    // there is a warning.
    EXPECT_TRUE(c.warnings.empty()) << c.warnings.front();
    EXPECT_EQ(c.app.packageId, "com.tidewater.shipdriving");
    EXPECT_FALSE(c.app.version.empty());
    EXPECT_EQ(formatStoreLink(c.store.appLink, c.app.packageId), "market://details?id=com.tidewater.shipdriving");
    EXPECT_EQ(checkLink(formatStoreLink(c.store.webLink, c.app.packageId)), "");
    EXPECT_EQ(checkLink(c.store.developerPage), "");
    for (const std::string* id : {&c.servers.adFlagsUrl, &c.admob.appId, &c.admob.banner, &c.admob.interstitial,
                                  &c.admob.rewarded, &c.admob.rewardedInterstitial, &c.admob.appOpen, &c.max.sdkKey,
                                  &c.max.banner, &c.max.interstitial, &c.max.rewarded, &c.max.appOpen, &c.network.pingTarget})
        EXPECT_FALSE(id->empty());
    EXPECT_FALSE(c.admob.testDevices.empty());
    EXPECT_FALSE(c.network.loopbackOnly);
    ASSERT_EQ(c.quality.size(), 4u) << "quality levels 0 to 3";
    // A change to a quality level therefore has to be made both in the file and in
    // defaultQualityLevels().
    EXPECT_EQ(c.quality, defaultQualityLevels()) << "the file spells out the built-in levels";
}

// Tables are numbered from 0 in file order. The second has no name and is called "Level 1" after
// its index, and its misspelled `shadow` is warned about under that same index while the rest of
// the table is still used.
TEST(GameConfig, QualityLevelsComeInTheirOrderWithDefaultsForWhatTheyLeaveOut) {
    const GameConfig c = GameConfig::parse("[[quality]]\nname = \"Potato\"\nrender_scale = 0.5\nshadows = false\nparticles = 0\n"
                                           "[[quality]]\ndraw_distance = 2000\nshadow_resolution = 4096\nshadow = true\n",
                                           "levels.toml");
    ASSERT_EQ(c.quality.size(), 2u);
    EXPECT_EQ(c.quality[0].name, "Potato");
    EXPECT_FLOAT_EQ(c.quality[0].renderScale, 0.5f);
    EXPECT_FALSE(c.quality[0].shadows);
    EXPECT_FLOAT_EQ(c.quality[0].particleShare, 0.0f);
    EXPECT_EQ(c.quality[1].name, "Level 1");
    EXPECT_FLOAT_EQ(c.quality[1].drawDistance, 2000.0f);
    EXPECT_EQ(c.quality[1].shadowResolution, 4096);
    // Not mentioned in the table, so this is the default.
    EXPECT_TRUE(c.quality[1].fog);
    ASSERT_EQ(c.warnings.size(), 1u);
    EXPECT_EQ(c.warnings[0], "levels.toml: unknown key \"quality[1].shadow\"");
}

TEST(GameConfig, TheShippedSandboxTablesAreWhatTheKitsRead) {
    const GameConfig c = GameConfig::load(*findContentDir() / "config" / "game.toml");
    for (const char* kit : {"consent", "firebase", "gameanalytics", "bytebrew"}) EXPECT_TRUE(c.sandbox.count(kit)) << kit;
    EXPECT_EQ(c.sandboxFor("consent").text("region", ""), "other");
    EXPECT_FALSE(c.gameAnalytics.gameKey.empty());
    EXPECT_FALSE(c.byteBrew.sdkKey.empty());
    EXPECT_EQ(c.device.platform, DevicePlatform::Android);
}

// The parser accepts any key under a sandbox table, and the settings object remembers which ones
// were asked for. What is left at the end is reported by unread().
TEST(GameConfig, SandboxValuesAreReadByKindWithTheirDefaultsAndUnknownKeysListed) {
    const GameConfig c = GameConfig::parse("[sandbox.kit]\nlatency = 2\nratio = 0.5\non = true\nname = \"x\"\ntypo = 1\n", "s.toml");
    EXPECT_TRUE(c.warnings.empty()) << "the kit, not the configuration, knows its keys";
    SandboxSettings t = c.sandboxFor("kit");
    // Written as the integer 2 in the file; number() accepts that as well as a fraction.
    EXPECT_EQ(t.number("latency", 0, 0, 10), 2.0);
    EXPECT_EQ(t.number("ratio", 0, 0, 1), 0.5);
    EXPECT_TRUE(t.flag("on", false));
    EXPECT_EQ(t.choice("name", "y", {"x", "y"}), "x");
    EXPECT_EQ(t.text("missing", "fallback"), "fallback");
    // Four of the five keys have been read by now, which leaves `typo`. The lookup of "missing"
    // adds nothing, as only keys present in the file are listed.
    EXPECT_EQ(t.unread(), std::vector<std::string>{"s.toml: unknown key \"sandbox.kit.typo\""});
    // The same value passed above with the range 0 to 10; with 0 to 1 the 2 is out of range and
    // throws instead of being clamped.
    EXPECT_THROW(t.number("latency", 0, 0, 1), ConfigError);
    EXPECT_THROW(t.flag("name", false), ConfigError);
    // Asking for a kit without a table gives empty settings, not an error.
    EXPECT_TRUE(c.sandboxFor("other").unread().empty());
    // A list is refused while parsing already, before any kit asks for it.
    EXPECT_THROW(GameConfig::parse("[sandbox.kit]\nlist = [1]\n", "s.toml"), ConfigError);
    EXPECT_THROW(GameConfig::parse("[device]\nplatform = \"windows\"\n", "s.toml"), ConfigError);
}

TEST(GameConfig, MissingKeysKeepTheirDefaults) {
    const GameConfig c = GameConfig::parse("[app]\npackage = \"com.example.game\"\n", "mini.toml");
    EXPECT_EQ(c.app.packageId, "com.example.game");
    EXPECT_EQ(c.app.version, "");
    EXPECT_EQ(c.store.appLink, "");
    EXPECT_TRUE(c.store.preferStoreApp);
    EXPECT_EQ(c.network.pingTcpPort, 53);
    EXPECT_EQ(c.device.screenWidth, 1280);
    EXPECT_TRUE(c.warnings.empty());
}

// Unknown keys do not stop the load. An unknown table is reported through the key inside it, as
// "extra.thing".
TEST(GameConfig, UnknownKeysAreWarnedAbout) {
    const GameConfig c = GameConfig::parse("[app]\npackge = \"x\"\n[extra]\nthing = 1\n", "typo.toml");
    ASSERT_EQ(c.warnings.size(), 2u);
    EXPECT_EQ(c.warnings[0], "typo.toml: unknown key \"app.packge\"");
    EXPECT_EQ(c.warnings[1], "typo.toml: unknown key \"extra.thing\"");
}

// A configuration text and the complete message it must produce, position included.
struct BadConfig {
    const char* text;
    const char* error;
};

class BadConfigs : public ::testing::TestWithParam<BadConfig> {};

// The whole message is compared, so the column counts too. It points at the value, not the key: in
// `ping_tcp_port = "53"` the key takes 13 characters and " = " three more, which puts the value at
// column 17.
TEST_P(BadConfigs, NameTheFileAndTheKey) {
    try {
        GameConfig::parse(GetParam().text, "bad.toml");
        // Reached only if parse() did not throw. An exception of another type is not caught here
        // and fails the test as well.
        FAIL() << "accepted: " << GetParam().text;
    } catch (const ConfigError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().error);
    }
}

// Covers wrong kinds, values outside their range and broken syntax. The inf and nan entries matter
// because TOML allows both as numbers, and nan compares false with either bound, so a range check
// can easily let it through. The last entry is not valid TOML, so its message has a position but
// no key.
INSTANTIATE_TEST_SUITE_P(
    Values, BadConfigs,
    ::testing::Values(
        BadConfig{"[network]\nping_tcp_port = \"53\"\n", "bad.toml:2:17: key \"network.ping_tcp_port\": expected an integer from 1 to 65535, found a string"},
        BadConfig{"[network]\nping_tcp_port = 70000\n", "bad.toml:2:17: key \"network.ping_tcp_port\": expected an integer from 1 to 65535, found the integer 70000"},
        BadConfig{"[app]\npackage = 5\n", "bad.toml:2:11: key \"app.package\": expected a string, found the integer 5"},
        BadConfig{"app = 1\n", "bad.toml:1:7: key \"app\": expected a table, found the integer 1"},
        BadConfig{"[admob]\ntest_devices = [\"A\", 3]\n", "bad.toml:2:22: key \"admob.test_devices[1]\": expected a string, found the integer 3"},
        BadConfig{"[network]\nhttp_timeout = 0\n", "bad.toml:2:16: key \"network.http_timeout\": expected a number above 0 and at most 3600, found the integer 0"},
        BadConfig{"[network]\nping_timeout = inf\n", "bad.toml:2:16: key \"network.ping_timeout\": expected a number above 0 and at most 3600, found the number inf"},
        BadConfig{"[network]\nping_timeout = nan\n", "bad.toml:2:16: key \"network.ping_timeout\": expected a number above 0 and at most 3600, found the number nan"},
        BadConfig{"[network]\nhttp_connect_timeout = 1e300\n", "bad.toml:2:24: key \"network.http_connect_timeout\": expected a number above 0 and at most 3600, found the number 1e+300"},
        BadConfig{"[device]\ndpi = -inf\n", "bad.toml:2:7: key \"device.dpi\": expected a number above 0 and at most 10000, found the number -inf"},
        BadConfig{"[store]\nprefer_store_app = \"yes\"\n", "bad.toml:2:20: key \"store.prefer_store_app\": expected true or false, found a string"},
        BadConfig{"[[quality]]\nrender_scale = 0\n", "bad.toml:2:16: key \"quality[0].render_scale\": expected a number above 0 and at most 1, found the integer 0"},
        BadConfig{"[[quality]]\n[[quality]]\nparticles = 1.5\n", "bad.toml:3:13: key \"quality[1].particles\": expected a number from 0 to 1, found the number 1.5"},
        BadConfig{"quality = 3\n", "bad.toml:1:11: key \"quality\": expected tables ([[quality]]), found the integer 3"},
        BadConfig{"[app\npackage = \"x\"\n", "bad.toml:1:5: Error while parsing table header: expected ']', saw '\\n'"}));

TEST(GameConfig, AFileThatCannotBeReadIsNamed) {
    TempDir dir;
    // The inner catch checks the message and rethrows, so that EXPECT_THROW can still check the
    // type.
    EXPECT_THROW(
        {
            try {
                GameConfig::load(dir / "missing.toml");
            } catch (const ConfigError& e) {
                // rfind with position 0 matches at the start only, which makes this a prefix
                // check; whatever follows the prefix is left open.
                EXPECT_EQ(std::string(e.what()).rfind((dir / "missing.toml").string() + ": cannot read the file", 0), 0u) << e.what();
                throw;
            }
        },
        ConfigError);
    // A folder exists but cannot be read as a file, and must be refused the same way.
    EXPECT_THROW(GameConfig::load(dir.path()), ConfigError);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(dir / "ok.toml") << "[device]\nscreen_width = 800\n";
    EXPECT_EQ(GameConfig::load(dir / "ok.toml").device.screenWidth, 800);
}

TEST(GameConfig, OnlyARegularFileOfModestSizeIsRead) {
    TempDir dir;
    const std::pair<std::filesystem::path, std::string> refused[] = {
        {"/dev/zero", "/dev/zero: not a regular file"},  // would never end
        {dir / "huge.toml", (dir / "huge.toml").string() + ": larger than 1048576 bytes"},
    };
    // One long TOML comment, so nothing but the size can be at fault: 2 + 1048576 + 1 = 1048579
    // bytes, 3 over the limit named in the message.
    std::ofstream(dir / "huge.toml") << "# " << std::string(1 << 20, 'x') << "\n";
    for (const auto& [file, message] : refused) {
        try {
            GameConfig::load(file);
            // Unlike FAIL(), this does not return from the test, so the remaining files are still
            // tried.
            ADD_FAILURE() << "read " << file;
        } catch (const ConfigError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
    // The target is relative and resolved from the link's own folder. The link may be made before
    // ok.toml exists, as it is followed only when loaded.
    std::filesystem::create_symlink("ok.toml", dir / "link.toml");  // a link to a file is read
    std::ofstream(dir / "ok.toml") << "[device]\nscreen_width = 800\n";
    EXPECT_EQ(GameConfig::load(dir / "link.toml").device.screenWidth, 800);
    EXPECT_EQ(GameConfig::load(dir / "ok.toml").device.screenWidth, 800);
}

}  // namespace
}  // namespace tw::testing
