// The engine's quality levels and render resolution: the size the 3D scene is drawn at, levels
// held to those there are, the draw distance in a camera's projection, and the dump section.
#include <gtest/gtest.h>

#include <glm/vec4.hpp>

#include "engine/debug/state_dump.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/quality_settings.hpp"
#include "tests/support/engine_fixture.hpp"

namespace tw::testing {
namespace {

// Sets just the name and the scale; the other fields keep their defaults.
QualityLevel scaled(float renderScale) {
    QualityLevel l;
    l.name = "Scaled";
    l.renderScale = renderScale;
    return l;
}

TEST(QualitySettings, TheSceneSizeTakesTheLinesAskedForInTheScreensShape) {
    // The lines asked for decide the size and the width follows from the screen's shape: 720 lines
    // on 1280x1024 give 1280 * 720 / 1024 = 900 columns, whatever width was requested. With a
    // scale, 504 * 0.8 = 403.2 becomes 403 lines. A screen of no size still gives 1x1, so the
    // result is never zero.
    const struct {
        glm::ivec2 requested;
        float renderScale;
        glm::ivec2 screen;
        glm::ivec2 drawn;
    } cases[] = {
        {{0, 0}, 1.0f, {1280, 720}, {1280, 720}},       // nothing asked: the screen
        {{1560, 720}, 1.0f, {2340, 1080}, {1560, 720}},  // 720 lines on a wide phone
        {{1638, 756}, 1.0f, {2340, 1080}, {1638, 756}},  // 70 %
        {{1560, 720}, 1.0f, {1280, 720}, {1280, 720}},   // never more lines than the screen has
        {{1560, 720}, 1.0f, {1280, 1024}, {900, 720}},   // a window of another shape keeps its shape
        {{0, 0}, 0.9f, {1280, 720}, {1152, 648}},        // the level's scale (0.9f times 720 is 648)
        {{896, 504}, 0.8f, {1280, 720}, {716, 403}},     // both: 504 lines, then 80 % of them
        {{0, 0}, 1.0f, {0, 0}, {1, 1}},                  // a closed window
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.requested.x << "x" << c.requested.y << " at " << c.renderScale << " on " << c.screen.x << "x" << c.screen.y);
        // The list has a single level, so its scale is the one in use without a call to setLevel.
        QualitySettings q({scaled(c.renderScale)});
        q.setResolution(c.requested.x, c.requested.y);
        EXPECT_EQ(q.sceneSize(c.screen), c.drawn);
    }
}

TEST(QualitySettings, LevelsAreHeldToThoseThereAreAndTheHighestIsUsedFirst) {
    QualitySettings q;
    EXPECT_EQ(q.levelCount(), 4);
    EXPECT_EQ(q.level(), 3);
    // setLevel returns the level really in force, which differs from the argument when that is out
    // of range: 7 becomes 3 and -2 becomes 0.
    EXPECT_EQ(q.setLevel(1), 1);
    EXPECT_EQ(q.current().name, "Low");
    EXPECT_EQ(q.setLevel(7), 3);
    EXPECT_EQ(q.setLevel(-2), 0);
    EXPECT_EQ(QualitySettings(std::vector<QualityLevel>{}).levelCount(), 4) << "no levels: the built-in ones";
}

TEST(QualitySettings, TheBuiltInLevelsRiseInEveryRespect) {
    const auto levels = defaultQualityLevels();
    ASSERT_EQ(levels.size(), 4u);
    // Compares each level with the one below. Scale and particle share may stay equal, while the
    // draw distance must grow at every step.
    for (std::size_t i = 1; i < levels.size(); ++i) {
        SCOPED_TRACE(levels[i].name);
        EXPECT_GE(levels[i].renderScale, levels[i - 1].renderScale);
        EXPECT_GE(levels[i].particleShare, levels[i - 1].particleShare);
        EXPECT_GT(levels[i].drawDistance, levels[i - 1].drawDistance);
        // Reads as an implication: if the lower level has fog, the higher one must have it too.
        // The same goes for shadows in the next line.
        EXPECT_TRUE(levels[i].fog || !levels[i - 1].fog);
        EXPECT_TRUE(levels[i].shadows || !levels[i - 1].shadows);
    }
    EXPECT_FALSE(levels[0].fog);
    EXPECT_FALSE(levels[1].shadows);
    EXPECT_TRUE(levels[2].shadows);
    EXPECT_GT(levels[3].shadowResolution, levels[2].shadowResolution);
}

using QualityInEngine = EngineTest;

TEST_F(QualityInEngine, TheDrawDistanceClipsWhatTheFarPlaneWouldShow) {
    engine.createScene("Test");
    auto& camera = engine.createObject("Camera").addComponent<Camera>();
    camera.farClipPlane = 1000;
    // Depth of a point straight ahead after the perspective division. Above 1 it lies beyond the
    // far plane, whichever of the usual depth ranges the projection uses.
    const auto depthAt = [&](float distance, float limit) {
        const glm::vec4 clip = camera.projectionMatrix(16.0f / 9.0f, limit) * camera.viewMatrix() * glm::vec4(0, 0, distance, 1);
        return clip.z / clip.w;
    };
    // The nearer of the limit and the camera's own 1000 counts: 400 is inside with a limit of 1500
    // and outside with 300. With 1500 the camera's plane decides, so 900 is inside and 1100 is
    // not.
    EXPECT_LT(depthAt(400, 1500), 1.0f);
    EXPECT_GT(depthAt(400, 300), 1.0f) << "beyond the draw distance";
    EXPECT_LT(depthAt(900, 1500), 1.0f);
    EXPECT_GT(depthAt(1100, 1500), 1.0f) << "the camera's own far plane is nearer";
}

TEST_F(QualityInEngine, TheDumpShowsTheLevelAndTheResolutionAskedFor) {
    // A reference to the engine's own settings, so the changes made through it show up in the
    // dump.
    QualitySettings& q = qualitySettings(engine);
    q.setLevel(2);
    q.setResolution(1560, 720);
    const nlohmann::json d = stateDump(engine).build(engine)["quality"];
    EXPECT_EQ(d["level"], 2);
    EXPECT_EQ(d["settings"]["name"], "Medium");
    EXPECT_EQ(d["requestedResolution"], nlohmann::json::array({1560, 720}));
    q.setResolution(0, 0);
    // The dump is built anew because `d` is a snapshot from before the change. 0 by 0 means that
    // nothing was asked for, and the dump shows it as null.
    EXPECT_TRUE(stateDump(engine).build(engine)["quality"]["requestedResolution"].is_null());
    // Still level 2, whose particle share is read here through the engine.
    EXPECT_FLOAT_EQ(particleShare(engine), 0.75f);
}

}  // namespace
}  // namespace tw::testing
