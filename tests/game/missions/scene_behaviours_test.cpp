// The small scene behaviours: the real-time panel hider, the wave grid, the animation flip, the
// lightning, the flip-book, the per-frame wheel spin, the facing props and the arrow mount.
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/animation/animator.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_settings.hpp"
#include "game/missions/follow_active_object.hpp"
#include "game/missions/look_at_target.hpp"
#include "game/missions/mesh_sorting_order.hpp"
#include "game/missions/rain_lights.hpp"
#include "game/missions/rocket_lifetime.hpp"
#include "game/missions/rotaion_controller.hpp"
#include "game/missions/rotate_sky_box.hpp"
#include "game/missions/texture_video.hpp"
#include "game/missions/ti_waves.hpp"
#include "game/missions/wait_and_disable_realtime.hpp"
#include "game/missions/wheel_rot.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using tw::GameObject;

// Each test gets a fresh engine and an empty "Props" scene, adds one or a few behaviours to bare
// objects, lets time run and reads the result back from the object, its components or the log.
// Time moves only when a test asks for it, by a span with `seconds`, by whole frames with
// `frames`, or by a frame of chosen length with `runFrame`.
class BehaviourTest : public tw::testing::EngineTest {
protected:
    BehaviourTest() : scene(engine.createScene("Props")) {}

    GameObject& object(const std::string& name) { return scene.createObject(name); }
    /// Degrees turned about the object's own X axis.
    static float pitch(const GameObject& o) { return glm::degrees(2.0f * std::atan2(o.transform().localRotation().x, o.transform().localRotation().w)); }

    tw::Scene& scene;
};

TEST_F(BehaviourTest, RealTimePanelHidesWhilePausedAndRestartsWhenShownAgain) {
    // With the time scale at zero game time stands still, so a wait counted in game time would
    // never end. The two checks below place the hiding between 1.9 and 2.1 real seconds.
    engine.time().setTimeScale(0);
    GameObject& panel = object("Panel");
    panel.addComponent<WaitAndDisableRealtime>();
    seconds(1.9);
    EXPECT_TRUE(panel.activeSelf());
    seconds(0.2);
    EXPECT_FALSE(panel.activeSelf());

    // The panel is shown for 1.5 s, toggled, then shown for another 1.5 s. Had the first wait
    // survived the toggle, it would have hidden the panel after 2 of those 3 seconds; it goes only
    // 2.1 s after the toggle.
    panel.setActive(true);
    seconds(1.5);
    panel.setActive(false);
    panel.setActive(true);  // shown again: the wait starts over
    seconds(1.5);
    EXPECT_TRUE(panel.activeSelf());
    seconds(0.6);
    EXPECT_FALSE(panel.activeSelf());
}

// Only the component is toggled here, not its object. At the first check 3.0 s have passed since
// the original start but 1.5 s since the restart, so a leftover first wait would already have
// hidden the panel.
TEST_F(BehaviourTest, ReenablingThePanelHiderRestartsItsWait) {
    GameObject& panel = object("Panel");
    auto& hider = panel.addComponent<WaitAndDisableRealtime>();
    seconds(1.5);
    hider.setEnabled(false);  // its wait goes on while the object stays shown...
    hider.setEnabled(true);   // ...until it is enabled again and starts a new one
    seconds(1.5);
    EXPECT_TRUE(panel.activeSelf());
    seconds(0.6);
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(BehaviourTest, WavesMoveTheInnerGridAndKeepTheBorderFlat) {
    GameObject& water = object("Water");
    auto& filter = water.addComponent<tw::MeshFilter>();
    filter.setMesh(tw::Mesh::grid(11, 10.0f));
    auto& waves = water.addComponent<TI_Waves>();
    frames(1);
    const float dt = 1.0f / 60.0f;
    for (int frame = 1; frame <= 30; ++frame) {
        frames(1);
        const float phase = waves.speed * static_cast<float>(frame);  // one frame ran before
        for (int i = 0; i < 121; ++i) {
            const int row = i / 11, col = i % 11;
            const bool border = row == 0 || row == 10 || col == 0 || col == 10;
            const float t = dt + static_cast<float>(i) + phase;
            // The height of this frame only: last frame's offset is taken back.
            const float want = border ? 0.0f : waves.wavesHeight * std::sin(t) * std::cos(t * waves.force);
            ASSERT_NEAR(filter.mesh().vertices[static_cast<std::size_t>(i)].y, want, 1e-4f) << "frame " << frame << " vertex " << i;
        }
    }
    EXPECT_GT(filter.mesh().bounds.max.y, 0.05f);
    EXPECT_LT(filter.mesh().bounds.min.y, -0.05f);
}

TEST_F(BehaviourTest, RotateFlipsWhatAnimationHandlingDoes) {
    GameObject& prop = object("Prop");
    auto& animator = prop.addComponent<tw::Animator>();
    auto& control = prop.addComponent<RotaionController>();
    control.anim = animator;

    // `isAnimating` picks the blend and is flipped by each call: true gives 0.5, false gives 1.0.
    // A third call in a row would give 0.5 again; the `Rotate` in between makes it 1.0.
    control.AnimationHandling();
    EXPECT_FLOAT_EQ(animator.GetFloat("Blend"), 0.5f);
    EXPECT_TRUE(logged(tw::LogLevel::Info, "tru"));
    control.AnimationHandling();
    EXPECT_FLOAT_EQ(animator.GetFloat("Blend"), 1.0f);

    control.Rotate();  // isAnimating was true: now false
    control.AnimationHandling();
    EXPECT_FLOAT_EQ(animator.GetFloat("Blend"), 1.0f);
    EXPECT_TRUE(control.isAnimating);
    EXPECT_TRUE(logged(tw::LogLevel::Info, "False"));  // Rotate logs isRotating
}

TEST_F(BehaviourTest, LightningFlashesTwicePerCycle) {
    GameObject& sky = object("Lightning");
    auto& light = sky.addComponent<tw::Light>();
    // Neither dark (0) nor full (2.0), so the first reading shows that the light is left alone
    // until the first flash.
    light.intensity = 0.3f;
    auto& rain = sky.addComponent<RainLights>();
    rain.rLight = light;
    rain.minTime = 0.2f;
    rain.maxTime = 1.0f;
    rain.maxIntensity = 2.0f;
    struct Moment {
        double at;
        float intensity;
    };
    double now = 0;
    // The readings fit a wait of `maxTime` and then steps of `minTime`: on at 1.0, off at 1.2, on
    // at 1.4, off at 1.6, and after another full second on at 2.6 and off at 2.8. Each moment lies
    // clear of these edges, so frame rounding cannot change the outcome.
    for (const Moment& m : {Moment{0.9, 0.3f}, Moment{1.1, 2.0f}, Moment{1.3, 0.0f}, Moment{1.5, 2.0f}, Moment{1.7, 0.0f},
                            Moment{2.55, 0.0f}, Moment{2.7, 2.0f}, Moment{2.95, 0.0f}}) {
        // The moments are absolute but `seconds` takes a span, so only the difference is run.
        seconds(m.at - now);
        now = m.at;
        EXPECT_FLOAT_EQ(light.intensity, m.intensity) << "at " << m.at;
    }
}

TEST_F(BehaviourTest, FlipBookPicksTheFrameOfTheGameTimeAndKeepsTheLastWhenEmptied) {
    GameObject& screen = object("Screen");
    auto& renderer = screen.addComponent<tw::MeshRenderer>();
    auto& video = screen.addComponent<TextureVideo>();
    // Both readings fit ten pictures a second: 0.25 s is picture 2, and 0.35 s is picture 3, which
    // wraps to 0 in a list of three.
    video.frames = {"a", "b", "c"};
    seconds(0.25);  // frame 2
    EXPECT_EQ(renderer.material.mainTexture, "c");
    seconds(0.1);  // frame 3 wraps to 0
    EXPECT_EQ(renderer.material.mainTexture, "a");

    // An empty list leaves no count to wrap by, so the behaviour has to leave the texture as it
    // is.
    video.frames.clear();
    frames(3);
    EXPECT_FALSE(logged(tw::LogLevel::Error, "TextureVideo"));
    EXPECT_EQ(renderer.material.mainTexture, "a");
}

TEST_F(BehaviourTest, WheelTurnsAFixedStepPerFrame) {
    GameObject& wheel = object("Wheel");
    wheel.addComponent<WheelRot>();
    engine.prefs().setFloat("rot", 1.0f);
    for (int i = 0; i < 5; ++i) engine.runFrame(1.0 / 30.0);
    // Five frames at -6 degrees each. They last as long as the ten shorter frames that follow,
    // which add -60, so a turn scaled by frame time would end at -60 and not -90.
    EXPECT_NEAR(pitch(wheel), -30.0f, 1e-3f);
    // Twice the frame rate, twice the turn in the same time.
    for (int i = 0; i < 10; ++i) engine.runFrame(1.0 / 60.0);
    EXPECT_NEAR(pitch(wheel), -90.0f, 1e-3f);
}

TEST_F(BehaviourTest, SmallPropsDoTheirOneThing) {
    GameObject& arrow = object("Arrow");
    auto& pointer = arrow.addComponent<lookAtPointer>();
    GameObject& goal = object("Goal");
    goal.transform().setPosition({10, 0, 0});
    pointer.target = goal;

    GameObject& rocket = object("Rocket");
    rocket.addComponent<rocketLifetime>();
    object("Sky").addComponent<rotateSkyBox>().rotateSpeed = 2.0f;
    GameObject& overlay = object("Overlay");
    auto& renderer = overlay.addComponent<tw::MeshRenderer>();
    overlay.addComponent<MeshSortingOrder>();
    EXPECT_EQ(renderer.sortingOrder, 1000);  // at creation

    seconds(0.7);
    EXPECT_GT(glm::dot(arrow.transform().forward(), glm::vec3(1, 0, 0)), 0.9999f);
    EXPECT_FALSE(rocket.destroyPending());
    EXPECT_NEAR(tw::renderSettings(engine).skybox.getFloat("_Rotation"), engine.time().time() * 2.0, 1e-4);
    seconds(0.1);
    // Looked up by name, because the `rocket` reference must not be used once the object is gone.
    // It was still there at 0.7 s.
    EXPECT_EQ(engine.find("Rocket"), nullptr);

    // Overwritten first, so that the 1000 read below can only come from enabling the object again.
    renderer.sortingOrder = 0;
    overlay.setActive(false);
    overlay.setActive(true);
    EXPECT_EQ(renderer.sortingOrder, 1000);  // and whenever enabled
}

TEST_F(BehaviourTest, ArrowRidesAboveTheShownShipAndFacesFromWhereItIsNow) {
    GameObject& hidden = object("Ship0");
    // Far from the other ship, so choosing the hidden candidate, which is first in the list, would
    // show in the arrow's position.
    hidden.transform().setPosition({-50, 0, 0});
    hidden.setActive(false);
    GameObject& ship = object("Ship1");
    ship.transform().setPosition({0, 0, 0});
    GameObject& goal = object("Goal");
    // Level with the arrow, which rides four units above the ship, so the expected facing is
    // purely along z.
    goal.transform().setPosition({0, 4, 20});
    // Created before its mount: facing must still use the position of this frame.
    GameObject& arrow = object("Arrow");
    arrow.addComponent<lookAtPointer>().target = goal;
    auto& mount = arrow.addComponent<FollowActiveObject>();
    mount.candidates = {hidden, ship};

    frames();
    EXPECT_EQ(arrow.transform().position(), glm::vec3(0, 4, 0));
    // The ship drives past the goal: the arrow comes along and turns round in the same frame.
    ship.transform().setPosition({0, 0, 30});
    frames();
    EXPECT_EQ(arrow.transform().position(), glm::vec3(0, 4, 30));
    // From its old place at z = 0 the arrow would face +z and the dot product would be -1. It is
    // positive only if the mount moves the arrow before the facing is worked out.
    EXPECT_GT(glm::dot(arrow.transform().forward(), glm::vec3(0, 0, -1)), 0.9999f);
    // Nothing shown: the arrow stays where it was.
    ship.setActive(false);
    frames();
    EXPECT_EQ(arrow.transform().position(), glm::vec3(0, 4, 30));
}

}  // namespace
