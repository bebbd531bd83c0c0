// The small scene behaviours in the real gameplay scene: the level intro that types itself and
// then releases the on-screen controls, the keys hint that goes by itself, lightning in the
// rain, waves on the water, and a flip-book without frames.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/light.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/gameflow/level/gameplay_hud.hpp"
#include "game/missions/texture_video.hpp"
#include "tests/support/level_run_fixture.hpp"

namespace tw::testing {
namespace {

using SceneBehavioursWalk = LevelRun;

// Two flip-books run side by side, one without frames and one with two, so the test sees both that
// the empty one is disabled and that this leaves the other running.
TEST_F(SceneBehavioursWalk, FlipBookWithoutFramesIsRefusedOnceAtSetUp) {
    open(1, kCloseObjective + "wait 2\n");
    frame();
    auto& empty = at("/Arrow/Model").addComponent<TextureVideo>();
    GameObject& screen = engine().createObject("Screen");
    screen.addComponent<MeshRenderer>();
    auto& video = screen.addComponent<TextureVideo>();
    // The frames are filled in after the component is added, so the set-up check has to come later
    // than addComponent; otherwise this flip-book would be refused too and the error count would
    // be 2.
    video.frames = {"frame0", "frame1"};
    ASSERT_TRUE(playScript(5.0));
    EXPECT_FALSE(empty.enabled());
    // The other flip-book goes on: ten frames a second.
    const std::string& shown = screen.getComponent<MeshRenderer>()->material.mainTexture;
    // A copy, because `shown` refers to the material's own string and follows each change. With
    // two frames, 0.1 s is one step; after 0.2 s the first texture would be back and the
    // comparison would fail.
    const std::string before = shown;
    play(0.1);
    EXPECT_NE(shown, before);
    EXPECT_TRUE(shown == "frame0" || shown == "frame1") << shown;
    const auto d = finish();
    EXPECT_EQ(errorsWith(d, "TextureVideo"), 1) << "one refusal at set-up, then quiet";
}

const std::string kCanvas = "/Hud/ControlsCanvas";
const std::string kIntro = kCanvas + "/Intro";

// The checks walk forward through game time, so the playTo times must rise; the 12 s of script
// outlast the last of them at 9.5 s.
TEST_F(SceneBehavioursWalk, TheIntroTypesItselfThenReleasesTheControlsAndGoes) {
    open(1, kCloseObjective + "wait 12\n");
    frame();
    auto button = [&](const std::string& path) { return require(at(path).getComponent<Button>(), path).enabled(); };
    auto image = [&](const std::string& path) { return require(at(path).getComponent<Image>(), path).enabled(); };
    // A reference, so each later check reads the text as typed so far.
    const Text& typed = require(at(kIntro + "/Text").getComponent<Text>(), "intro text");
    const std::string message = "Follow the green arrow through every checkpoint!";
    playTo(0.5);
    EXPECT_TRUE(shownNow(kIntro));
    EXPECT_EQ(typed.text, "") << "typing starts 2.5 s after Play";
    EXPECT_FALSE(button(kCanvas + "/Pause"));
    EXPECT_FALSE(button(kCanvas + "/Help"));
    EXPECT_FALSE(image(kCanvas + "/Controls/Joystick"));
    EXPECT_EQ(at(kCanvas + "/MiniMapCircle").transform().localScale().x, 0.0f);
    EXPECT_TRUE(shownNow(kCanvas + "/Controls/KeysHint"));
    playTo(3.0);
    EXPECT_FALSE(typed.text.empty());
    EXPECT_LT(typed.text.size(), message.size());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "Foll" gives 0, "oll" gives npos. An empty text would pass too, which is why that is ruled
    // out first.
    EXPECT_EQ(message.rfind(typed.text, 0), 0u) << "typed in order: " << typed.text;
    playTo(5.0);
    EXPECT_EQ(typed.text, message);
    EXPECT_TRUE(button(kCanvas + "/Pause"));
    EXPECT_TRUE(button(kCanvas + "/Help"));
    EXPECT_TRUE(image(kCanvas + "/Controls/Joystick"));
    EXPECT_TRUE(image(kCanvas + "/Controls/MobileJoystick"));
    EXPECT_EQ(at(kCanvas + "/MiniMapCircle").transform().localScale(), glm::vec3(1.0f));
    playTo(6.5);
    EXPECT_FALSE(shownNow(kCanvas + "/Controls/KeysHint")) << "the hint goes after 6 s";
    EXPECT_TRUE(shownNow(kIntro));
    playTo(9.5);
    EXPECT_FALSE(shownNow(kIntro)) << "the intro goes after 9 s";
    ASSERT_TRUE(playScript(10.0));
    const auto d = finish();
    EXPECT_EQ(errorsWith(d, ""), 0) << "every object the intro releases is there";
    int keys = 0;
    for (const auto& r : d["sounds"]) keys += r["action"] == "playOneShot" && r["source"] == kIntro + "/Text" ? 1 : 0;
    // Spaces count as well: the message has 48 characters, 6 of them spaces, so 48 sounds are
    // expected.
    EXPECT_EQ(keys, static_cast<int>(message.size())) << "a key sound per letter";
}

TEST_F(SceneBehavioursWalk, HelpShowsTheKeysAgainEvenWhilePaused) {
    // By 7 s the intro has enabled the Help button and the hint's first 6 s are over, so a hint
    // showing a second after the click comes from the click.
    open(1, kCloseObjective + "wait 7\nclick " + kCanvas + "/Help\nwait 1\n");
    ASSERT_TRUE(playScript(10.0));
    EXPECT_TRUE(shownNow(kCanvas + "/Controls/KeysHint"));
    // It goes on real time: a paused game does not keep it.
    at("/Hud").getComponent<Gameplayhud>()->OnPausePressed();
    at("/Hud").getComponent<Gameplayhud>()->OnResumePressed();
    play(6.5);
    EXPECT_FALSE(shownNow(kCanvas + "/Controls/KeysHint"));
    finish();
}

struct WeatherCase {
    int level;
    bool rain;
};
// LevelRun is already a fixture, so WithParamInterface is mixed in to give it GetParam for TEST_P.
class LevelWeather : public LevelRun, public ::testing::WithParamInterface<WeatherCase> {};

TEST_P(LevelWeather, LightningFlashesInTheRainAndTheWaterRolls) {
    const WeatherCase c = GetParam();
    open(c.level, kCloseObjective + "wait 12\n");
    frame();
    EXPECT_EQ(shownNow("/Weather/Rain/Lightning"), c.rain);
    const Light& flash = require(at("/Weather/Rain/Lightning").getComponent<Light>(), "Light");
    // The water surface of the level's surroundings (jungle or city).
    MeshFilter* water = nullptr;
    for (Component* m : engine().findObjectsOfType(MeshFilter::staticType()))
        if (m->gameObject().name() == "Surface") water = static_cast<MeshFilter*>(m);
    ASSERT_NE(water, nullptr);
    const std::vector<glm::vec3> flat = water->mesh().vertices;
    float brightest = 0.0f;
    bool rolled = false, borderStill = true;
    while (!playScript(0.05)) {
        brightest = std::max(brightest, flash.intensity);
        for (std::size_t v = 0; v < flat.size(); ++v) {
            const float dy = std::abs(water->mesh().vertices[v].y - flat[v].y);
            const int col = static_cast<int>(v % 11), row = static_cast<int>(v / 11);
            const bool border = col == 0 || col == 10 || row == 0 || row == 10;
            rolled = rolled || (!border && dy > 0.05f);
            borderStill = borderStill && (!border || dy == 0.0f);
        }
    }
    EXPECT_EQ(brightest > 1.0f, c.rain) << "lightning only where it rains";
    EXPECT_TRUE(rolled) << "the water does not roll";
    EXPECT_TRUE(borderStill) << "the edge of the water moved";
    finish();
}

// The level number names each case, as in Level7, so a level may be listed only once: GoogleTest
// needs unique names.
INSTANTIATE_TEST_SUITE_P(Levels, LevelWeather, ::testing::Values(WeatherCase{1, false}, WeatherCase{2, true}, WeatherCase{7, true}, WeatherCase{8, false}),
                         [](const ::testing::TestParamInfo<WeatherCase>& i) { return "Level" + std::to_string(i.param.level); });

}  // namespace
}  // namespace tw::testing
