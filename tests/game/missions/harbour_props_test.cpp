// The harbour, ship and cut-scene props: the lifting bridge, the barrier pole, the cut-scene's
// hand-over, the finish marker, the gliding and circling camera and the close-camera fade.
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_events.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/missions/bridge_uper.hpp"
#include "game/missions/cameraposition.hpp"
#include "game/missions/close_camera_fade.hpp"
#include "game/missions/finish_script.hpp"
#include "game/missions/finish_take_to_shipcut_scene.hpp"
#include "game/missions/hulll_start.hpp"
#include "game/missions/polemove.hpp"
#include "tests/support/flow_fixture.hpp"

namespace tw::testing {
namespace {

// Checks small scene props one at a time: each test builds the objects a prop needs, then sends it
// a trigger event, calls it directly or just lets frames run, and reads the result from
// transforms, active flags, renderers or the log. The bridge, finish camera and fade have fixtures
// of their own built on the shared collider helper, because several tests reuse their setup. Where
// a speed matters, the expected value is derived from a rate per second and given a tolerance for
// whole frames.
class PropsTest : public FlowTest {
protected:
    BoxCollider& collider(const std::string& name, const std::string& tag, bool trigger = false) {
        auto& c = make<BoxCollider>(name);
        c.gameObject().setTag(tag);
        c.isTrigger = trigger;
        return c;
    }
};

class BridgeTest : public PropsTest {
protected:
    // The bridge component shares an object with its trigger volume, so the volume rises with it.
    // Height 11 is the resting level that the sinking tests return to.
    BridgeTest() {
        volume = &collider("Bridge", "Untagged", true);
        volume->gameObject().transform().setPosition({0, 11, 0});
        bridge = &volume->gameObject().addComponent<BridgeUper>();
        ship = &collider("Ship", "PlayerC");
        frames(1);
    }
    void shipIn() { dispatchTrigger(engine, TriggerPhase::Enter, *volume, *ship); }
    void shipOut() { dispatchTrigger(engine, TriggerPhase::Exit, *volume, *ship); }
    float y() const { return volume->gameObject().transform().position().y; }

    // The bridge moves 2 units per second, which at 60 frames per second is about 0.033 a frame.
    // Limits are tested once per frame, so it can pass one by up to this much.
    static constexpr float kStep = 2.0f / 60.0f;
    BoxCollider* volume = nullptr;
    BridgeUper* bridge = nullptr;
    BoxCollider* ship = nullptr;
};

// From 11 to 30 is 19 units, or 9.5 s at 2 units per second, so the waits of 20 s and 15 s leave
// time to spare. After the first second it should stand at 11 + 2 = 13.
TEST_F(BridgeTest, RisesAbove30WhileTheShipIsInAndSinksTo11AfterItLeaves) {
    shipIn();
    seconds(1);
    EXPECT_NEAR(y(), 13.0f, kStep);
    seconds(20);
    EXPECT_FALSE(bridge->uper);
    EXPECT_GT(y(), 30.0f);
    EXPECT_LE(y(), 30.0f + kStep);
    shipOut();
    seconds(15);
    EXPECT_FALSE(bridge->lower);
    EXPECT_LE(y(), 11.0f);
    EXPECT_GT(y(), 11.0f - kStep);
}

// After 12 s the bridge is at the top, and 3 s of sinking bring it to about 24. The ship's return
// sets the rising flag without clearing the sinking one, and with both set the height stays
// exactly the same. Leaving again lets it sink at the usual 2 units per second.
TEST_F(BridgeTest, TheShipComingBackWhileItSinksHoldsItWhereItIs) {
    shipIn();
    seconds(12);
    shipOut();
    seconds(3);
    shipIn();
    EXPECT_TRUE(bridge->uper && bridge->lower);
    const float held = y();
    seconds(2);
    EXPECT_EQ(y(), held);
    shipOut();
    seconds(1);
    EXPECT_NEAR(y(), held - 2.0f, kStep);
}

TEST_F(BridgeTest, ABridgeAlreadyAbove30MovesUpOneFramesStepOnly) {
    volume->gameObject().transform().setPosition({0, 31, 0});
    shipIn();
    seconds(2);
    // The tolerance is far below one step of 0.033, so neither staying at 31 nor taking two steps
    // would pass.
    EXPECT_NEAR(y(), 31.0f + kStep, 1e-4f);
}

// The tag "Player" is not enough here; the bridge answers to "PlayerC".
TEST_F(BridgeTest, OtherCollidersDoNotLiftIt) {
    auto& gull = collider("Gull", "Player");
    dispatchTrigger(engine, TriggerPhase::Enter, *volume, gull);
    seconds(1);
    EXPECT_EQ(y(), 11.0f);
}

TEST_F(PropsTest, TheBarrierPoleSwingsUpForTheShipsUndersideOnly) {
    auto& gate = collider("Gate", "Untagged", true);
    auto& pole = make<Animator>("Pole");
    gate.gameObject().addComponent<polemove>().pole = pole.gameObject();
    frames(1);
    dispatchTrigger(engine, TriggerPhase::Enter, gate, collider("Hull", "PlayerC"));
    // The hull goes first to show that the pole was not already up. No frame runs between event
    // and check, so the state must change within the event itself.
    EXPECT_NE(pole.currentState(), "PoleUp");
    dispatchTrigger(engine, TriggerPhase::Enter, gate, collider("Keel", "Underside"));
    EXPECT_EQ(pole.currentState(), "PoleUp");
}

TEST_F(PropsTest, TheCutSceneHoldsTheCameraAndControlsUntilItEnds) {
    GameObject& camera = object("VehicleCamera");
    GameObject& controls = object("Controls");
    GameObject& rig = object("Rig");
    // The cut-scene component sits on a child of the rig, and ending it must switch off that
    // parent, not just the child.
    auto& cut = make<FinishTakeToShipcutScene>("Shot", &rig);
    cut.VehicleCamera = camera;
    cut.UserControls = controls;
    frames(1);
    EXPECT_FALSE(camera.activeSelf());
    EXPECT_FALSE(controls.activeSelf());
    EXPECT_TRUE(rig.activeSelf());
    cut.EndCutScene();
    EXPECT_TRUE(camera.activeSelf());
    EXPECT_TRUE(controls.activeSelf());
    EXPECT_FALSE(rig.activeSelf());
}

TEST_F(PropsTest, TheFinishMarkerHidesAndTheHullMarkerLogsForThePlayerOnly) {
    auto& marker = collider("Marker", "Untagged", true);
    marker.gameObject().addComponent<finishScript>();
    auto& hullMarker = collider("HullMarker", "Untagged", true);
    hullMarker.gameObject().addComponent<HulllStart>();
    frames(1);
    // "PlayerC" must come first: the "Player" pass hides the marker and writes the log line, after
    // which the expectation that nothing happened could no longer hold.
    for (const char* tag : {"PlayerC", "Player"}) {
        auto& ship = collider(std::string("Ship") + tag, tag);
        dispatchTrigger(engine, TriggerPhase::Enter, marker, ship);
        dispatchTrigger(engine, TriggerPhase::Enter, hullMarker, ship);
        const bool player = std::string(tag) == "Player";
        EXPECT_EQ(marker.gameObject().activeSelf(), !player) << tag;
        EXPECT_EQ(logged(LogLevel::Info, "exitsdvfdsfgsdf"), player) << tag;
    }
}

class FinishCameraTest : public PropsTest {
protected:
    // The viewpoint differs from the camera in position and pitch but not in yaw, so any yaw that
    // appears comes from circling. The references are set before the first frame runs.
    cameraposition& rig(float pitchDegrees) {
        camera = &object("Camera");
        camera->transform().setPosition({0, 10, -30});
        GameObject& view = object("View");
        view.transform().setPosition({0, 40, 0});
        view.transform().setEulerAngles({pitchDegrees, 0, 0});
        auto& c = make<cameraposition>("Glide");
        c.Cameraa = *camera;
        c.Targetedpofrocame = view;
        return c;
    }
    float yaw() const { return camera->transform().eulerAngles().y; }
    GameObject* camera = nullptr;
};

// For a pure pitch the quaternion's x is the sine of half the angle: 85 degrees gives about 0.68,
// above the 0.6 used in the next test, while 60 degrees gives 0.5 and never gets there.
TEST_F(FinishCameraTest, AViewpointPitchedPastTheLimitEndsTheGlideAndTheCameraCircles) {
    cameraposition& c = rig(85);
    seconds(10);
    ASSERT_FALSE(c.gliding());
    const glm::quat before = camera->transform().rotation();
    seconds(1);
    // Taking the angle of the rotation between the two moments avoids Euler angles, which are
    // unreliable at so steep a pitch. One second should turn the camera by 15 degrees.
    const float turned = glm::degrees(glm::angle(camera->transform().rotation() * glm::inverse(before)));
    EXPECT_NEAR(turned, 15.0f, 0.5f);
    EXPECT_FALSE(c.gliding());
}

TEST_F(FinishCameraTest, AViewpointThatNeverPitchesPastTheLimitGlidesForeverWithoutCircling) {
    cameraposition& c = rig(60);
    seconds(30);
    EXPECT_TRUE(c.gliding());
    EXPECT_LT(camera->transform().rotation().x, 0.6f);
    EXPECT_NEAR(std::abs(yaw()), 0.0f, 0.01f);
    EXPECT_LT(glm::distance(camera->transform().position(), glm::vec3(0, 40, 0)), 0.1f);
}

class FadeTest : public PropsTest {
protected:
    FadeTest() {
        GameObject& eye = object("Eye");
        // The camera is tagged and in place before the fade's first frame; without one the fade
        // reports an error and disables itself.
        eye.setTag("MainCamera");
        eye.addComponent<Camera>();
        prop = &make<MeshRenderer>("Prop");
        prop->material.color = {0.2f, 0.4f, 0.6f, 1.0f};
        fade = &prop->gameObject().addComponent<CloseCameraFade>();
        frames(1);
    }
    // The prop stays at the origin, so the z coordinate is the distance itself.
    void cameraAt(float distance) { engine.find("Eye")->transform().setPosition({0, 0, distance}); }
    MeshRenderer* prop = nullptr;
    CloseCameraFade* fade = nullptr;
};

TEST_F(FadeTest, HiddenInsideTheHideDistanceFadedUpToTheFadeDistanceOpaqueBeyond) {
    struct Case {
        float distance;
        bool drawn;
        float opacity;
    };
    for (const Case& c : {Case{0.5f, false, 1.0f}, Case{1.0f, true, 0.0f}, Case{1.25f, true, 0.25f}, Case{1.5f, true, 0.5f},
                          Case{2.0f, true, 1.0f}, Case{8.0f, true, 1.0f}, Case{0.99f, false, 1.0f}}) {
        SCOPED_TRACE("at " + std::to_string(c.distance));
        cameraAt(c.distance);
        frames(1);
        EXPECT_EQ(prop->enabled(), c.drawn);
        // While the prop is hidden its alpha is not checked, so the opacity in those rows has no
        // effect.
        if (c.drawn) {
            EXPECT_FLOAT_EQ(prop->material.color.a, c.opacity);
        }
        EXPECT_EQ(glm::vec3(prop->material.color), glm::vec3(0.2f, 0.4f, 0.6f));
    }
}

// This uses the plain props fixture because the fade fixture would supply a camera. The fade
// switches itself off but leaves the renderer on.
TEST_F(PropsTest, AFadeWithoutACameraSaysSoAndStops) {
    auto& prop = make<MeshRenderer>("Prop");
    auto& fade = prop.gameObject().addComponent<CloseCameraFade>();
    frames(2);
    EXPECT_TRUE(logged(LogLevel::Error, "No camera assigned. Please correct and restart."));
    EXPECT_FALSE(fade.enabled());
    EXPECT_TRUE(prop.enabled());
}

}  // namespace
}  // namespace tw::testing
