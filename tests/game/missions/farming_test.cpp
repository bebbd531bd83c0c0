// The farming machines on their fields: the tools' working speeds and progress, the marks and
// their removal, the harvester's stalks, the start zone, hooking and releasing tools, the joint
// and animation buttons, the walking farmer, sowing by hand and the truck by level.
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/animation/animator.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/ui/image.hpp"
#include "game/missions/control_keys.hpp"
#include "game/missions/dust.hpp"
#include "game/missions/farmer_movement.hpp"
#include "game/missions/farming_tool_controle.hpp"
#include "game/missions/machine_animation_handler.hpp"
#include "game/missions/machines_handler.hpp"
#include "game/missions/seccond_level_man_handler.hpp"
#include "game/missions/tractor_location.hpp"
#include "game/missions/truck_disabling.hpp"
#include "game/missions/wheet_cutter_manager.hpp"
#include "kits/minimap/map_marker.hpp"
#include "tests/support/physics_fixture.hpp"

namespace {

using tw::GameObject;

// Puts the farming machines, their tools and the farmer on foot into small hand-built scenes and
// checks what they change. In the field tests the tool's collider stands inside a zone while the
// speed is read from a tractor far away, so drive() sets the working speed without moving the
// tool. A step() is one physics step, which makes progress and marks countable. A placed or moved
// object needs a step or two before its zone reports it, so the tests step before they check the
// result.
class FarmTest : public tw::testing::PhysicsTest {
protected:
    FarmTest() {
        engine.templates().add({"Mark", [](GameObject&) {}});
        GameObject& tractor = object("Tractor", {500, 10, 0});  // far from everything: only its speed counts
        tractor.setTag("Player");
        box(tractor, {2, 1, 3});
        body = &tractor.addComponent<tw::Rigidbody>();
        body->useGravity = false;
        GameObject& dustObject = object("Dust", {0, 0, 0});
        dustObject.setTag("dust");
        effect = &dustObject.addComponent<tw::ParticleSystem>();
        // Switched off at the start, so an effect that plays later has been started by a field.
        effect->playOnAwake = false;
    }

    /// One frame of exactly one physics step.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.runFrame(engine.time().fixedDeltaTime());
    }
    /// The tractor going at `speed` along x.
    void drive(float speed) { body->setVelocity({speed, 0, 0}); }

    /// A progress bar with its image.
    Sliderfilling& bar(const std::string& name) {
        GameObject& o = object(name, {0, 0, 0});
        auto& b = o.addComponent<Sliderfilling>();
        b.Healthbar = o.addComponent<tw::Image>();
        return b;
    }
    /// A field zone with its bar.
    dust& zone(const std::string& name, glm::vec3 at) {
        GameObject& o = object(name, at);
        box(o, {20, 4, 20}, true);
        auto& d = o.addComponent<dust>();
        d.obj = tw::TemplateRef("Mark");
        d.ForDisc = tw::TemplateRef("Mark");
        d.sliderValue = bar(name + "Bar");
        d.Ypos = 0.01f;
        return d;
    }
    /// A tool's working collider tagged `tag` at `at`, with its marking point as first child.
    GameObject& tool(const std::string& tag, glm::vec3 at) {
        GameObject& o = object(tag + "Tool", at);
        o.setTag(tag);
        box(o, {2, 1, 1}, true);
        // The marking point has to be the first child: the plough test expects its mark at child
        // 0, half a unit below and behind the tool's centre.
        scene.createObject("MarkPoint", &o).transform().setLocalPosition({0, -0.5f, -0.5f});
        return o;
    }
    int marks() const { return static_cast<int>(engine.findGameObjectsWithTag(dust::markTag).size()); }

    tw::Rigidbody* body = nullptr;
    tw::ParticleSystem* effect = nullptr;
};

struct ToolCase {
    const char* tag;
    float workingSpeed;  // strictly above it the tool works
    // Added to the bar in a physics step above the working speed; ten steps of 0.05 give 0.5.
    float perStep;
    bool marks;
};
// GoogleTest finds this by argument lookup and names a failing case by its tag instead of dumping
// its bytes.
void PrintTo(const ToolCase& c, std::ostream* os) { *os << c.tag; }

class ToolSpeed : public FarmTest, public ::testing::WithParamInterface<ToolCase> {
protected:
    // Builds what the different tools may drive (drop and water effects, roller, blades), so one
    // fixture serves the whole table. The tool comes last, and the two steps let the field notice
    // it while the tractor stands still, so the bar is still at 0 when the test begins.
    ToolSpeed() {
        for (const char* name : {"particaldrop", "particalWater"}) {
            GameObject& effects = object(name, {0, 0, 0});
            for (const char* child : {"First", "Second"}) scene.createObject(child, &effects).setActive(false);
        }
        field = &zone("Field", {0, 0, 0});
        field->DrillRotator = object("Roller", {0, 0, 0});
        field->RotateableDisks = {object("Blade1", {0, 0, 0}), object("Blade2", {0, 0, 0})};
        tool(GetParam().tag, {0, 1, 0});
        step(2);
    }
    dust* field = nullptr;
};

// The limit is exclusive. For the hull at 1.5 ten steps add nothing; at 1.6 they add 10 * 0.05 =
// 0.5 and leave ten marks. The drill at 1.3 gains 0.4 and leaves none.
TEST_P(ToolSpeed, AtItsWorkingSpeedNothingIsAddedAndJustAboveItEveryStepAdds) {
    const ToolCase c = GetParam();
    drive(c.workingSpeed);
    step(10);
    EXPECT_FLOAT_EQ(field->sliderValue->currentValue, 0.0f);
    EXPECT_EQ(marks(), 0);
    EXPECT_TRUE(effect->isPlaying());  // the dust rises at any speed

    drive(c.workingSpeed + 0.1f);
    step(10);
    EXPECT_NEAR(field->sliderValue->currentValue, 10 * c.perStep, 1e-5f);
    EXPECT_EQ(marks(), c.marks ? 10 : 0);
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolSpeed,
                         ::testing::Values(ToolCase{"hull", 1.5f, 0.05f, true}, ToolCase{"dril", 1.2f, 0.04f, false},
                                           ToolCase{"disc", 1.5f, 0.05f, true}, ToolCase{"water_machine", 1.5f, 0.04f, false},
                                           ToolCase{"spray_machine", 1.4f, 0.04f, false}));

TEST_F(FarmTest, APloughMarkLiesAtTheMarkingPointWithItsTurn) {
    dust& field = zone("Field", {0, 0, 0});
    field.Xpos = 0.25f;
    GameObject& plough = tool("hull", {1, 1, 2});
    plough.transform().setEulerAngles({0, 30, 0});
    step(2);
    drive(3);
    step(1);
    const auto found = engine.findGameObjectsWithTag(dust::markTag);
    ASSERT_EQ(found.size(), 1u);
    const tw::Transform& point = plough.child(0).transform();
    // The offset of Xpos and Ypos is added along the world axes, not along the plough turned by 30
    // degrees; the turn shows in the mark's direction.
    EXPECT_LT(glm::distance(found[0]->transform().position(), point.position() + glm::vec3(0.25f, 0.01f, 0)), 1e-4f);
    EXPECT_LT(glm::distance(found[0]->transform().forward(), point.forward()), 1e-4f);
}

TEST_F(FarmTest, ThePloughFillsTheBarAfterAThousandStepsAtSpeed) {
    dust& field = zone("Field", {0, 0, 0});
    tool("hull", {0, 1, 0});
    step(2);
    drive(2);
    // 999 * 0.05 = 49.95 falls short of the 50 that fills the bar; the thousandth step reaches it.
    step(999);
    EXPECT_FALSE(field.sliderValue->isFull());
    step(1);
    EXPECT_TRUE(field.sliderValue->isFull());
    step(1);  // the bar's image follows in the next frame
    EXPECT_GE(field.sliderValue->Healthbar->fillAmount, 0.9999f);
    EXPECT_FALSE(field.sliderValue->isOnce());
}

TEST_F(FarmTest, TheDrillSowsAndTurnsItsRollerOnlyAtSpeed) {
    // The field gets no reference to this object and has to find it by itself.
    GameObject& drop = object("particaldrop", {0, 0, 0});
    GameObject& seeds = scene.createObject("Seeds", &drop);
    seeds.setActive(false);
    dust& field = zone("Field", {0, 0, 0});
    field.DrillRotator = object("Roller", {0, 0, 0});
    GameObject& drill = tool("dril", {0, 1, 0});
    step(2);
    drive(1.3f);
    step(3);
    EXPECT_TRUE(seeds.activeSelf());
    EXPECT_NEAR(field.DrillRotator->transform().eulerAngles().x, 30.0f, 0.01f);
    drive(1.0f);
    step(1);
    EXPECT_FALSE(seeds.activeSelf());
    // The seeds are shown again first, so that leaving the field has something to hide.
    drive(1.3f);
    step(1);
    drill.transform().setPosition({0, 1, 40});  // the drill leaves the field
    step(2);
    EXPECT_FALSE(seeds.activeSelf());
    EXPECT_FALSE(effect->isPlaying());
}

// The tractor's speed works both fields at once, though it visits only the north one. Leaving that
// field starts a two-second wait, after which the marks of both go.
TEST_F(FarmTest, MarksGoTwoSecondsAfterTheTractorLeavesAnyField) {
    zone("North", {0, 0, 0});
    zone("South", {100, 0, 0});
    tool("hull", {0, 1, 0});
    GameObject& disc = tool("disc", {100, 1, 0});
    step(2);
    drive(3);
    step(5);
    ASSERT_EQ(marks(), 10);  // five in each field
    drive(0);
    (void)disc;
    // The tractor drives into the north field and out again.
    body->gameObject().transform().setPosition({0, 1, 0});
    step(2);
    body->gameObject().transform().setPosition({0, 1, 60});
    step(1);
    // With the step before it this is 1.92 s after leaving, just short of the limit; the next 0.2
    // s passes it.
    seconds(1.9);
    EXPECT_EQ(marks(), 10);
    seconds(0.2);
    EXPECT_EQ(marks(), 0);  // both fields' marks
}

TEST_F(FarmTest, GameFinishClearsTheFieldWorkAtOnce) {
    dust& field = zone("Field", {0, 0, 0});
    GameObject& plough = tool("hull", {0, 1, 0});
    step(2);
    drive(3);
    step(4);
    // The plough is switched off first, since at speed 3 it could lay a new mark in the frame that
    // follows.
    plough.setActive(false);
    field.GameFinish();
    frames(1);
    EXPECT_EQ(marks(), 0);
    EXPECT_FALSE(effect->isPlaying());
}

class HarvestTest : public FarmTest {
protected:
    HarvestTest() {
        GameObject& head = object("Cutter", {0, 1, 0});
        box(head, {6, 1, 2}, true);
        cutter = &head.addComponent<WheetCutterManager>();
        cutter->sliderValue = bar("HarvestBar");
        cutter->WheetPartical = object("Grain", {0, 3, 0});
        cutter->WheetPartical->setActive(false);
        step(1);
    }
    /// `n` stalks where the cutter is.
    void stalks(int n) {
        for (int i = 0; i < n; ++i) {
            // The stalks stand 0.02 apart and are 0.01 wide, so they do not overlap; 249 of them
            // run from x = -2.5 to 2.46, within the cutter's width of 6.
            GameObject& s = object("Stalk", {-2.5f + 0.02f * static_cast<float>(i), 1, 0});
            s.setTag(WheetCutterManager::stalkTag);
            box(s, {0.01f, 1, 0.01f}, true);
        }
    }
    int standing() const { return static_cast<int>(engine.findGameObjectsWithTag(WheetCutterManager::stalkTag).size()); }

    WheetCutterManager* cutter = nullptr;
};

// A stalk counts 0.8: 249 make 199.2, below the maximum of 200, and the 250th brings it to 200.
// Progress is added at the cut, before the stalks are gone.
TEST_F(HarvestTest, TwoHundredFiftyStalksFillTheHarvesterBar) {
    EXPECT_FLOAT_EQ(cutter->sliderValue->MaxValue, 200.0f);
    stalks(249);
    step(2);
    EXPECT_NEAR(cutter->sliderValue->currentValue, 249 * 0.8f, 0.01f);
    EXPECT_FALSE(cutter->sliderValue->isFull());
    stalks(1);
    step(2);
    EXPECT_TRUE(cutter->sliderValue->isFull());
    // isIn is false while the cut stalks are still inside the cutter and turns true once they have
    // left.
    EXPECT_FALSE(cutter->isIn());
    seconds(0.25);
    EXPECT_EQ(standing(), 0);  // each is gone 0.2 s after its cut
    EXPECT_TRUE(cutter->isIn());  // and has left the cutter
}

// The two timers start at different events. The cut at 0 shows the grain at 2 s; the stalk leaves
// at 0.2 s, which hides the grain at 3.2 s. The four moments lie 0.1 s to either side of these
// times.
TEST_F(HarvestTest, TheGrainShowsTwoSecondsAfterACutAndHidesThreeAfterAStalkLeft) {
    stalks(1);
    step(1);  // cut now; the stalk goes, and leaves, 0.2 s later
    struct Moment {
        double at;
        bool grain;
    };
    double t = 0;
    for (const Moment m : {Moment{1.9, false}, Moment{2.1, true}, Moment{3.1, true}, Moment{3.3, false}}) {
        seconds(m.at - t);
        t = m.at;
        EXPECT_EQ(cutter->WheetPartical->activeSelf(), m.grain) << m.at << " s after the cut";
    }
}

// The post stands where a stalk would but lacks the stalk tag, so the cutter has to ignore it.
TEST_F(HarvestTest, OtherThingsPassingTheCutterAreNotCut) {
    GameObject& post = object("Post", {0, 1, 0});
    box(post, {0.2f, 1, 0.2f}, true);
    step(3);
    EXPECT_FLOAT_EQ(cutter->sliderValue->currentValue, 0.0f);
    EXPECT_TRUE(post.activeSelf());
    EXPECT_FALSE(post.destroyPending());
}

class StartZoneTest : public FarmTest {
protected:
    StartZoneTest() {
        GameObject& group = object("StartZone", {0, 0, 0});
        GameObject& z = scene.createObject("Zone", &group);
        box(z, {6, 4, 6}, true);
        start = &z.addComponent<TRACTOR_LOCATION>();
        workArea = &scene.createObject("WorkArea", &group);
        workArea->setActive(false);
        start->cam = object("WorkCamera", {0, 0, 0});
        start->cam->setActive(false);
        start->Map = object("MiniMap", {0, 0, 0});
        GameObject& machines = object("Machines", {0, 0, 0});
        scene.createObject("Trailer", &machines);
        // The trailer was added first, so the tractor becomes child 1, the index that Auto selects
        // below.
        body->gameObject().setParent(&machines);
        start->_Limos = machines;
        start->Location = object("WorkPosition", {30, 1, 30});
        start->Location->transform().setEulerAngles({0, 90, 0});
        engine.prefs().setInt("Auto", 1);  // the tractor is the second vehicle of the group
        engine.prefs().setFloat(ControlKeys::race, 1.0f);
        step(2);
    }
    /// Drives the tractor into the zone from the west.
    void arrive() {
        // The tractor is first shown to the physics outside the zone at x = -10, then at its
        // centre, so that the second step sees an entry. The zone reaches from -3 to 3.
        body->gameObject().transform().setPosition({-10, 1, 0});
        step(1);
        body->gameObject().transform().setPosition({0, 1, 0});
        step(1);
    }
    TRACTOR_LOCATION* start = nullptr;
    GameObject* workArea = nullptr;
};

// Within the step of arrival the zone clears the stored throttle, swaps the map for the work
// camera, opens the work area and freezes the tractor across the ground. Its own collider is
// switched off too, so driving back through finds nothing to enter.
TEST_F(StartZoneTest, TheTractorArrivingIsPutAtTheWorkPositionHeldForASecondAndTheZoneFiresOnce) {
    drive(5);
    arrive();
    const tw::Transform& tractor = body->transform();
    EXPECT_TRUE(start->isCheck);
    EXPECT_EQ(engine.prefs().getFloat(ControlKeys::race, -1), 0.0f);
    EXPECT_TRUE(start->cam->activeSelf());
    EXPECT_FALSE(start->Map->activeSelf());
    EXPECT_TRUE(workArea->activeSelf());
    EXPECT_FALSE(start->gameObject().getComponent<tw::BoxCollider>()->enabled());
    // X and Z are frozen while Y stays free, so the tractor is held in place but not in height.
    EXPECT_TRUE(body->freezePositionX && body->freezePositionZ);
    EXPECT_FALSE(body->freezePositionY);
    step(5);
    EXPECT_NEAR(tractor.position().x, 30.0f, 1e-3f);  // held across the ground
    EXPECT_NEAR(tractor.position().z, 30.0f, 1e-3f);
    EXPECT_LT(glm::distance(tractor.forward(), glm::vec3(1, 0, 0)), 1e-3f);
    seconds(1);
    EXPECT_FALSE(body->freezePositionX || body->freezePositionY || body->freezePositionZ);

    // Back through the zone: nothing happens the second time.
    start->cam->setActive(false);
    // Camera and demand are set back by hand, so a second firing would show as a change in either.
    engine.prefs().setFloat(ControlKeys::race, 1.0f);
    arrive();
    EXPECT_FALSE(start->cam->activeSelf());
    EXPECT_EQ(engine.prefs().getFloat(ControlKeys::race, -1), 1.0f);
    EXPECT_FALSE(body->freezePositionX);
}

TEST_F(StartZoneTest, OnlyThePlayersVehicleSetsItOff) {
    GameObject& cart = object("Cart", {-10, 1, 0});
    cart.addComponent<tw::Rigidbody>().useGravity = false;
    box(cart);
    step(1);
    cart.transform().setPosition({0, 1, 0});
    step(2);
    EXPECT_FALSE(start->isCheck);
    EXPECT_TRUE(start->gameObject().getComponent<tw::BoxCollider>()->enabled());
}

// The tractor is kinematic, so it stays where tractorTo() puts it. At (8, 1, 0) its box spans x
// from 7 to 9 and meets the plough, whose reach starts at 10 - 1.5 = 8.5. The drill's reach starts
// at z = 4.5 while the box ends at 1.5, so one tool is touched at a time.
class HitchTest : public tw::testing::PhysicsTest {
protected:
    HitchTest() {
        GameObject& t = object("Tractor", {0, 1, 0});
        box(t, {2, 1, 3});
        t.addComponent<tw::Rigidbody>().isKinematic = true;
        hitchPoint = &scene.createObject("toolchild", &t);
        hitchPoint->transform().setLocalPosition({0, 0, -2.5f});
        control = &t.addComponent<FarmingToolControle>();
        control->connectbtn = button("Hook", false);
        control->Unconnectbtn = button("Release", false);
        control->animation = button("Animate", false);
        control->PariclarJointpointTH = object("JointMarker", {0, 0, 0});
        control->PariclarJointpointCutert = object("JointMarker2", {0, 0, 0});
        control->anim = object("LinkageArms", {0, 0, 0}).addComponent<tw::Animator>();
        control->cutterAnim = object("Shaft", {0, 0, 0}).addComponent<tw::Animator>();
        yard = &object("mapmarker", {20, 0, 0}).addComponent<MapMarker>();
        GameObject& end = object("Field", {50, 0, 0});
        end.setTag(FarmingToolControle::destinationTag);
        destination = &end.addComponent<MapMarker>();
        destination->isActive = false;
        plough = &toolAt("Plough", {10, 1, 0});
        drill = &toolAt("Drill", {10, 1, 6});
        step(2);
    }
    tw::Button& button(const std::string& name, bool shown) {
        GameObject& o = object(name, {0, 0, 0});
        o.setActive(shown);
        return o.addComponent<tw::Button>();
    }
    GameObject& toolAt(const std::string& name, glm::vec3 at) {
        GameObject& o = object(name, at);
        o.setTag(FarmingToolControle::toolTag);
        auto& reach = o.addComponent<tw::CapsuleCollider>();
        reach.isTrigger = true;
        reach.radius = 1.5f;
        // The arm is the tool's first child, with an animator and a body of its own. Hooking sets
        // the animator's cutterOn and releasing turns the body's gravity on, which is why it
        // starts without gravity.
        GameObject& arm = scene.createObject("Arm", &o);
        arm.addComponent<tw::Animator>();
        auto& armBody = arm.addComponent<tw::Rigidbody>();
        armBody.isKinematic = true;
        armBody.useGravity = false;
        return o;
    }
    void step(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(engine.time().fixedDeltaTime());
    }
    void tractorTo(glm::vec3 at) {
        control->transform().setPosition(at);
        // Two steps give the physics time to report the new contact, or the loss of the old one.
        step(2);
    }
    bool shown(const tw::Ref<tw::Button>& b) const { return b->gameObject().activeSelf(); }

    GameObject* hitchPoint = nullptr;
    FarmingToolControle* control = nullptr;
    MapMarker* yard = nullptr;
    MapMarker* destination = nullptr;
    GameObject* plough = nullptr;
    GameObject* drill = nullptr;
};

// Leaving hides the button but keeps the tool in hand, so toolInHand() tells the last tool
// touched, not the one within reach.
TEST_F(HitchTest, DrivingUpToAToolOffersTheHookAndDrivingAwayWithdrawsIt) {
    EXPECT_FALSE(shown(control->connectbtn));
    tractorTo({8, 1, 0});
    EXPECT_TRUE(shown(control->connectbtn));
    EXPECT_EQ(control->toolInHand(), plough);
    tractorTo({0, 1, 0});
    EXPECT_FALSE(shown(control->connectbtn));
    EXPECT_EQ(control->toolInHand(), plough);  // still the tool in hand
}

TEST_F(HitchTest, HookingParksTheToolOnTheHitchAndReleasingLeavesItThere) {
    tractorTo({8, 1, 0});
    control->ConnectingManager();
    // These checks follow the call with no step between, so hooking must be complete when
    // ConnectingManager() returns.
    EXPECT_EQ(plough->parent(), hitchPoint);
    EXPECT_EQ(plough->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_FALSE(plough->getComponent<tw::CapsuleCollider>()->enabled());
    EXPECT_TRUE(plough->child(0).getComponent<tw::Animator>()->GetBool("cutterOn"));
    EXPECT_FALSE(control->isAnimating);
    EXPECT_FALSE(shown(control->connectbtn));  // the tool is no longer within reach: it is on
    EXPECT_TRUE(shown(control->Unconnectbtn));
    EXPECT_TRUE(shown(control->animation));
    EXPECT_FALSE(control->PariclarJointpointTH->activeSelf());
    EXPECT_FALSE(control->PariclarJointpointCutert->activeSelf());
    EXPECT_FALSE(yard->isActive);
    EXPECT_TRUE(destination->isActive);

    // It goes where the tractor goes.
    tractorTo({30, 1, 30});
    EXPECT_LT(glm::distance(plough->transform().position(), hitchPoint->transform().position()), 1e-4f);

    // The place is noted while the tool still hangs on the hitch: losing its parent must not shift
    // it in the world.
    const glm::vec3 at = plough->transform().position();
    control->UnConnectingManager();
    EXPECT_EQ(plough->parent(), nullptr);
    EXPECT_LT(glm::distance(plough->transform().position(), at), 1e-4f);
    EXPECT_TRUE(plough->getComponent<tw::CapsuleCollider>()->enabled());
    EXPECT_TRUE(plough->child(0).getComponent<tw::Rigidbody>()->useGravity);
    EXPECT_FALSE(shown(control->Unconnectbtn));
    EXPECT_TRUE(shown(control->connectbtn));
    EXPECT_FALSE(shown(control->animation));
    EXPECT_TRUE(control->PariclarJointpointTH->activeSelf());
    EXPECT_TRUE(yard->isActive);
    EXPECT_FALSE(destination->isActive);
}

// The control remembers one tool, and touching another replaces it. The plough is hooked, the
// drill is touched, and releasing then acts on the drill while the plough keeps its parent.
TEST_F(HitchTest, TouchingASecondToolWhileOneIsHookedMakesTheSecondTheOneReleased) {
    tractorTo({8, 1, 0});
    control->ConnectingManager();
    tractorTo({8, 1, 6});  // the drill, with the plough on
    EXPECT_EQ(control->toolInHand(), drill);
    control->UnConnectingManager();
    EXPECT_EQ(plough->parent(), hitchPoint);  // the plough stays on
    EXPECT_EQ(drill->parent(), nullptr);
}

// isAnimating selects which of the two animators the press switches on. With true, cutterOn goes
// on, rotate stays off and the flag turns false; the next press does the reverse.
TEST_F(HitchTest, TheAnimationButtonFlipsBetweenTheArmAndTheCutter) {
    control->isAnimating = true;
    control->AnimationHandling();
    EXPECT_TRUE(control->anim->GetBool("cutterOn"));
    EXPECT_FALSE(control->cutterAnim->GetBool("rotate"));
    EXPECT_FALSE(control->isAnimating);
    control->AnimationHandling();
    EXPECT_FALSE(control->anim->GetBool("cutterOn"));
    EXPECT_TRUE(control->cutterAnim->GetBool("rotate"));
    EXPECT_TRUE(control->isAnimating);
}

TEST_F(HitchTest, HookingWithNoToolTouchedIsRefused) {
    EXPECT_THROW(control->ConnectingManager(), tw::SceneSetupError);
    EXPECT_FALSE(shown(control->Unconnectbtn));
}

TEST_F(FarmTest, TheJointButtonShowsWhileACarIsNearAMachine) {
    GameObject& trailer = object("Trailer", {0, 0, 0});
    box(trailer, {4, 2, 4}, true);
    auto& handler = trailer.addComponent<MachinesHandler>();
    handler.JointButton = object("Joint", {0, 0, 0}).addComponent<tw::Button>();
    handler.JointButton->gameObject().setActive(false);
    body->gameObject().setTag("CAR");
    body->transform().setPosition({0, 1, 1});
    step(2);
    EXPECT_TRUE(handler.JointButton->gameObject().activeSelf());
    body->transform().setPosition({0, 1, 20});
    step(2);
    EXPECT_FALSE(handler.JointButton->gameObject().activeSelf());
}

// The calls stand in for button presses, and the checks follow with no frame between. The joint
// button flips between joined and unjoined, and the animation button is shown in the joined state
// and hidden again on unjoining.
TEST_F(FarmTest, JointAndAnimationButtonsOfAMachine) {
    auto& machine = object("Trailer", {0, 0, 0}).addComponent<MachineAnimationHandler>();
    machine.AnimationButton = object("Animate", {0, 0, 0}).addComponent<tw::Button>();
    machine.AnimationButton->gameObject().setActive(false);
    machine.anim = object("Bed", {0, 0, 0}).addComponent<tw::Animator>();
    machine.JointUnjointbtn();  // unjoined -> joined: the animation is offered
    EXPECT_TRUE(machine.AnimationButton->gameObject().activeSelf());
    machine.Animaterbtnclick();
    EXPECT_TRUE(machine.anim->GetBool("cutterOn"));
    machine.Animaterbtnclick();
    EXPECT_FALSE(machine.anim->GetBool("cutterOn"));
    machine.JointUnjointbtn();
    EXPECT_FALSE(machine.AnimationButton->gameObject().activeSelf());
    EXPECT_TRUE(logged(tw::LogLevel::Info, "False"));
}

class FarmerTest : public tw::testing::EngineTest {
protected:
    FarmerTest() : scene(engine.createScene("Farm")) {
        GameObject& o = scene.createObject("Farmer");
        farmer = &o.addComponent<FarmerMovement>();
        farmer->ForwardSpeed = 3.0f;
        farmer->RotationSpeed = 90.0f;
        farmer->anim = o.addComponent<tw::Animator>();
        farmer->particle = scene.createObject("FootDust", &o);
        // Set before the first frame, so that the farmer's start has a near-freeze to end; at this
        // scale a second of walking would hardly move him.
        engine.time().setTimeScale(0.00001);  // under the objective dialog
        frames(1);
    }
    tw::Scene& scene;
    FarmerMovement* farmer = nullptr;
};

// One second at speed 3 takes him to z = 3, and one second at 90 degrees per second turns him to
// face +x. Half a stick backwards is then 3 * 0.5 = 1.5 units towards -x. Standing still switches
// off the animator and the foot dust.
TEST_F(FarmerTest, TheStickWalksAndTurnsTheFarmerAndStandingStillFreezesHim) {
    EXPECT_DOUBLE_EQ(engine.time().timeScale(), 1.0);  // the farmer's start ends the near-freeze
    frames(2);
    EXPECT_FALSE(farmer->anim->enabled());
    EXPECT_FALSE(farmer->particle->activeSelf());

    engine.input().setAxis("Vertical", 1.0f);
    seconds(1);
    EXPECT_NEAR(farmer->transform().position().z, 3.0f, 0.07f);
    EXPECT_TRUE(farmer->anim->enabled());
    EXPECT_TRUE(farmer->particle->activeSelf());

    engine.input().setAxis("Vertical", 0.0f);
    engine.input().setAxis("Horizontal", 1.0f);
    seconds(1);
    EXPECT_NEAR(farmer->transform().eulerAngles().y, 90.0f, 2.0f);
    EXPECT_NEAR(farmer->transform().position().z, 3.0f, 0.07f);  // turning on the spot

    engine.input().setAxis("Horizontal", 0.0f);
    engine.input().setAxis("Vertical", -0.5f);
    seconds(1);
    EXPECT_NEAR(farmer->transform().position().x, -1.5f, 0.05f);  // backwards, now facing +x
}

class SowingTest : public FarmTest {
protected:
    SowingTest() {
        GameObject& f = object("Field", {0, 0, 0});
        f.setTag(SeccondLevelManHandler::fieldTag);
        box(f, {10, 4, 10}, true);
        walker = &figure("Farmer", {-20, 1, 0});
        sower = &figure("Sower", {0, 1, 0});
        sower->setActive(false);
        progress = &bar("SowBar");
        // Both figures carry the handler with the same references, because one of them is inactive
        // at a time and the active one has to make the next swap.
        for (GameObject* o : {walker, sower}) {
            auto& h = o->addComponent<SeccondLevelManHandler>();
            h.MainPlayer = *walker;
            h.BeejWalaPlayer = *sower;
            h.sliderValue = *progress;
        }
        step(2);
    }
    GameObject& figure(const std::string& name, glm::vec3 at) {
        GameObject& o = object(name, at);
        o.addComponent<tw::Rigidbody>().isKinematic = true;
        o.addComponent<tw::CapsuleCollider>();
        return o;
    }
    GameObject* walker = nullptr;
    GameObject* sower = nullptr;
    Sliderfilling* progress = nullptr;
};

// Entering swaps the walker for the sower at the walker's position, and leaving swaps them back at
// the sower's.
TEST_F(SowingTest, InTheFieldTheSowerTakesOverAndOnlyMovingSows) {
    walker->transform().setPosition({2, 1, 1});
    step(2);
    EXPECT_FALSE(walker->activeSelf());
    ASSERT_TRUE(sower->activeSelf());
    EXPECT_LT(glm::distance(sower->transform().position(), glm::vec3(2, 1, 1)), 1e-4f);
    step(20);
    EXPECT_FLOAT_EQ(progress->currentValue, 0.0f);  // standing still sows nothing
    engine.input().setAxis("Vertical", 1.0f);
    step(10);
    // Ten steps at 0.05 make 0.5; the tolerance of 0.051 allows one step more or less.
    EXPECT_NEAR(progress->currentValue, 0.5f, 0.051f);
    engine.input().setAxis("Vertical", 0.0f);
    sower->transform().setPosition({20, 1, 0});  // out of the field
    step(2);
    EXPECT_TRUE(walker->activeSelf());
    EXPECT_FALSE(sower->activeSelf());
    EXPECT_LT(glm::distance(walker->transform().position(), glm::vec3(20, 1, 0)), 1e-4f);
}

TEST_F(FarmTest, TheTruckAndItsTrolleysByLevel) {
    struct Case {
        int level;
        bool truck, jointMarker;
        int trolleyHitched;  // 7, 8 or 0 for none
    };
    // The stored level is one below the number in the trolley's name: level 6 hitches TrollyLevel7
    // and level 7 hitches TrollyLevel8. With a trolley hitched the joint marker is hidden. Of the
    // levels tried, the truck shows in 1, 6, 7 and 9.
    for (const Case c : {Case{0, false, true, 0}, Case{1, true, true, 0}, Case{2, false, true, 0}, Case{5, false, true, 0},
                         Case{6, true, false, 7}, Case{7, true, false, 8}, Case{9, true, true, 0}}) {
        engine.prefs().setInt("LevelNo", c.level);
        GameObject& holder = object("Trucks", {0, 0, 0});
        // The holder stays inactive until its references are filled, so that TruckDisabling starts
        // with them and with the level stored above.
        holder.setActive(false);
        auto& t = holder.addComponent<TruckDisabling>();
        t.TrukOffable = object("Truck", {0, 0, 0});
        t.TrollyLevel7 = object("Trolley7", {0, 0, 0});
        t.TrollyLevel8 = object("Trolley8", {0, 0, 0});
        t.ParticaljooinntPoint = object("Joint", {0, 0, 0});
        holder.setActive(true);
        frames(1);
        EXPECT_EQ(t.TrukOffable->activeSelf(), c.truck) << "level " << c.level;
        EXPECT_EQ(t.ParticaljooinntPoint->activeSelf(), c.jointMarker) << "level " << c.level;
        // Comparing two truths checks both ways: the trolley hangs on the truck in its own level
        // and in none of the others tried.
        EXPECT_EQ(t.TrollyLevel7->parent() == t.TrukOffable.get(), c.trolleyHitched == 7) << "level " << c.level;
        EXPECT_EQ(t.TrollyLevel8->parent() == t.TrukOffable.get(), c.trolleyHitched == 8) << "level " << c.level;
        holder.setActive(false);
    }
}

}  // namespace
