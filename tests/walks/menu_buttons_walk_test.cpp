// The main menu's buttons in the real scene, on a launch after the first: settings, the master
// sound switch, rate, more games, the coin store (opened and closed), the privacy policy and the quit confirmation;
// and the way back to it from vehicle selection.
#include <string>

#include "tests/support/walk_fixture.hpp"

namespace tw::testing {
namespace {

using MenuButtons = Walk;

const std::string kLaterLaunch = kAnswerConsent + "set-pref NameEnter int 1\nwait 3\n";

std::string clicks(std::initializer_list<std::string> paths) {
    std::string s;
    for (const std::string& p : paths) s += "click " + p + "\n";
    return s;
}

TEST_F(MenuButtons, EveryMenuButtonReachesWhatItOpens) {
    const std::string settings = kMenu + "/SettingsDialog";
    const auto d = runFresh(kLaterLaunch + clicks({kMenu + "/Buttons/Settings"}) + "wait 1.2\n" +
                            "call " + settings + "/VolumeSlider:Slider SetNormalizedValue 0.25\n" +
                            clicks({settings + "/InterfaceSounds", settings + "/Close", kMenu + "/Buttons/Sound/SoundOn",
                                    kMenu + "/Buttons/RateUs", kMenu + "/Buttons/MoreApps", kMenu + "/Buttons/Store",
                                    "/MenuScreens/Canvas/WatchVideoStore/StoreInnerPanel/Close",
                                    kMenu + "/Buttons/Policy", "/MenuScreens/Canvas/PolicyPanel/ReadOnline",
                                    "/MenuScreens/Canvas/PolicyPanel/Close", kMenu + "/Buttons/Quit", kMenu + "/QuitDialog/No"}) +
                            "wait 0.1\n");
    EXPECT_TRUE(shown(d, settings));
    EXPECT_FLOAT_EQ(pref(d, "volumevaluefromslider").get<float>(), 0.25f);
    EXPECT_EQ(pref(d, "SoundOnOff"), 1);
    EXPECT_EQ(pref(d, "vol"), 1);
    EXPECT_FALSE(shown(d, kMenu + "/Buttons/Sound/SoundOn"));
    EXPECT_TRUE(shown(d, kMenu + "/Buttons/Sound/SoundOff"));
    EXPECT_EQ(d["sounds"].back()["action"], "play");  // the interface click of the last button
    bool muted = false;
    for (const auto& s : d["sounds"]) muted = muted || (s["action"] == "listenerVolume" && s["volume"] == 0.0);
    EXPECT_TRUE(muted);

    // More games opens the studio's page: the ad-flags file of the studio's server (embedded in
    // this run) allows this app's promotions.
    ASSERT_EQ(d["links"].size(), 3u);
    EXPECT_EQ(d["links"][0]["url"], "market://details?id=com.tidewater.shipdriving");
    EXPECT_EQ(d["links"][1]["url"], "https://play.google.com/store/apps/developer?id=Tidewater+Games");
    EXPECT_EQ(d["links"][2]["url"], "https://www.tidewater-games.example/privacy");
    EXPECT_TRUE(d["adFlags"]["applied"].get<bool>());
    EXPECT_FALSE(logged(d, "OpenStore: no coin store in the loaded scenes"));

    EXPECT_TRUE(shown(d, kMenu));
    EXPECT_FALSE(shown(d, "/MenuScreens/Canvas/PolicyPanel"));
    EXPECT_FALSE(shown(d, kMenu + "/QuitDialog"));
}

TEST_F(MenuButtons, ConfirmingTheQuitEndsTheRun) {
    const auto d = runFresh(kLaterLaunch + clicks({kMenu + "/Buttons/Quit", kMenu + "/QuitDialog/Yes"}) + "wait 5\n");
    EXPECT_LT(d["frameCount"].get<int>(), 4 * 60);
}

TEST_F(MenuButtons, BackFromVehicleSelectionReturnsToMainMenu) {
    const auto d = runFresh("set-pref NameEnter int 1\nset-pref UserName string Ahab\nclick /Canvas/Back\nwait 5.5\n", "VehicleSelect");
    EXPECT_EQ(d["activeScene"], "MainMenu");
    EXPECT_TRUE(shown(d, kMenu + "/Buttons"));
    EXPECT_EQ(text(d, kMenu + "/Greeting"), "Helo Ahab");
}

}  // namespace
}  // namespace tw::testing
