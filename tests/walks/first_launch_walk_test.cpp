// A new player's first launch, walked through the real scenes: start-up, splash, the menu with
// the name dialog, level selection, the loading screen, vehicle selection and the request for
// the gameplay scene; and a second launch on the same data directory.
#include <string>

#include "tests/support/walk_fixture.hpp"

namespace tw::testing {
namespace {

// The walk, step by step; each test plays the steps up to the point it looks at.
const std::string kToMenu = kAnswerConsent + "wait 3\n";
// The later launch answers no consent question on its way to the menu; it only waits.
const std::string kLaterToMenu = "wait 3\n";
// The name is quoted because it contains a space and has to arrive as one argument.
const std::string kEnterName = "call " + kMenu + "/NameDialog/Input:InputField SetText \"Captain Jack\"\n" +
                               "click " + kMenu + "/NameDialog/Confirm\n" + "wait 3\n";
const std::string kOpenLevels = "click " + kMenu + "/Buttons/Play\n";
// Clicks levels 2 to 10 in one burst with a single wait at the end, so a click that was accepted
// would show in the state dumped afterwards.
std::string lockedLevels() {
    std::string s;
    for (int n = 2; n <= 10; ++n) s += "click " + kLevels + "/Level" + std::to_string(n) + "\n";
    return s + "wait 0.5\n";
}
const std::string kLevelOne = "click " + kLevels + "/Level1\n";
// Built from the strings above, which must stay above it: constants in one file are initialised
// from top to bottom. The 5.5 s wait outlasts the loading screen.
const std::string kToVehicles = kToMenu + kEnterName + kOpenLevels + kLevelOne + "wait 5.5\n";
const std::string kRefusedPurchase = "click /Canvas/Next\nclick /Canvas/Buy\nwait 0.1\n";
// Must follow kRefusedPurchase, which selects the second ship and leaves the NotEnoughCash dialog
// open for this script to close.
const std::string kPurchase = "set-pref Coins int 600\nclick /Canvas/NotEnoughCash/Close\nclick /Canvas/Buy\nwait 0.1\n";
const std::string kPlay = "click /Canvas/Play\nwait 5.5\n";

// Checks that the run-long objects outlive scene changes: a count of 0 means one was lost, 2 that
// a scene brought a second copy.
void expectServicesKept(const nlohmann::json& d) {
    EXPECT_EQ(d["scenes"].back(), "DontDestroyOnLoad");
    for (const char* path : {"/Data_Container", "/SoundManager", "/DebugLogExtensions", "/WaitRoutineExtensions"})
        EXPECT_EQ(Walk::count(d, path), 1) << path;
    const nlohmann::json* sound = Walk::object(d, "/SoundManager");
    // Guards the dereference below. A failed ASSERT returns from this helper only; the calling
    // test carries on.
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ((*sound)["tag"], "Sound");
}

using FirstLaunch = Walk;

TEST_F(FirstLaunch, StartsInTheStartUpSceneWithTheRunLongServices) {
    const auto d = runFresh("wait 1\n");
    EXPECT_EQ(d["activeScene"], "Startup");
    // rfind from position 0 matches only at the start, so this tests the prefix and leaves the
    // percentage open.
    EXPECT_EQ(text(d, "/LoadingCanvas/Loading/LoadingScreen/Percent").rfind("LOADING...     ", 0), 0u);
    expectServicesKept(d);
}

TEST_F(FirstLaunch, TheMenuOffersTheNameDialogWithAnEmptyGreeting) {
    const auto d = runFresh(kToMenu);
    EXPECT_EQ(d["activeScene"], "Menu");
    EXPECT_TRUE(shown(d, kMenu + "/NameDialog"));
    EXPECT_FALSE(shown(d, kMenu + "/Buttons"));
    EXPECT_FALSE(shown(d, kMenu + "/Greeting"));
    EXPECT_EQ(text(d, kMenu + "/Greeting"), "Helo ");
    // Already 1 before any name is typed, so this value does not show that a name was given.
    EXPECT_EQ(pref(d, "NameEnter"), 1);
    expectServicesKept(d);
}

TEST_F(FirstLaunch, ATypedNameIsGreetedAndSaved) {
    const auto d = runFresh(kToMenu + kEnterName);
    EXPECT_TRUE(shown(d, kMenu + "/Greeting"));
    EXPECT_TRUE(shown(d, kMenu + "/Buttons"));
    EXPECT_EQ(text(d, kMenu + "/Greeting"), "Helo Captain Jack");
    EXPECT_EQ(pref(d, "UserName"), "Captain Jack");
    EXPECT_TRUE(logged(d, "user enterCaptain Jack"));
}

TEST_F(FirstLaunch, LevelSelectionRefusesEveryLevelButTheFirst) {
    const auto d = runFresh(kToMenu + kEnterName + kOpenLevels + lockedLevels());
    EXPECT_TRUE(shown(d, kLevels));
    EXPECT_FALSE(shown(d, kMenu));
    EXPECT_TRUE(logged(d, "LevelUnlo0ck1"));
    // Null means the preference was never written, so no refused click stored a level.
    EXPECT_TRUE(pref(d, "Selected_level").is_null());
    EXPECT_FALSE(shown(d, kMenuLoader));
    EXPECT_EQ(d["activeScene"], "Menu");
}

TEST_F(FirstLaunch, LevelOneShowsTheLoadingScreenForFiveSeconds) {
    const std::string toLevelOne = kToMenu + kEnterName + kOpenLevels + lockedLevels() + kLevelOne;
    auto d = runFresh(toLevelOne + "wait 2.5\n");
    EXPECT_EQ(pref(d, "Selected_level"), 1);
    EXPECT_TRUE(shown(d, kMenuLoader));
    const std::string label = text(d, kMenuLoader + "/LoadingScreen/Percent");
    ASSERT_EQ(label.rfind("LOADING...     ", 0), 0u) << label;
    // The prefix checked above is 15 characters long and stoi stops at the percent sign, so
    // "LOADING...     48%" gives 48.
    const int percent = std::stoi(label.substr(15));
    // 2.5 s of a 5 s load is 50 %; the label may lag a little but not run ahead.
    EXPECT_GE(percent, 45);
    EXPECT_LE(percent, 50);
    EXPECT_EQ(label.back(), '%');

    // Each run replays the walk from the start; 4.8 s and 5.3 s bracket the moment the scene
    // changes.
    d = runFresh(toLevelOne + "wait 4.8\n");
    EXPECT_EQ(d["activeScene"], "Menu");
    d = runFresh(toLevelOne + "wait 5.3\n");
    EXPECT_EQ(d["activeScene"], "VehicleSelect");
    expectServicesKept(d);
}

TEST_F(FirstLaunch, VehicleSelectionRefusesAPurchaseWithoutCoinsThenSellsTheShip) {
    auto d = runFresh(kToVehicles + kRefusedPurchase);
    EXPECT_EQ(d["activeScene"], "VehicleSelect");
    EXPECT_TRUE(shown(d, "/Ships/Ship1"));
    EXPECT_FALSE(shown(d, "/Ships/Ship0"));
    EXPECT_TRUE(shown(d, "/Canvas/Buy"));
    EXPECT_FALSE(shown(d, "/Canvas/Play"));
    EXPECT_EQ(text(d, "/Canvas/Buy/Price"), "500");
    EXPECT_TRUE(shown(d, "/Canvas/NotEnoughCash"));
    // Coins may be unset or 0. Null is tested first because get<int> would throw on it.
    EXPECT_EQ(pref(d, "Coins").is_null() ? 0 : pref(d, "Coins").get<int>(), 0);
    EXPECT_TRUE(pref(d, "VehicleBuy1").is_null());
    // The first ship is owned without any purchase in the script.
    EXPECT_EQ(pref(d, "VehicleBuy0"), 1);

    d = runFresh(kToVehicles + kRefusedPurchase + kPurchase);
    EXPECT_FALSE(shown(d, "/Canvas/NotEnoughCash"));
    EXPECT_TRUE(shown(d, "/Canvas/Play"));
    EXPECT_FALSE(shown(d, "/Canvas/Buy"));
    // 600 coins set by the script less the price of 500.
    EXPECT_EQ(pref(d, "Coins"), 100);
    EXPECT_EQ(pref(d, "VehicleBuy1"), 1);
}

TEST_F(FirstLaunch, PlayingTheBoughtShipRequestsTheGameplayScene) {
    const auto d = runFresh(kToVehicles + kRefusedPurchase + kPurchase + kPlay);
    EXPECT_EQ(d["activeScene"], "GamePlay");
    EXPECT_EQ(pref(d, "SelectedVehicleNum"), 1);
    EXPECT_EQ(pref(d, "Selected_level"), 1);
    expectServicesKept(d);
}

TEST_F(FirstLaunch, ASecondLaunchGreetsTheSavedNameWithoutTheDialog) {
    // Run only for the name it saves in the data directory, which runAgain then reads; its dump is
    // not needed.
    runFresh(kToMenu + kEnterName);
    const auto d = runAgain(kLaterToMenu);
    EXPECT_EQ(d["activeScene"], "Menu");
    EXPECT_TRUE(shown(d, kMenu + "/Buttons"));
    EXPECT_TRUE(shown(d, kMenu + "/Greeting"));
    EXPECT_EQ(text(d, kMenu + "/Greeting"), "Helo Captain Jack");
}

}  // namespace
}  // namespace tw::testing
