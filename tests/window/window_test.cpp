// The game in a real window on a virtual X display (xvfb-run, software OpenGL): screenshots of
// the main menu, level selection, vehicle selection, a level, a harbour scene that uses the
// 3D renderer, and a level at each quality level, each checked for what it must show. Without
// xvfb-run the tests are skipped.
//
// Set TIDEWATER_SCREENSHOT_DIR to keep the screenshots.
#include "engine/core/log.hpp"
#include "engine/platform/sqlite_preferences.hpp"
#include "tests/support/window_fixture.hpp"

namespace tw::testing {
namespace {

namespace fs = std::filesystem;

/// The menu after its entrance, the name already given on an earlier visit.
const std::string kMainMenu = "set-pref NameEnter int 1\nload Menu\nwait 3.5\n";
const std::string kMenu = "/MenuScreens/Canvas/MainMenu";
const std::string kLevels = "/MenuScreens/Canvas/LevelSelection";

TEST_F(WindowTest, MainMenuShowsItsPlayButton) {
    const WindowRun r = run("main_menu", "--scene Menu", kMainMenu);
    expectAPicture(r);
    const auto* play = target(r, kMenu + "/Buttons/Play");
    ASSERT_NE(play, nullptr);
    // The button's face is the menu's blue, over the harbour behind it.
    const glm::vec3 face = r.shot->mean(*play);
    EXPECT_GT(face.b, face.r + 60.0f) << "the play button is not blue";
    // Its label is drawn: light pixels inside the button.
    const float x = (*play)[0], y = (*play)[1], w = (*play)[2], h = (*play)[3];
    int light = 0;
    for (int py = static_cast<int>(y); py < static_cast<int>(y + h); ++py)
        for (int px = static_cast<int>(x); px < static_cast<int>(x + w); ++px) light += glm::all(glm::greaterThan(r.shot->at(px, py), glm::ivec3(200))) ? 1 : 0;
    EXPECT_GT(light, 50) << "the play button has no label";
}

TEST_F(WindowTest, LevelSelectionShowsTheFirstLevelOpenAndTheSecondLocked) {
    const WindowRun r = run("level_selection", "--scene Menu", kMainMenu + "click " + kMenu + "/Buttons/Play\nwait 0.5\n");
    expectAPicture(r);
    const auto* first = target(r, kLevels + "/Level1");
    const auto* second = target(r, kLevels + "/Level2");
    ASSERT_TRUE(first != nullptr && second != nullptr);
    const glm::vec3 background(r.shot->at(8, 8));
    EXPECT_GT(distance(r.shot->mean(*first), background), 40.0f) << "level 1's button does not stand out";
    EXPECT_GT(distance(r.shot->mean(*first), r.shot->mean(*second)), 20.0f) << "the locked level looks like the open one";
}

TEST_F(WindowTest, VehicleSelectionShowsItsButtons) {
    const WindowRun r = run("vehicle_selection", "--scene VehicleSelect", "wait 1\n");
    expectAPicture(r);
    const glm::vec3 background(r.shot->at(8, 8));
    for (const char* path : {"/Canvas/Play", "/Canvas/Next", "/Canvas/Previous"}) {
        SCOPED_TRACE(path);
        if (const auto* rect = target(r, path)) {
            EXPECT_GT(distance(r.shot->mean(*rect), background), 40.0f);
        }
    }
}

TEST_F(WindowTest, ALevelInPlayIsDrawn) {
    // The first level with the first ship, its objective closed: the chase camera behind the ship.
    const WindowRun r = run("level", "--scene GamePlay",
                            "set-pref Selected_level int 1\nset-pref SelectedVehicleNum int 0\nload GamePlay\nwait 0.5\n"
                            "click /Hud/ObjectiveDialog/Close\nwait 1\n");
    expectAPicture(r);
    const Shot& s = *r.shot;
    const auto water = [](glm::ivec3 c) { return c.b > c.r + 25 && c.g > c.r; };
    EXPECT_GT(s.share(0, 360, water), 0.6) << "no water in the lower half";
    // The ship sits just below the middle of the picture, in front of the water.
    EXPECT_GT(s.share(590, 220, 690, 340, [&](glm::ivec3 c) { return !water(c); }), 0.6) << "no ship in the middle";
    EXPECT_GT(s.share(560, 180, 720, 360, [](glm::ivec3 c) { return c.r > 170 && c.g < 80 && c.b < 80; }), 0.05) << "no red hull";
    // Above the ship, in the middle columns: the green guiding arrow and the yellow checkpoint gate.
    const auto count = [&](int x0, int y0, int x1, int y1, auto test) { return s.share(x0, y0, x1, y1, test) * (x1 - x0) * (y1 - y0); };
    EXPECT_GT(count(480, 360, 800, 480, [](glm::ivec3 c) { return c.g > 180 && c.r < 120 && c.b < 120; }), 300) << "no green guiding arrow";
    // The first gate stands 120 units up the river.
    EXPECT_GT(count(0, 400, 1280, 600, [](glm::ivec3 c) { return c.r > 200 && c.g > 160 && c.b < 90; }), 400) << "no yellow checkpoint gate";
    EXPECT_GE(r.dump["window"]["lastFrame"]["meshesDrawn"].get<int>(), 20) << "the level's props are not drawn";

    // The on-screen driving controls are drawn where a finger or the mouse presses them.
    const std::string controls = "/Hud/ControlsCanvas/Controls";
    for (const char* control : {"/Joystick/Left", "/Joystick/Right", "/Up", "/Down", "/Handbrake", "/MobileJoystick/Pedal"}) {
        SCOPED_TRACE(control);
        EXPECT_NE(target(r, controls + control), nullptr);
    }
    if (const auto* gas = target(r, controls + "/Up")) {
        const glm::vec3 c = s.mean(*gas);
        EXPECT_TRUE(c.g > c.r + 40 && c.g > c.b + 40) << "the gas button is not green";
    }
    if (const auto* brake = target(r, controls + "/Down")) {
        const glm::vec3 c = s.mean(*brake);
        EXPECT_TRUE(c.r > c.g + 60 && c.r > c.b + 60) << "the brake button is not red";
    }
}

TEST_F(WindowTest, HarbourSceneShowsWaterShipArrowGateAndTheHud) {
    const std::string content = (fs::path(TIDEWATER_TESTS_DIR) / "window" / "content").string();
    const WindowRun r = run("harbour", "--content '" + content + "' --scene Harbour", "wait 1\n");
    expectAPicture(r);
    const Shot& s = *r.shot;
    EXPECT_GT(s.share(0, 300, [](glm::ivec3 c) { return c.b > c.r + 25 && c.g > c.r; }), 0.55) << "no water in the lower part";
    EXPECT_GT(s.share(560, 720, [](glm::ivec3 c) { return c.b > 150 && c.b > c.r + 15; }), 0.4) << "no sky in the upper part";
    auto count = [&](int y0, int y1, auto test) { return s.share(y0, y1, test) * 1280.0 * (y1 - y0); };
    EXPECT_GT(count(100, 400, [](glm::ivec3 c) { return c.r > 170 && c.g < 80 && c.b < 80; }), 2000) << "no red ship";
    EXPECT_GT(count(300, 600, [](glm::ivec3 c) { return c.g > 180 && c.r < 120 && c.b < 120; }), 300) << "no green guiding arrow";
    EXPECT_GT(count(300, 600, [](glm::ivec3 c) { return c.r > 200 && c.g > 160 && c.b < 90; }), 100) << "no yellow checkpoint gate";
    // The timer's rich text: "TIME " in white and the seconds in red, at the top.
    EXPECT_GT(count(650, 710, [](glm::ivec3 c) { return c.r > 220 && c.g < 90 && c.b < 90; }), 100) << "no red seconds in the timer";
    EXPECT_GT(count(650, 710, [](glm::ivec3 c) { return c.r > 235 && c.g > 235 && c.b > 235; }), 100) << "no white label in the timer";
    const auto& frame = r.dump["window"]["lastFrame"];
    EXPECT_GE(frame["meshesDrawn"].get<int>(), 15);
    EXPECT_GT(frame["particles"].get<int>(), 100) << "no rain";
}

TEST_F(WindowTest, EachQualityLevelDrawsAndTheLevelsDifferWhereTheyShould) {
    // A still harbour in the rain with a ship in front, buildings far off and one beyond the
    // lowest level's draw distance, drawn at each level in turn, switched while it runs.
    const std::string content = (fs::path(TIDEWATER_TESTS_DIR) / "window" / "content").string();
    std::string script = "wait 0.5\n";
    for (int level = 0; level <= 3; ++level)
        script += "call @HardCoreSystemSettingsController SetQualityLevel " + std::to_string(level) + "\nwait 2\nscreenshot " +
                  (dir / ("quality" + std::to_string(level) + ".png")).string() + "\nframes 1\n";
    const WindowRun r = run("quality_last", "--content '" + content + "' --scene QualityHarbour", script);
    expectAPicture(r);
    const nlohmann::json& taken = r.dump["window"]["screenshots"];
    ASSERT_EQ(taken.size(), 5u) << r.output;
    std::vector<Shot> shots;
    for (int level = 0; level <= 3; ++level) {
        SCOPED_TRACE(level);
        const nlohmann::json& frame = taken[static_cast<std::size_t>(level)];
        EXPECT_EQ(frame["qualityLevel"], level);
        auto shot = readShot(frame["path"].get<std::string>());
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->picture.width, 1280) << "the window is always drawn whole";
        EXPECT_GT(shot->colours(), 4);
        shots.push_back(std::move(*shot));
    }
    // Render scale: 80 % and 90 % of the lines below Medium, the whole window from there.
    EXPECT_EQ(taken[0]["sceneSize"], nlohmann::json::array({1024, 576}));
    EXPECT_EQ(taken[1]["sceneSize"], nlohmann::json::array({1152, 648}));
    EXPECT_EQ(taken[2]["sceneSize"], nlohmann::json::array({1280, 720}));
    EXPECT_EQ(taken[3]["sceneSize"], nlohmann::json::array({1280, 720}));
    // Draw distance: the farthest building only from Low up.
    EXPECT_EQ(taken[1]["meshesDrawn"].get<int>(), taken[0]["meshesDrawn"].get<int>() + 1);
    // Shadows from Medium up.
    EXPECT_EQ(taken[0]["shadowCasters"], 0);
    EXPECT_EQ(taken[1]["shadowCasters"], 0);
    EXPECT_GT(taken[2]["shadowCasters"].get<int>(), 0);
    EXPECT_GT(taken[3]["shadowCasters"].get<int>(), 0);
    // The rain thickens level by level.
    for (std::size_t level = 1; level <= 3; ++level)
        EXPECT_GT(taken[level]["particles"].get<int>(), taken[level - 1]["particles"].get<int>() * 5 / 4) << level;

    // Fog from Low up: the far buildings, dark and light, melt into the haze.
    const float far0 = contrast(shots[0], 440, 480, 820, 610), far1 = contrast(shots[1], 440, 480, 820, 610);
    EXPECT_GT(far0, far1 * 1.5f) << "no fog at Low, or fog at Very Low";
    // The ship's shadow on the water beside it from Medium up.
    const auto darker = [&](const Shot& a, const Shot& b) {
        int n = 0;
        for (int y = 120; y < 300; ++y)
            for (int x = 480; x < 600; ++x) n += luminance(a.at(x, y)) < luminance(b.at(x, y)) - 30 ? 1 : 0;
        return n;
    };
    EXPECT_GT(darker(shots[2], shots[1]), 1000) << "no shadow at Medium";
    EXPECT_GT(darker(shots[3], shots[1]), 1000) << "no shadow at High";
    EXPECT_LT(darker(shots[1], shots[0]), 300) << "a shadow below Medium";
}

}  // namespace
}  // namespace tw::testing
