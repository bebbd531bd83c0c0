// Links: which are opened, store links from their formats, the headless record and the
// program opener, which gets the link as one argument and no shell.
#include "engine/platform/link_opener.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/debug/state_dump.hpp"
#include "engine/loop/engine.hpp"
#include "tests/support/temp_dir.hpp"

namespace tw::testing {
namespace {

// Settings shared by the tests below. {package} marks where the identifier goes; the developer
// page has none and is used as it stands. `preferStoreApp` keeps its default, and the first
// expectation in AreBuiltFromTheConfiguredFormats relies on that default choosing the market link.
StoreLinkSettings store() {
    StoreLinkSettings s;
    s.packageId = "com.tidewater.shipdriving";
    s.storeLink = "market://details?id={package}";
    s.webStoreLink = "https://play.google.com/store/apps/details?id={package}";
    s.developerPage = "https://play.google.com/store/apps/developer?id=Tidewater+Games";
    return s;
}

struct LinkCase {
    const char* url;
    bool opened;
};

class LinkSchemes : public ::testing::TestWithParam<LinkCase> {};

// A refused link is still recorded, marked as not opened, and logs exactly one error; an opened
// one logs none.
TEST_P(LinkSchemes, OnlyHttpHttpsAndMarketAreOpened) {
    auto log = std::make_shared<PlatformLog>(100, false);
    RecordingLinkOpener links(log, store());
    EXPECT_EQ(links.open(GetParam().url), GetParam().opened);
    EXPECT_EQ(log->count(LogLevel::Error), GetParam().opened ? 0u : 1u);
    ASSERT_EQ(links.requests().size(), 1u);
    EXPECT_EQ(links.requests()[0].opened, GetParam().opened);
}

INSTANTIATE_TEST_SUITE_P(Urls, LinkSchemes,
                         ::testing::Values(LinkCase{"market://details?id=com.tidewater.shipdriving", true},
                                           LinkCase{"https://play.google.com/store/apps/details?id=x", true},
                                           LinkCase{"HTTP://tidewater-games.example/", true},
                                           LinkCase{"file:///etc/passwd", false},
                                           LinkCase{"javascript:alert(1)", false},
                                           LinkCase{"intent://details#Intent;end", false},
                                           LinkCase{"https://", false},
                                           LinkCase{"https:///path", false},
                                           LinkCase{"https://tidewater-games.example/a b", false},
                                           LinkCase{"https://tidewater-games.example/\n", false},
                                           LinkCase{"details?id=x", false},
                                           LinkCase{"", false}));

TEST(StoreLinks, AreBuiltFromTheConfiguredFormats) {
    auto s = store();
    RecordingLinkOpener app(nullptr, s);
    EXPECT_EQ(app.storePageLink(), "market://details?id=com.tidewater.shipdriving");
    // An explicit identifier replaces the configured one for this link only.
    EXPECT_EQ(app.storePageLink("com.other.game"), "market://details?id=com.other.game");
    s.preferStoreApp = false;
    RecordingLinkOpener web(nullptr, s);
    EXPECT_EQ(web.storePageLink(), "https://play.google.com/store/apps/details?id=com.tidewater.shipdriving");
    // With the web format empty, the store app's format is used although `preferStoreApp` is
    // false: a link of the less wanted kind beats none.
    s.webStoreLink.clear();
    RecordingLinkOpener fallback(nullptr, s);
    EXPECT_EQ(fallback.storePageLink(), "market://details?id=com.tidewater.shipdriving");
    // A package identifier cannot add query keys or paths of its own.
    EXPECT_EQ(formatStoreLink("market://details?id={package}&x={package}", "a&b=c/d"), "market://details?id=a%26b%3Dc%2Fd&x=a%26b%3Dc%2Fd");
}

TEST(StoreLinks, AnUnconfiguredLinkIsRefused) {
    auto log = std::make_shared<PlatformLog>(100, false);
    // Default settings hold no usable link, so each of the two calls returns false and logs one
    // error of its own.
    RecordingLinkOpener links(log, StoreLinkSettings{});
    EXPECT_FALSE(links.openStorePage());
    EXPECT_FALSE(links.openDeveloperPage());
    EXPECT_EQ(log->count(LogLevel::Error), 2u);
}

TEST(HeadlessLinks, ShowInTheStateDump) {
    Engine engine(TimeSettings{}, std::make_shared<PlatformLog>(100, false));
    auto links = std::make_shared<RecordingLinkOpener>(engine.sharedLog(), store());
    // The section is added before any link is opened, yet the dump below shows both: it reads the
    // opener's record when the dump is built.
    addLinksSection(engine, links);
    links->openStorePage();
    links->open("ftp://tidewater-games.example/");
    const nlohmann::json dumped = stateDump(engine).build(engine)["links"];
    // Entries come in the order of the requests. The refused link is among them, with a note that
    // names its scheme.
    ASSERT_EQ(dumped.size(), 2u);
    EXPECT_EQ(dumped[0]["url"], "market://details?id=com.tidewater.shipdriving");
    EXPECT_EQ(dumped[0]["opened"], true);
    EXPECT_EQ(dumped[1]["opened"], false);
    EXPECT_NE(dumped[1]["note"].get<std::string>().find("ftp"), std::string::npos);
}

TEST(ProgramLinks, TheProgramGetsTheLinkAsOneArgumentWithoutAShell) {
    TempDir dir;
    const auto opener = dir / "opener";
    // The script writes its argument count and first argument to args.tmp beside itself, then
    // renames that to args, so the waiting loop cannot see a half-written file. The stream is a
    // temporary, closed at the end of the statement; a script still open for writing could not be
    // executed.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$(dirname \"$0\")/args.tmp\"\n"
                          << "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args\"\n";
    ::chmod(opener.c_str(), 0700);
    // A shell that expanded this would create a file named pwned, or split the link at ; and |.
    // ${IFS} stands in for a space, because a literal one is among the characters refused in
    // LinkSchemes.
    const std::string url = "https://tidewater-games.example/?q=$(touch${IFS}pwned);`touch${IFS}pwned`&x='|";
    {
        ProgramLinkOpener links(nullptr, store(), opener.string());
        ASSERT_TRUE(links.open(url));
        // The program runs on its own, so its output is awaited, for up to 500 x 10 ms = 5 s.
        for (int i = 0; i < 500 && !std::filesystem::exists(dir / "args"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(dir / "args");
    std::string count, received;
    std::getline(in, count);
    std::getline(in, received);
    // One argument means the link was not split; the comparison after it shows that nothing in the
    // link was expanded or quoted.
    EXPECT_EQ(count, "1");
    EXPECT_EQ(received, url);
    // Looks beside the script and in the test's working directory, the two likely places for a
    // command in the link to leave its file.
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(ProgramLinks, AMissingProgramIsAnError) {
    auto log = std::make_shared<PlatformLog>(100, false);
    ProgramLinkOpener links(log, store(), "/nonexistent/opener");
    // The failure to start must be known before open() returns, since the result and the log are
    // checked right after it.
    EXPECT_FALSE(links.open("https://tidewater-games.example/"));
    EXPECT_TRUE(log->contains(LogLevel::Error, "cannot start /nonexistent/opener"));
}

}  // namespace
}  // namespace tw::testing
