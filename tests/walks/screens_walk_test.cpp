// The screens' information as a player meets it, through the real scenes: the coin totals of
// the menus and the level panels, the level buttons' locks and done marks and the notice on a
// tap on a locked one, the ship's name and figures in vehicle selection, and the one loading
// layout (with its tip) of every scene, the game-over scene's among them.
#include <string>

#include "tests/support/walk_fixture.hpp"

namespace tw::testing {
namespace {

using ScreensWalk = Walk;

const std::string kLater = "set-pref NameEnter int 1\nset-pref Coins int 1350\n";

TEST_F(ScreensWalk, TheMenusShowTheCoinTotal) {
    auto d = runFresh(kLater + "load Menu\nwait 3.5\nclick " + kMenu + "/Buttons/Play\nwait 0.2\n", "Startup");
    EXPECT_EQ(text(d, kMenu + "/Buttons/CoinTotal/Amount"), "1350");
    EXPECT_EQ(text(d, kLevels + "/CoinTotal/Amount"), "1350");
    d = runFresh("set-pref Coins int 720\nload VehicleSelect\nwait 0.5\n", "Startup");
    EXPECT_EQ(text(d, "/Canvas/CoinTotal/Amount"), "720");
    // A purchase shows on the total at once.
    d = runFresh("set-pref Coins int 720\nload VehicleSelect\nwait 0.5\nclick /Canvas/Next\nclick /Canvas/Buy\nwait 0.2\n", "Startup");
    EXPECT_EQ(pref(d, "VehicleBuy1"), 1);
    EXPECT_EQ(text(d, "/Canvas/CoinTotal/Amount"), "220");
}

TEST_F(ScreensWalk, LevelButtonsShowLocksAndDoneMarksAndALockedTapSaysWhy) {
    const std::string setUp = kLater + "set-pref unlockLevel int 3\nset-pref LevelCompleted1 int 1\nload Menu\nwait 3.5\nclick " + kMenu + "/Buttons/Play\n";
    auto d = runFresh(setUp + "click " + kLevels + "/Level5\nwait 0.5\n", "Startup");
    EXPECT_TRUE(shown(d, kLevels + "/Level1/Done"));
    EXPECT_FALSE(shown(d, kLevels + "/Level2/Done")) << "level 2 open but not done";
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(shown(d, kLevels + "/Level" + std::to_string(n) + "/Lock"), n > 3) << "level " << n;
    EXPECT_TRUE(shown(d, kLevels + "/LockedNotice"));
    EXPECT_EQ(text(d, kLevels + "/LockedNotice"), "LEVEL 5 IS LOCKED: FINISH LEVEL 4 FIRST");
    EXPECT_EQ(pref(d, "Selected_level"), nullptr) << "a locked level was chosen";
    // The notice goes by itself.
    d = runFresh(setUp + "click " + kLevels + "/Level5\nwait 2.5\n", "Startup");
    EXPECT_FALSE(shown(d, kLevels + "/LockedNotice"));
}

TEST_F(ScreensWalk, VehicleSelectionNamesTheShipAndWhatDiffers) {
    auto d = runFresh("wait 0.2\n", "VehicleSelect");
    EXPECT_EQ(text(d, "/Canvas/Stats/Name"), "Tug");
    EXPECT_EQ(text(d, "/Canvas/Stats/SpeedValue"), "36 km/h");
    d = runFresh("click /Canvas/Next\nclick /Canvas/Next\nclick /Canvas/Next\nwait 0.2\n", "VehicleSelect");
    EXPECT_EQ(text(d, "/Canvas/Stats/Name"), "Yacht");
    EXPECT_EQ(text(d, "/Canvas/Stats/SpeedValue"), "47 km/h");
    EXPECT_EQ(text(d, "/Canvas/Buy/Price"), "3000") << "a price in coins, without a currency sign";
    EXPECT_TRUE(shown(d, "/Canvas/Buy/PriceMark"));
}

TEST_F(ScreensWalk, LeavingTheGameOverSceneShowsTheLoadingScreenWithATip) {
    auto d = runFresh("load GameOver\nwait 1\nclick /Canvas/Home\nwait 2.5\n", "Startup");
    EXPECT_EQ(d["activeScene"], "GameOver");
    EXPECT_TRUE(shown(d, "/Canvas/Loading/LoadingScreen"));
    const std::string percent = text(d, "/Canvas/Loading/LoadingScreen/Percent");
    EXPECT_EQ(percent.rfind("LOADING...     ", 0), 0u) << percent;
    EXPECT_FALSE(text(d, "/Canvas/Loading/LoadingScreen/Tip").empty());
    d = runFresh("load GameOver\nwait 1\nclick /Canvas/Home\nwait 6\n", "Startup");
    EXPECT_EQ(d["activeScene"], "MainMenu");
}

}  // namespace
}  // namespace tw::testing
