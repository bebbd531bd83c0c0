// The screens a player meets, in a real window at 1280 x 720, each checked for what must be
// visible: the main menu over its harbour with the title, the coin total and a camera that
// drifts, and below the top banners when they are up; level selection with locks, done marks and the notice of a locked tap; the settings
// panel opaque and modal, with the interface-sounds picture showing its state; vehicle
// selection with the ship's name, figures and coin price; the coin store's offers with their
// rewards, progress and watch buttons, and its no-network panel; the loading layout, also leaving the
// game-over scene; the HUD's hull bar; the periodic ad's countdown strip; and the autopilot's
// attract mode arriving in a parking bay drawn on the water.
#include "tests/support/window_fixture.hpp"

namespace tw::testing {
namespace {

// The screens' looks depend on content and drawing, not on memory safety: in address-sanitizer
// builds these runs are skipped (the same scenes run headless under the sanitizer in the walks,
// and the window's own code under it in WindowTest), which keeps the sanitizer stage's software
// drawing short.
class ScreensInWindow : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (skipUnderAddressSanitizer()) GTEST_SKIP() << "screen looks are checked in the plain build";
    }
};

const std::string kMenu = "/MenuScreens/Canvas/MainMenu";
const std::string kLevels = "/MenuScreens/Canvas/LevelSelection";
const std::string kSettings = kMenu + "/SettingsDialog";

// Colour tests.
bool gold(glm::ivec3 c) { return c.r > 200 && c.g > 150 && c.b < 100; }
bool white(glm::ivec3 c) { return c.r > 220 && c.g > 220 && c.b > 220; }
bool green(glm::ivec3 c) { return c.g > 150 && c.g > c.r + 60 && c.g > c.b + 40; }
bool red(glm::ivec3 c) { return c.r > 200 && c.g < 120 && c.b < 120; }
bool waterOrSky(glm::ivec3 c) { return c.b > c.r + 20; }

/// The mean difference of two shots over a rectangle, per channel.
float difference(const Shot& a, const Shot& b, int x0, int y0, int x1, int y1) {
    double sum = 0;
    long n = 0;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2, ++n) sum += glm::length(glm::vec3(a.at(x, y) - b.at(x, y)));
    return n > 0 ? static_cast<float>(sum / static_cast<double>(n)) : 0.0f;
}

TEST_F(ScreensInWindow, TheMainMenuStandsOverAHarbourWithItsTitleAndTheCoinTotal) {
    const WindowRun r = run("menu_harbour", "--scene Menu",
                            "set-pref NameEnter int 1\nset-pref Coins int 1350\nload Menu\nwait 3.5\nscreenshot " + shotPath("menu_harbour_early") +
                                "\nwait 4\n");
    expectAPicture(r);
    const Shot& s = *r.shot;
    // The title across the top: light letters over the sky.
    EXPECT_GT(s.count(380, 510, 900, 610, [](glm::ivec3 c) { return c.r > 150 && c.g > 190 && c.b > 220; }), 1500) << "no title";
    // The coin total under the coin store's button: the coin mark and the gold figures.
    EXPECT_GT(s.count(1060, 564, 1260, 612, gold), 300) << "no coin total";
    // The harbour: water below, sky above, where no button stands.
    EXPECT_GT(s.share(800, 20, 1040, 200, waterOrSky), 0.7) << "no water";
    EXPECT_GT(s.share(240, 640, 1040, 720, waterOrSky), 0.5) << "no sky";
    // The camera drifts: the backdrop moved in four seconds (the quay and the buildings on the left).
    const auto early = extra("menu_harbour_early");
    ASSERT_TRUE(early);
    EXPECT_GT(difference(*early, s, 0, 300, 480, 640), 12.0f) << "the backdrop stands still";
}

TEST_F(ScreensInWindow, WithTheTopBannersUpTheMainMenuStandsBelowThem) {
    // The two AdMob test banners asked for as a designer's event would; they and their black
    // bars take the top 55 rows (50-pixel banners, bars 5 taller).
    const WindowRun r = run("menu_below_banners", "--scene Menu",
                            "set-pref NameEnter int 1\nload Menu\nwait 3.5\ncall @AdmobAdsController ShowBannerAd\nwait 1.5\n");
    expectAPicture(r);
    const Shot& s = *r.shot;
    const auto cream = [](glm::ivec3 c) { return c.r > 225 && c.g > 215 && c.b > 170 && c.b < 220; };
    EXPECT_GT(s.count(980, 672, 1260, 718, cream), 8000) << "no banner at the top right";
    EXPECT_GT(s.count(20, 672, 300, 718, cream), 8000) << "no banner at the top left";
    EXPECT_GT(s.share(400, 667, 880, 718, [](glm::ivec3 c) { return c.r < 20 && c.g < 20 && c.b < 20; }), 0.9) << "no black bar between them";
    // Every button of the menu lies below the banners, the top ones (sound, coin store) whole.
    int buttons = 0;
    for (const auto& t : r.dump["window"]["pointerTargets"]) {
        const std::string path = t["path"];
        if (path.rfind(kMenu + "/Buttons/", 0) != 0) continue;
        SCOPED_TRACE(path);
        ++buttons;
        EXPECT_LE(t["rect"][1].get<float>() + t["rect"][3].get<float>(), 665.5f);
    }
    EXPECT_GE(buttons, 8);
    for (const char* button : {"/Buttons/Sound/SoundOn", "/Buttons/Store"}) {
        SCOPED_TRACE(button);
        const auto* rect = target(r, kMenu + button);
        ASSERT_NE(rect, nullptr);
        EXPECT_GT((*rect)[1].get<float>() + (*rect)[3].get<float>(), 600.0f) << "not at the top any more";
    }
}

TEST_F(ScreensInWindow, LevelSelectionShowsLocksDoneMarksAndWhyALockedLevelWillNotOpen) {
    const WindowRun r = run("level_locks", "--scene Menu",
                            "set-pref NameEnter int 1\nset-pref unlockLevel int 2\nset-pref LevelCompleted1 int 1\nload Menu\nwait 3.5\nclick " + kMenu +
                                "/Buttons/Play\nwait 0.5\nclick " + kLevels + "/Level3\nwait 0.5\n");
    expectAPicture(r);
    const Shot& s = *r.shot;
    const auto* first = target(r, kLevels + "/Level1");
    const auto* third = target(r, kLevels + "/Level3");
    ASSERT_TRUE(first != nullptr && third != nullptr);
    const int fx = static_cast<int>((*first)[0]), fy = static_cast<int>((*first)[1]);
    const int tx = static_cast<int>((*third)[0]), ty = static_cast<int>((*third)[1]);
    // The done mark at level 1's top right corner; the lock low in level 3's tile.
    EXPECT_GT(s.count(fx + 100, fy + 100, fx + 150, fy + 150, green), 200) << "no done mark on level 1";
    EXPECT_GT(s.count(tx + 50, ty + 10, tx + 100, ty + 50, white), 150) << "no lock on level 3";
    EXPECT_LT(s.count(fx + 50, fy + 10, fx + 100, fy + 45, white), 20) << "a lock on the open level 1";
    // The tap on the locked level says why it stays shut, in yellow under the tiles.
    EXPECT_GT(s.count(240, 120, 1040, 170, [](glm::ivec3 c) { return c.r > 200 && c.g > 160 && c.b < 140; }), 400) << "no notice";
    EXPECT_FALSE(r.dump["prefs"].contains("Selected_level")) << "the locked level was chosen";
}

TEST_F(ScreensInWindow, TheSettingsPanelIsOpaqueAndModalAndItsSoundPictureShowsTheState) {
    // Opened; a finger on the Quit button beside it; the interface sounds switched on.
    const WindowRun r = run("settings", "--scene Menu",
                            "set-pref NameEnter int 1\nload Menu\nwait 3.5\nclick " + kMenu + "/Buttons/Settings\nwait 1.2\nscreenshot " +
                                shotPath("settings_off") + "\nwait 0.1\ntouch 1160 60 began\ntouch 1160 60 ended\nwait 0.3\nclick " + kSettings +
                                "/InterfaceSounds\nwait 0.3\n");
    expectAPicture(r);
    EXPECT_EQ(r.output.find("texture not shown"), std::string::npos) << r.output;
    // Nothing behind the panel was pressed: the quit dialog stayed shut.
    bool quitShown = false;
    for (const auto& o : r.dump["objects"])
        if (o["path"] == kMenu + "/QuitDialog") quitShown = o["activeInHierarchy"].get<bool>();
    EXPECT_FALSE(quitShown) << "a touch beside the settings panel pressed Quit";
    // Opaque: the panel's left margin is its own colour, whatever stands behind it.
    const Shot& on = *r.shot;
    const glm::vec3 margin = on.mean(nlohmann::json::array({300, 160, 60, 380}), 0.05f);
    EXPECT_LT(distance(margin, glm::vec3(10, 36, 69)), 12.0f) << "the panel shows what is behind it";
    // The interface-sounds picture: crossed out (red) while off, sound waves while on.
    const auto* button = target(r, kSettings + "/InterfaceSounds");
    ASSERT_NE(button, nullptr);
    const int bx = static_cast<int>((*button)[0]), by = static_cast<int>((*button)[1]);
    const auto off = extra("settings_off");
    ASSERT_TRUE(off);
    EXPECT_GT(off->count(bx, by, bx + 84, by + 84, red), 40) << "no crossed-out speaker while off";
    EXPECT_LT(on.count(bx, by, bx + 84, by + 84, red), 5) << "still crossed out while on";
    EXPECT_GT(on.count(bx, by, bx + 84, by + 84, white), 300) << "no speaker while on";
}

TEST_F(ScreensInWindow, TheCoinStoreShowsItsOffersAndOfflineItsNoNetworkPanel) {
    const std::string store = "/MenuScreens/Canvas/WatchVideoStore/StoreInnerPanel";
    const WindowRun r = run("coin_store", "--scene Menu",
                            "set-pref NameEnter int 1\nset-pref Coins int 1350\nset-pref GetWatchVideo1 int 2\nload Menu\nwait 3.5\nclick " + kMenu +
                                "/Buttons/Store\nwait 0.5\nscreenshot " + shotPath("coin_store_offers") + "\nwait 0.1\nreachability off\nclick " + store +
                                "/Offer2/Watch\nwait 0.4\n");
    expectAPicture(r);
    const auto offers = extra("coin_store_offers");
    ASSERT_TRUE(offers);
    const auto greenButton = [](glm::ivec3 c) { return c.g > 110 && c.g > c.r + 60 && c.g > c.b + 40; };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("offer " + std::to_string(i));
        const auto* watch = target(r, store + "/Offer" + std::to_string(i) + "/Watch");
        ASSERT_NE(watch, nullptr);
        const int x = static_cast<int>((*watch)[0]), y = static_cast<int>((*watch)[1]);
        const int w = static_cast<int>((*watch)[2]), h = static_cast<int>((*watch)[3]);
        // The green watch button with its white caption; above it the progress ("2 / 3") in
        // white and the reward in gold under the coin mark.
        EXPECT_GT(offers->count(x, y, x + w, y + h, greenButton), w * h / 2) << "no watch button";
        EXPECT_GT(offers->count(x, y, x + w, y + h, white), 150) << "no caption";
        EXPECT_GT(offers->count(x, y + 75, x + w, y + 115, white), 150) << "no progress";
        EXPECT_GT(offers->count(x - 30, y + 120, x + w + 30, y + 170, gold), 150) << "no reward";
        EXPECT_GT(offers->count(x + w / 2 - 32, y + 180, x + w / 2 + 32, y + 240, gold), 600) << "no coin mark";
    }
    // The coin total at the panel's top right, and the panel opaque over the menu.
    EXPECT_GT(offers->count(915, 570, 1100, 612, gold), 300) << "no coin total";
    EXPECT_LT(distance(offers->mean(nlohmann::json::array({148, 150, 28, 400}), 0.05f), glm::vec3(10, 36, 69)), 12.0f) << "the panel shows what is behind it";
    // Offline, the tap brought up the no-network panel over the offers.
    EXPECT_GT(r.shot->count(330, 400, 950, 480, white), 2000) << "no no-network panel";
    // Only the policy's start-up decisions (the networks and the server entry calling it).
    for (const auto& decision : r.dump["ads"]) EXPECT_EQ(decision["request"], "startUp") << "an ad was asked for offline";
}

TEST_F(ScreensInWindow, VehicleSelectionShowsTheShipsNameFiguresAndCoinPrice) {
    const WindowRun r = run("vehicle_stats", "--scene VehicleSelect", "wait 0.5\nclick /Canvas/Next\nwait 0.5\n");
    expectAPicture(r);
    const Shot& s = *r.shot;
    // The figures panel at the top left: the name, the orange speed bar and the blue handling bar.
    EXPECT_GT(s.count(60, 570, 340, 615, white), 400) << "no ship name";
    EXPECT_GT(s.count(175, 529, 280, 541, [](glm::ivec3 c) { return c.r > 220 && c.g > 130 && c.g < 190 && c.b < 80; }), 600) << "no speed bar";
    EXPECT_GT(s.count(175, 464, 240, 476, [](glm::ivec3 c) { return c.b > 220 && c.g > 170 && c.r < 120; }), 400) << "no handling bar";
    // The price in coins beside the coin mark, over the Buy button.
    EXPECT_GT(s.count(500, 155, 720, 205, gold), 600) << "no coin price";
}

TEST_F(ScreensInWindow, OneLoadingLayoutOnTheWayToALevelAndOutOfTheGameOverScene) {
    const WindowRun toLevel = run("loading_menu", "--scene Menu",
                                  "set-pref NameEnter int 1\nload Menu\nwait 3.5\nclick " + kMenu + "/Buttons/Play\nwait 0.5\nclick " + kLevels +
                                      "/Level1\nwait 0.6\n");
    expectAPicture(toLevel);
    const WindowRun outOfGameOver = run("loading_game_over", "--scene GameOver", "wait 1\nclick /Canvas/Home\nwait 0.6\n");
    expectAPicture(outOfGameOver);
    for (const WindowRun* r : {&toLevel, &outOfGameOver}) {
        SCOPED_TRACE(r == &toLevel ? "leaving the menu" : "leaving the game-over scene");
        const Shot& s = *r->shot;
        // (Shot early: a window's frames may come slowly on a busy machine, and the loader's
        // clock follows the frames.) The bar's blue fill at its left, its track further right,
        // the percentage and a tip.
        EXPECT_GT(s.count(242, 170, 262, 190, [](glm::ivec3 c) { return c.b > 200 && c.g > 140 && c.r < 100; }), 250) << "no bar";
        EXPECT_GT(s.count(900, 170, 1030, 190, [](glm::ivec3 c) { return c.r > 30 && c.r < 70 && c.b > 50 && c.b < 100; }), 1000) << "no track";
        EXPECT_GT(s.count(440, 115, 840, 150, white), 300) << "no percentage";
        EXPECT_GT(s.count(140, 50, 1140, 90, [](glm::ivec3 c) { return c.b > 200 && c.g > 180 && c.r > 150; }), 300) << "no tip";
        EXPECT_GT(s.count(380, 430, 900, 520, [](glm::ivec3 c) { return c.b > 200 && c.g > 150; }), 3000) << "no title";
    }
    // The two screens are the same layout: the bar band matches.
    EXPECT_LT(difference(*toLevel.shot, *outOfGameOver.shot, 200, 160, 1080, 200), 40.0f);
}

TEST_F(ScreensInWindow, TheHudShowsTheHullBarBesideTheCheckpointCounter) {
    const WindowRun r = run("hud_hull", "--scene GamePlay",
                            "set-pref Selected_level int 3\nload GamePlay\nwait 0.5\nclick /Hud/ObjectiveDialog/Close\nwait 6\n");
    expectAPicture(r);
    const Shot& s = *r.shot;
    // Five green segments under the counter at the top left, and the label over them.
    EXPECT_GT(s.count(32, 551, 228, 565, green), 1500) << "no full hull bar";
    EXPECT_GT(s.count(40, 570, 220, 592, white), 150) << "no hull label";
}

TEST_F(ScreensInWindow, ThePeriodicAdsCountdownStripStandsAtTheBottomOverTheRunningGame) {
    // The countdown started as the periodic ad starts it, half a second in; a shot before it.
    const WindowRun r = run("ad_countdown_strip", "--level 1",
                            "wait 0.5\nclick /Hud/ObjectiveDialog/Close\nwait 5\nscreenshot " + shotPath("ad_countdown_before") +
                                "\nwait 0.1\ncall @ShowAdsPeriodicallyGamePlay ShowAdCountdown\nwait 0.5\n");
    expectAPicture(r);
    const Shot& s = *r.shot;
    // A dark strip between the steering and the pedal buttons, its two lines in white and the
    // seconds in red.
    EXPECT_GT(s.share(400, 20, 880, 100, [](glm::ivec3 c) { return c.r < 70 && c.g < 70 && c.b < 80; }), 0.6) << "no dark strip";
    EXPECT_GT(s.count(400, 20, 880, 100, white), 1500) << "no countdown text";
    EXPECT_GT(s.count(600, 20, 800, 70, red), 80) << "no red seconds";
    std::string counter;
    for (const auto& t : r.dump["texts"])
        if (t["path"] == "/CanvasBlackAdsCounterScreenBottom/Strip/Counter") counter = t["text"];
    EXPECT_NE(counter.find("Ad. Will Show in"), std::string::npos) << counter;
    // The controls beside it stay as they were: the game runs on under the strip.
    const auto before = extra("ad_countdown_before");
    ASSERT_TRUE(before);
    EXPECT_GT(before->share(400, 20, 880, 100, waterOrSky), 0.5) << "the strip was there before the countdown";
    EXPECT_LT(difference(*before, s, 40, 40, 350, 180), 25.0f) << "the steering buttons changed under the countdown";
    // The time to the next ad, in gold under the hull bar.
    EXPECT_GT(s.count(150, 520, 230, 536, gold), 40) << "no time to the next ad";
}

TEST_F(ScreensInWindow, TheAttractModePlaysALevelAndParksInABayDrawnOnTheWater) {
    // The autopilot in the window: it closes the objective through its Play button, so the
    // countdown runs as for a player, sails level 2 and parks. Twenty frames a second play the
    // same course (the physics keeps its own step) with a third of the drawing, which the
    // sanitizer builds on software GL need.
    const WindowRun r = run("attract_parking", "--level 2 --autopilot --fps 20", "wait-until /Hud/ParkingFiller shown 80\nwait 1.5\n");
    expectAPicture(r);
    const Shot& s = *r.shot;
    bool objective = true;
    for (const auto& o : r.dump["objects"])
        if (o["path"] == "/Hud/ObjectiveDialog") objective = o["activeInHierarchy"].get<bool>();
    EXPECT_FALSE(objective);
    std::string countdown;
    for (const auto& t : r.dump["texts"])
        if (t["path"] == "/Hud/ControlsCanvas/Countdown") countdown = t["text"];
    EXPECT_FALSE(countdown.empty());
    EXPECT_NE(countdown, "01:40") << "the countdown never ran";
    // The ring filling round the parking sign, with its label under it.
    EXPECT_GT(s.count(560, 80, 720, 240, green), 800) << "no filling ring";
    EXPECT_GT(s.count(560, 120, 720, 200, [](glm::ivec3 c) { return c.b > 180 && c.r < 60 && c.g < 120; }), 400) << "no sign in the ring";
    EXPECT_GT(s.count(480, 40, 800, 72, white), 300) << "no parking label";
}

TEST_F(ScreensInWindow, TheFishermanCastsUnderTheRaisedLiftingBridge) {
    // Level 4: the autopilot sails into the fishing ground before the lifting bridge; the ship
    // stops, the fishing camera looks past the cabin to the fisherman at the bow and the span
    // that has risen over the canal since the ship came within its reach.
    const std::string rod = "/LevelSetup/Players/Player0/Crew/Fisherman/RightArm/Swing/Rod";
    // Twenty frames a second, as in the attract-mode run: the same course with a third of the drawing.
    const WindowRun r = run("fishing_bridge", "--level 4 --autopilot --fps 20", "wait-until " + rod + " shown 100\nwait 0.3\n");
    expectAPicture(r);
    const Shot& s = *r.shot;
    bool fishingCamera = false, controls = true;
    for (const auto& o : r.dump["objects"]) {
        if (o["path"] == "/LevelSetup/Players/Player0/FishingCamera") fishingCamera = o["activeInHierarchy"].get<bool>();
        if (o["path"] == "/Hud/ControlsCanvas/Controls") controls = o["activeInHierarchy"].get<bool>();
    }
    EXPECT_TRUE(fishingCamera);
    EXPECT_FALSE(controls) << "the controls stay while fishing";
    // The span's red girder high over the water, the fisherman's green coat at the bow.
    EXPECT_GT(s.count(600, 535, 950, 620, [](glm::ivec3 c) { return c.r > 170 && c.g < 90 && c.b < 80; }), 3000) << "no raised span";
    EXPECT_GT(s.count(530, 145, 575, 195, [](glm::ivec3 c) { return c.g > c.r + 30 && c.g > c.b + 20 && c.g < 200; }), 150) << "no fisherman";
}

}  // namespace
}  // namespace tw::testing
