// The game in a real window on a virtual X display (xvfb-run, software OpenGL): screenshots of
// the main menu, level selection, vehicle selection, a level, and a harbour scene that uses the
// 3D renderer, and a level at each quality level, each checked for what it must show. Without
// xvfb-run the tests are skipped.
//
// Set TIDEWATER_SCREENSHOT_DIR to keep the screenshots.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/platform/picture.hpp"
#include "engine/platform/sqlite_preferences.hpp"
#include "tests/support/temp_dir.hpp"

namespace tw::testing {
namespace {

namespace fs = std::filesystem;

bool haveXvfbRun() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

/// A screenshot, read with y from the bottom like the engine's screen positions.
struct Shot {
    Picture picture;

    glm::ivec3 at(int x, int yFromBottom) const {
        const int y = picture.height - 1 - yFromBottom;
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x)) * 4;
        return {picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]};
    }
    /// The mean colour over the rectangle [x, y, w, h] (bottom-left origin), shrunk by `inset` on
    /// each side so that edges do not count.
    glm::vec3 mean(const nlohmann::json& rect, float inset = 0.2f) const {
        const float x = rect[0], y = rect[1], w = rect[2], h = rect[3];
        glm::vec3 sum(0.0f);
        int n = 0;
        for (int py = static_cast<int>(y + h * inset); py < static_cast<int>(y + h * (1 - inset)); ++py)
            for (int px = static_cast<int>(x + w * inset); px < static_cast<int>(x + w * (1 - inset)); ++px, ++n) sum += glm::vec3(at(px, py));
        return n > 0 ? sum / static_cast<float>(n) : sum;
    }
    /// The share of the pixels in rows [y0, y1) that pass `test`.
    template <class F>
    double share(int y0, int y1, F&& test) const {
        return share(0, y0, picture.width, y1, test);
    }
    /// The share of the pixels in columns [x0, x1) of rows [y0, y1) that pass `test`.
    template <class F>
    double share(int x0, int y0, int x1, int y1, F&& test) const {
        long hits = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++all) hits += test(at(x, y)) ? 1 : 0;
        return all > 0 ? static_cast<double>(hits) / static_cast<double>(all) : 0.0;
    }
    /// How many different colours the picture holds (up to `cap`).
    int colours(int cap = 64) const {
        std::vector<glm::ivec3> seen;
        for (int y = 0; y < picture.height; y += 3)
            for (int x = 0; x < picture.width; x += 3) {
                const glm::ivec3 c = at(x, y);
                if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
                if (static_cast<int>(seen.size()) >= cap) return cap;
            }
        return static_cast<int>(seen.size());
    }
};

float distance(glm::vec3 a, glm::vec3 b) { return glm::length(a - b); }

float luminance(glm::ivec3 c) { return 0.299f * static_cast<float>(c.r) + 0.587f * static_cast<float>(c.g) + 0.114f * static_cast<float>(c.b); }

/// The spread (standard deviation) of the luminance over columns [x0, x1) of rows [y0, y1).
float contrast(const Shot& s, int x0, int y0, int x1, int y1) {
    double sum = 0, squares = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++n) {
            const double l = luminance(s.at(x, y));
            sum += l;
            squares += l * l;
        }
    const double mean = sum / n;
    return static_cast<float>(std::sqrt(std::max(0.0, squares / n - mean * mean)));
}

struct WindowRun {
    int status = -1;
    std::string output;
    nlohmann::json dump;
    std::optional<Shot> shot;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
    }

    /// Plays `script` in a 1280 x 720 window with `args`, the script ending with a screenshot
    /// named `name`; returns the run, its state dump and the screenshot.
    WindowRun run(const std::string& name, const std::string& args, const std::string& script) {
        const fs::path shotFile = dir / (name + ".png");
        std::ofstream(dir / "script.txt") << script << "screenshot " << shotFile.string() << "\n";
        // The display libraries keep some allocations to the end of the process, which the leak
        // checker of sanitizer builds would report; every other test keeps leak checking.
        const std::string command = "timeout 120 xvfb-run -a -s '-screen 0 1280x720x24' env ASAN_OPTIONS=detect_leaks=0 TIDEWATER_LOOPBACK_ONLY=1 '" +
                                    std::string(TIDEWATER_EXE) + "' --screensize 1280x720 --data-dir '" + (dir / "data").string() + "' --script '" +
                                    (dir / "script.txt").string() + "' --dump-state '" + (dir / "state.json").string() + "' " + args + " 2>&1";
        WindowRun r;
        // Two xvfb-run started at the same moment may pick the same display: try again then.
        for (int attempt = 0; attempt < 3; ++attempt) {
            r.output.clear();
            FILE* pipe = ::popen(command.c_str(), "r");
            if (pipe == nullptr) return r;
            char buffer[512];
            while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) r.output += buffer;
            const int status = ::pclose(pipe);
            r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            if (r.output.find("Xvfb failed to start") == std::string::npos) break;
        }
        if (std::ifstream f(dir / "state.json"); f) r.dump = nlohmann::json::parse(f, nullptr, false);
        r.shot = readShot(shotFile);
        return r;
    }

    /// The screenshot `file` of a run (kept in TIDEWATER_SCREENSHOT_DIR when that is set).
    static std::optional<Shot> readShot(const fs::path& file) {
        if (const char* keep = std::getenv("TIDEWATER_SCREENSHOT_DIR"); keep != nullptr && *keep != '\0') {
            std::error_code ec;
            fs::copy_file(file, fs::path(keep) / file.filename(), fs::copy_options::overwrite_existing, ec);
        }
        std::ifstream f(file, std::ios::binary);
        if (!f) return std::nullopt;
        const std::string bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
        Shot s;
        if (!decodePicture(bytes, s.picture, std::size_t{4096} * 4096).empty()) return std::nullopt;
        return s;
    }

    /// The rectangle of the pressable object at `path` in a run's dump, or null.
    static const nlohmann::json* target(const WindowRun& r, const std::string& path) {
        for (const auto& t : r.dump["window"]["pointerTargets"])
            if (t["path"] == path) return &t["rect"];
        ADD_FAILURE() << "no pressable object " << path << " on the screen";
        return nullptr;
    }

    /// Checks what every screenshot must be: the window's size, and more than a few colours.
    static void expectAPicture(const WindowRun& r) {
        ASSERT_EQ(r.status, 0) << r.output;
        ASSERT_TRUE(r.shot) << "no screenshot\n" << r.output;
        EXPECT_EQ(r.shot->picture.width, 1280);
        EXPECT_EQ(r.shot->picture.height, 720);
        EXPECT_GT(r.shot->colours(), 4) << "the frame is (nearly) one colour";
    }

    TempDir dir;
};

/// The menu after its entrance, the name already given on an earlier visit.
const std::string kMainMenu = "set-pref NameEnter int 1\nload Menu\nwait 3.5\n";
const std::string kMenu = "/MenuScreens/Canvas/MainMenu";
const std::string kLevels = "/MenuScreens/Canvas/LevelSelection";

TEST_F(WindowTest, MainMenuShowsItsPlayButton) {
    const WindowRun r = run("main_menu", "--scene Menu", kMainMenu);
    expectAPicture(r);
    const auto* play = target(r, kMenu + "/Buttons/Play");
    ASSERT_NE(play, nullptr);
    const glm::vec3 background(r.shot->at(8, 8));
    EXPECT_GT(distance(r.shot->mean(*play), background), 40.0f) << "the play button does not stand out from the background";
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
