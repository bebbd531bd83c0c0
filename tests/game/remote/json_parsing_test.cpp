// The catalogue against a loopback server: what the links and names files replace, pictures
// arriving one after another with failures in between, and what no network leaves alone.
#include "game/remote/json_parsing.hpp"

#include "tests/game/remote/promotion_fixture.hpp"

namespace tw::testing {
namespace {

// Starts a catalogue against the server and checks what it takes from the links file, the names
// file and five picture addresses. Readable results overwrite the designer's fields, while failed
// or unreadable ones leave them alone. Routes and designer values therefore have to be set before
// the catalogue is activated; the tests then play until the answers are in and read the fields or
// sprites.
class JsonParsingTest : public PromotionTest {
protected:
    JsonParsingTest() { makeCatalogue(); }
    std::vector<std::string> sprites() const {
        std::vector<std::string> out;
        for (const auto& slot : catalogue->GameImageArray) out.push_back(slot->sprite);
        return out;
    }
};

TEST_F(JsonParsingTest, ALinksFileWithTwoLinksEmptiesLinksThreeAndFour) {
    catalogue->Game1UrlWithoutInternet = "https://fallback/1";
    // The file has no key for this link. A readable file replaces links 1 to 4 together, so a
    // missing key empties the fallback instead of keeping it.
    catalogue->Game3UrlWithoutInternet = "https://fallback/3";
    catalogue->Game4UrlWithoutInternet = "https://fallback/4";
    catalogue->Game5UrlWithoutInternet = "https://fallback/5";
    serve("/links.json", R"({"Gameurl1": "market://details?id=a.one", "Gameurl2": "https://example.org/two"})");
    startCatalogue();
    playFor(0.5);
    EXPECT_EQ(catalogue->Game1UrlWithoutInternet, "market://details?id=a.one");
    EXPECT_EQ(catalogue->Game2UrlWithoutInternet, "https://example.org/two");
    EXPECT_EQ(catalogue->Game3UrlWithoutInternet, "");
    EXPECT_EQ(catalogue->Game4UrlWithoutInternet, "");
    EXPECT_EQ(catalogue->Game5UrlWithoutInternet, "https://fallback/5");  // never from the file
    EXPECT_TRUE(logged(LogLevel::Info, "start from json parsing"));
}

TEST_F(JsonParsingTest, UnreadableOrFailedFilesChangeNothing) {
    struct Case {
        const char* name;
        std::string body;
        int status;
    };
    // The last body is a valid links file, so the status 500 alone must make the catalogue ignore
    // it.
    for (const Case& c : {Case{"not JSON", "{oops", 200}, Case{"a number where a link goes", R"({"Gameurl1": 5})", 200},
                          Case{"an array", R"(["Gameurl1"])", 200}, Case{"an error status", R"({"Gameurl1": "https://x/y"})", 500}}) {
        SCOPED_TRACE(c.name);
        serve("/links.json", c.body, c.status);
        // A fresh catalogue per case: the download is made once per life.
        auto& fresh = makeInactive<JsonParsing>(std::string("Fresh ") + c.name);
        fresh.ServerUrlForLinks = url("/links.json");
        fresh.ServerUrlForNameAndDescription = url("/names.json");
        fresh.Game1UrlWithoutInternet = "https://fallback/1";
        fresh.gameObject().setActive(true);
        playFor(0.25);
        EXPECT_EQ(fresh.Game1UrlWithoutInternet, "https://fallback/1");
    }
}

TEST_F(JsonParsingTest, NamesAndDescriptionsStopAtTheFirstEntryTheDesignerDidNotMake) {
    serve("/names.json", R"({"GameName1": "Harbour Rush", "GameName2": "Tug Boss", "GameName3": "Reef Run", "GameName4": "Ferry Days",
                            "GameDesc1": "Dock fast", "GameDesc2": "Push big ships"})");
    // Three places for four names. Names are copied before descriptions and the copying stops at
    // GameName4, so GameDesc1 is not reached although its place exists.
    catalogue->gameNames.assign(3, "designer");
    startCatalogue();
    playFor(0.5);
    EXPECT_EQ(catalogue->gameNames, (std::vector<std::string>{"Harbour Rush", "Tug Boss", "Reef Run"}));
    EXPECT_EQ(catalogue->gameDescriptions, (std::vector<std::string>(4, "")));  // never reached
}

TEST_F(JsonParsingTest, FivePicturesArriveOneAfterAnotherAndAFailureDoesNotStopTheRest) {
    for (int i : {0, 2, 3, 4}) servePicture("/icon" + std::to_string(i) + ".png");
    serve("/icon1.png", "gone", 404, "text/plain");
    startCatalogue();
    playFor(0.5);
    const auto s = sprites();
    EXPECT_FALSE(s[0].empty());
    EXPECT_TRUE(s[1].empty());
    for (int i : {2, 3, 4}) EXPECT_FALSE(s[static_cast<std::size_t>(i)].empty()) << i;
    // One hit each, the 404 included: the failed picture is not requested a second time.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(hits("/icon" + std::to_string(i) + ".png"), 1) << i;
    // Each slot draws its own picture from the library.
    EXPECT_NE(s[0], s[2]);
    // The served PNGs have identical bytes, so the differing names above do not come from content.
    // Width 4 matches the 4 x 4 picture that was downloaded.
    EXPECT_EQ(pictureLibrary(engine).load(s[3])->width, 4);
}

TEST_F(JsonParsingTest, AnOversizedOrUndecodablePictureLeavesItsSlotAsItWas) {
    // 65 x 65 is 4225 pixels, above the fixture's maxPicturePixels of 64 x 64 = 4096.
    servePicture("/icon0.png", 65, 65);  // more pixels than the client accepts
    serve("/icon1.png", "not a picture at all", 200, "image/png");
    servePicture("/icon2.png");
    // Slot 0 must keep this sprite after its failure, and slot 2 shows that the downloads went on
    // after two bad pictures.
    catalogue->GameImageArray[0]->sprite = "designer/icon0";
    startCatalogue();
    playFor(0.5);
    const auto s = sprites();
    EXPECT_EQ(s[0], "designer/icon0");
    EXPECT_TRUE(s[1].empty());
    EXPECT_FALSE(s[2].empty());
}

TEST_F(JsonParsingTest, WithoutReachabilityNothingIsRequested) {
    reachability->force(NetworkReachability::NotReachable);
    servePicture("/icon0.png");
    serve("/links.json", R"({"Gameurl1": "https://x/1"})");
    startCatalogue();
    playFor(0.5);
    // Counts are not negative, so a sum of 0 means that none of the four was requested, the house
    // ad's file included.
    EXPECT_EQ(hits("/links.json") + hits("/names.json") + hits("/icon0.png") + hits("/housead.json"), 0);
    EXPECT_TRUE(logged(LogLevel::Info, "internet is not available for images downloading"));
    catalogue->IconObject->setActive(false);
    catalogue->showIcons();
    EXPECT_FALSE(catalogue->IconObject->activeSelf());
}

TEST_F(JsonParsingTest, TheOwnViewCyclesOverTheFirstThreeGames) {
    serve("/links.json", R"({"Gameurl1": "https://x/1", "Gameurl2": "https://x/2", "Gameurl3": "https://x/3"})");
    startCatalogue();
    playFor(0.25);
    std::vector<std::string> shown;
    // No pictures are served in this test, so unlike the icon ad this view does not skip a game
    // for lack of one.
    catalogue->showIcons();
    for (int i = 0; i < 4; ++i) {
        // Read before each wait, so the samples fall at 0, 4, 8 and 12 s. A frame of 1/64 s is
        // exact in binary, which makes 4 s 256 frames without drift.
        shown.push_back(catalogue->genaricUrl());
        playFor(4);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"https://x/1", "https://x/2", "https://x/3", "https://x/1"}));
    // The last wait ended at 16 s, one step past the last sample, so the second game is on
    // display.
    catalogue->ShowGame();
    EXPECT_TRUE(linkOpened("https://x/2"));
}

}  // namespace
}  // namespace tw::testing
