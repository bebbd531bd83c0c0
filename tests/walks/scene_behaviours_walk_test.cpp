// The small scene behaviours in the real gameplay scene.
#include <string>

#include "engine/render/mesh_renderer.hpp"
#include "game/missions/texture_video.hpp"
#include "tests/support/level_run_fixture.hpp"

namespace tw::testing {
namespace {

using SceneBehavioursWalk = LevelRun;

TEST_F(SceneBehavioursWalk, FlipBookWithoutFramesIsRefusedOnceAtSetUp) {
    open(1, kCloseObjective + "wait 2\n");
    frame();
    auto& empty = at("/Arrow/Model").addComponent<TextureVideo>();
    GameObject& screen = engine().createObject("Screen");
    screen.addComponent<MeshRenderer>();
    auto& video = screen.addComponent<TextureVideo>();
    video.frames = {"frame0", "frame1"};
    ASSERT_TRUE(playScript(5.0));
    EXPECT_FALSE(empty.enabled());
    // The other flip-book goes on: ten frames a second.
    const std::string& shown = screen.getComponent<MeshRenderer>()->material.mainTexture;
    const std::string before = shown;
    play(0.1);
    EXPECT_NE(shown, before);
    EXPECT_TRUE(shown == "frame0" || shown == "frame1") << shown;
    const auto d = finish();
    EXPECT_EQ(errorsWith(d, "TextureVideo"), 1) << "one refusal at set-up, then quiet";
}

}  // namespace
}  // namespace tw::testing
