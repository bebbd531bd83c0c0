// The house ad against a loopback server: which game it promotes, when it shows, and links of
// other schemes refused.
#include "game/remote/chartboost_manager.hpp"

#include "tests/game/remote/promotion_fixture.hpp"

namespace tw::testing {
namespace {

// Puts the house ad's file and both pictures on the loopback server and checks which game the ad
// picks and when it opens. The file must be served before startCatalogue, since activating the
// house ad leads to its download. After a quarter second of play the tests read the choice or go
// on to showchartBoost and GoToPlayStore, changing a route or the reachability in between.
class ChartboostManagerTest : public PromotionTest {
protected:
    ChartboostManagerTest() {
        makeCatalogue();
        servePicture("/housead1.png");
        servePicture("/housead2.png");
    }
    // Both strings go into the JSON unescaped, so they must not contain quotes or backslashes.
    void houseAdFile(const std::string& firstGame, const std::string& url2 = "market://details?id=b.two") {
        serve("/housead.json", R"({"FirstGameBundleID": ")" + firstGame + R"(", "Gameurl1": "market://details?id=a.one", "Gameurl2": ")" + url2 + R"("})");
    }
};

TEST_F(ChartboostManagerTest, PromotesTheFirstGameWhenThisAppIsAnother) {
    houseAdFile("a.one");
    startCatalogue();
    playFor(0.25);
    EXPECT_EQ(houseAd->gameUrl(), "market://details?id=a.one");
    EXPECT_TRUE(houseAd->firstImageChosen());
    EXPECT_EQ(hits("/housead1.png"), 1);
    EXPECT_EQ(hits("/housead2.png"), 0);
    EXPECT_TRUE(houseAd->imageDownloaded());
}

TEST_F(ChartboostManagerTest, PromotesTheSecondGameWhenTheFirstIsThisApp) {
    // Equal to the packageId in the fixture's GameConfig, which moves the choice to the second
    // link and picture.
    houseAdFile(kPackage);
    startCatalogue();
    playFor(0.25);
    EXPECT_EQ(houseAd->gameUrl(), "market://details?id=b.two");
    EXPECT_FALSE(houseAd->firstImageChosen());
    EXPECT_EQ(hits("/housead1.png"), 0);
    EXPECT_EQ(hits("/housead2.png"), 1);
    houseAd->showchartBoost();
    EXPECT_TRUE(houseAd->ChartboostBg->activeSelf());
    houseAd->GoToPlayStore();
    EXPECT_FALSE(houseAd->ChartboostBg->activeSelf());
    EXPECT_TRUE(linkOpened("market://details?id=b.two"));
}

TEST_F(ChartboostManagerTest, ShowingBeforeThePictureArrivedShowsNothingAndDownloadsItAgain) {
    houseAdFile("a.one");
    // Replaces the picture served by the constructor. The 503 still counts as a hit, because the
    // server counts before it looks up the route.
    serve("/housead1.png", "not yet", 503, "text/plain");
    startCatalogue();
    playFor(0.25);
    ASSERT_FALSE(houseAd->imageDownloaded());
    servePicture("/housead1.png");
    houseAd->showchartBoost();
    EXPECT_FALSE(houseAd->ChartboostBg->activeSelf());
    playFor(0.25);
    EXPECT_EQ(hits("/housead1.png"), 2);
    EXPECT_TRUE(houseAd->imageDownloaded());
    EXPECT_FALSE(houseAd->ChartboostBg->activeSelf());  // the next call shows it
    houseAd->showchartBoost();
    EXPECT_TRUE(houseAd->ChartboostBg->activeSelf());
    EXPECT_FALSE(houseAd->ChartboostImage->sprite.empty());
}

TEST_F(ChartboostManagerTest, WithoutReachabilityNothingIsShown) {
    houseAdFile("a.one");
    startCatalogue();
    playFor(0.25);
    // Forced after the picture had time to arrive, so reachability alone keeps the ad closed.
    reachability->force(NetworkReachability::NotReachable);
    houseAd->showchartBoost();
    EXPECT_FALSE(houseAd->ChartboostBg->activeSelf());
    EXPECT_TRUE(logged(LogLevel::Info, "internet is not available"));
}

TEST_F(ChartboostManagerTest, ALinkWithAnotherSchemeIsRefusedAndLogged) {
    houseAdFile(kPackage, "file:///etc/passwd");
    startCatalogue();
    playFor(0.25);
    houseAd->GoToPlayStore();
    // The opener records refused links too, so one request is there with opened false.
    ASSERT_EQ(links->requests().size(), 1u);
    EXPECT_FALSE(links->requests()[0].opened);
    EXPECT_TRUE(logged(LogLevel::Error, "cannot open the link \"file:///etc/passwd\""));
}

}  // namespace
}  // namespace tw::testing
