// Riding a machine by button: the mount and dismount timelines, the pending enabling after an
// early dismount, the character coming back where the seat anchor was, the paired object lists
// and the riding points' buttons.
#include <glm/geometric.hpp>

#include "engine/animation/animator.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/missions/driver_riding_handler.hpp"
#include "game/missions/riding_button_handling.hpp"
#include "kits/vehicledynamics/vehicle_follow_camera.hpp"
#include "tests/support/physics_fixture.hpp"

namespace {

using tw::GameObject;

/// A behaviour of the machine (its controller, its input): only its enabled flag matters.
class MachinePart : public tw::Component {
    TW_COMPONENT(MachinePart, tw::Component)
};

// Builds a farmer on foot beside a parked tractor, with the riding controller wired to both. Tests
// call the mount and dismount methods directly instead of pressing the buttons, then advance the
// clock to see the delayed steps.
class RidingTest : public tw::testing::EngineTest {
protected:
    // The starting state has to match being on foot: dismount button, driver, machine camera,
    // transition camera and pedals hidden, machine behaviour and follow camera disabled, body
    // kinematic. A mount then has something to change in each of them.
    RidingTest() : scene(engine.createScene("Farm")) {
        GameObject& rig = object("Riding");
        riding = &rig.addComponent<RidingButtonHandling>();
        riding->Ridingbutton = object("Ride").addComponent<tw::Button>();
        riding->UnRidingbutton = object("Dismount").addComponent<tw::Button>();
        riding->UnRidingbutton->gameObject().setActive(false);

        GameObject& m = object("Tractor");
        m.transform().setPosition({10, 0, 5});
        body = &m.addComponent<tw::Rigidbody>();
        body->isKinematic = true;
        // The collider and mesh are here so that the mount test can show they stay enabled while
        // the machine's behaviours are switched.
        m.addComponent<tw::BoxCollider>();
        m.addComponent<tw::MeshRenderer>();
        part = &m.addComponent<MachinePart>();
        part->setEnabled(false);
        seat = &object("FarmerChild", &m);
        // With the tractor unrotated at (10, 0, 5) the anchor lies at (8.5, 0, 5.5), away from the
        // farmer's own start at (7, 0, 5). The difference lets a test tell which of the two he
        // returns to.
        seat->transform().setLocalPosition({-1.5f, 0, 0.5f});
        GameObject& smoke = object("smoke", &m);
        exhaust = &smoke.addComponent<tw::ParticleSystem>();
        exhaust->emissionEnabled = false;
        driver = &object("Driver", &m);
        driver->setActive(false);
        riding->DriverAnim = driver->addComponent<tw::Animator>();
        riding->DriverPerson = *driver;
        riding->Machine = m;
        riding->RidingPointObject = object("RidingPoint");

        farmer = &object("Farmer");
        farmer->transform().setPosition({7, 0, 5});
        riding->ThirdPerson = *farmer;
        riding->ThirdpersonCamera = object("FarmerCamera");
        riding->MachineCamera = object("TractorCamera");
        riding->MachineCamera->setActive(false);
        follow = &riding->MachineCamera->addComponent<VehicleFollowCamera>();
        follow->setEnabled(false);
        // The follow behaviour sits on the machine camera's own object, so two of the controller's
        // references lead to the same object. The camera can therefore be active while its
        // following is still off.
        riding->CameraTruckFollow = riding->MachineCamera;
        riding->CameraTrauck = object("TransitionCamera");
        riding->CameraTrauck->setActive(false);

        joystick = &object("Joystick");
        pedals = &object("Pedals");
        pedals->setActive(false);
        // The two lists are paired by index: the joystick is hidden where the pedals are shown.
        // They must be equally long, as the test with an extra entry demonstrates.
        riding->HideableObject = {*joystick};
        riding->ShowableObject = {*pedals};
        frames(1);
    }

    GameObject& object(const std::string& name, GameObject* parent = nullptr) { return engine.createObject(name, parent); }
    static bool on(const tw::Ref<tw::GameObject>& o) { return o->activeSelf(); }

public:
    /// What shows at a moment of a switch.
    struct Snapshot {
        // The timeline tables fill these ten flags by position, so a new or moved flag must be
        // changed in now() and in every table row as well. The compiler cannot notice two swapped
        // bools.
        bool farmer, farmerCamera, machineCamera, transition, follow, driver, behaviours, pedals, joystick, simulated;
    };
    struct Moment {
        double at;  // seconds after the press
        Snapshot shows;
    };

protected:
    /// Checks each moment of a switch in turn, the clock running on between them.
    void expectTimeline(std::initializer_list<Moment> moments);

    // The last flag is inverted: a body counts as simulated when it is not kinematic.
    Snapshot now() const {
        return {farmer->activeSelf(),       on(riding->ThirdpersonCamera), on(riding->MachineCamera), on(riding->CameraTrauck),
                follow->enabled(),          driver->activeSelf(),          part->enabled(),           pedals->activeSelf(),
                joystick->activeSelf(),     !body->isKinematic};
    }

    // Set in the initialiser list, so the scene exists before the constructor's body creates its
    // first object.
    tw::Scene& scene;
    RidingButtonHandling* riding = nullptr;
    tw::Rigidbody* body = nullptr;
    MachinePart* part = nullptr;
    GameObject* seat = nullptr;
    tw::ParticleSystem* exhaust = nullptr;
    GameObject* driver = nullptr;
    GameObject* farmer = nullptr;
    VehicleFollowCamera* follow = nullptr;
    GameObject* joystick = nullptr;
    GameObject* pedals = nullptr;
};

// Compares flag by flag, so that a failure names the flag and the time, and one mismatch does not
// hide the others.
void expectSnapshot(const RidingTest::Snapshot& got, const RidingTest::Snapshot& want, double at) {
    EXPECT_EQ(got.farmer, want.farmer) << "farmer at " << at;
    EXPECT_EQ(got.farmerCamera, want.farmerCamera) << "farmer camera at " << at;
    EXPECT_EQ(got.machineCamera, want.machineCamera) << "machine camera at " << at;
    EXPECT_EQ(got.transition, want.transition) << "transition camera at " << at;
    EXPECT_EQ(got.follow, want.follow) << "follow camera at " << at;
    EXPECT_EQ(got.driver, want.driver) << "driver at " << at;
    EXPECT_EQ(got.behaviours, want.behaviours) << "machine behaviours at " << at;
    EXPECT_EQ(got.pedals, want.pedals) << "riding-only objects at " << at;
    EXPECT_EQ(got.joystick, want.joystick) << "on-foot objects at " << at;
    EXPECT_EQ(got.simulated, want.simulated) << "simulated body at " << at;
}


// Moments must be listed in rising order, because each wait is the difference from the one before:
// 0.9 to 1.1 advances 0.2 s. It is defined outside the class since it needs the free function
// above.
void RidingTest::expectTimeline(std::initializer_list<Moment> moments) {
    double t = 0;
    for (const Moment& m : moments) {
        seconds(m.at - t);
        t = m.at;
        expectSnapshot(now(), m.shows, m.at);
    }
}

// The switch has three stages. At once the farmer gives way to the driver, the cameras change and
// the body becomes simulated; after 1 s the behaviours come on and pedals replace the joystick;
// after 2 s the transition camera goes and following starts. Samples 0.1 s either side of each
// delay pin it down.
TEST_F(RidingTest, MountTimeline) {
    riding->MachineEnabvlingComponent();
    EXPECT_TRUE(exhaust->emissionEnabled);
    EXPECT_FALSE(on(riding->RidingPointObject));
    EXPECT_FALSE(on(riding->Ridingbutton->gameObject()));
    EXPECT_TRUE(on(riding->UnRidingbutton->gameObject()));
    EXPECT_TRUE(riding->DriverAnim->GetBool("riding"));
    // farmer, its camera, machine camera, transition, follow, driver, behaviours, pedals, joystick, simulated
    expectTimeline({
        {0.0, {false, false, true, true, false, true, false, false, true, true}},
        {0.9, {false, false, true, true, false, true, false, false, true, true}},
        {1.1, {false, false, true, true, false, true, true, true, false, true}},
        {1.9, {false, false, true, true, false, true, true, true, false, true}},
        {2.1, {false, false, true, false, true, true, true, true, false, true}},
    });
    // The body and the collider and mesh of the machine are not its behaviours.
    EXPECT_TRUE(riding->Machine->getComponent<tw::BoxCollider>()->enabled());
    EXPECT_TRUE(riding->Machine->getComponent<tw::MeshRenderer>()->enabled());
}

// Not a mirror image of the mount: the behaviours, pedals and simulated body go off immediately,
// without the 1 s delay. The farmer and his camera return after 1 s, and the transition camera
// goes off after 2 s.
TEST_F(RidingTest, DismountTimeline) {
    riding->MachineEnabvlingComponent();
    // Three seconds let both delayed steps of the mount finish, so none of them falls into the
    // dismount's timeline.
    seconds(3);
    riding->MachineDisabvlingComponent();
    EXPECT_FALSE(exhaust->emissionEnabled);
    EXPECT_TRUE(on(riding->RidingPointObject));
    EXPECT_TRUE(on(riding->Ridingbutton->gameObject()));
    EXPECT_FALSE(on(riding->UnRidingbutton->gameObject()));
    EXPECT_FALSE(riding->DriverAnim->GetBool("riding"));
    expectTimeline({
        {0.0, {false, false, true, true, false, true, false, false, true, false}},
        {0.9, {false, false, true, true, false, true, false, false, true, false}},
        {1.1, {true, true, false, true, false, false, false, false, true, false}},
        {1.9, {true, true, false, true, false, false, false, false, true, false}},
        {2.1, {true, true, false, false, false, false, false, false, true, false}},
    });
}

// A dismount does not cancel the enabling that the mount has scheduled. The two sequences overlap,
// each keeping its own delay, and the test fixes the state this leads to.
TEST_F(RidingTest, DismountWithinTheFirstSecondIsFollowedByThePendingEnabling) {
    riding->MachineEnabvlingComponent();
    seconds(0.5);
    riding->MachineDisabvlingComponent();
    EXPECT_FALSE(part->enabled());
    EXPECT_TRUE(joystick->activeSelf());
    seconds(0.6);  // 1.1 s after the mount: the mount's enabling came after the dismount
    EXPECT_TRUE(part->enabled());
    EXPECT_TRUE(pedals->activeSelf());
    EXPECT_FALSE(joystick->activeSelf());
    // The late enabling turns on the behaviours and swaps the controls but leaves the body
    // kinematic, as the dismount set it.
    EXPECT_TRUE(body->isKinematic);
    // This makes 1.6 s after the mount and 1.1 s after the dismount, just past the latter's 1 s
    // return.
    seconds(0.5);  // and the dismount's return still follows
    EXPECT_TRUE(farmer->activeSelf());
    EXPECT_FALSE(on(riding->MachineCamera));
}

TEST_F(RidingTest, TheCharacterRidesOnTheSeatAnchorAndComesBackWhereItWas) {
    riding->MachineEnabvlingComponent();
    // Parenting the hidden farmer to the seat with a zero offset makes him travel with the
    // machine, so no position has to be stored for his return.
    EXPECT_EQ(farmer->parent(), seat);
    EXPECT_EQ(farmer->transform().localPosition(), glm::vec3(0.0f));
    seconds(3);
    // The machine has driven on and turned since the mount.
    GameObject& machine = *riding->Machine;
    machine.transform().setPosition({40, 0, -20});
    machine.transform().setEulerAngles({0, 90, 0});
    // The anchor's position is read after the tractor has moved and turned but before the
    // dismount, giving an independent value to compare with.
    const glm::vec3 anchor = seat->transform().position();
    riding->MachineDisabvlingComponent();
    // He is detached at once yet stays hidden for another second, so his position must survive the
    // change of parent.
    EXPECT_EQ(farmer->parent(), nullptr);
    seconds(1.1);
    ASSERT_TRUE(farmer->activeSelf());
    EXPECT_LT(glm::distance(farmer->transform().position(), anchor), 1e-4f);
    EXPECT_GT(glm::distance(anchor, glm::vec3(7, 0, 5)), 10.0f);  // not where it climbed on
}

// There are now two objects to show and one to hide. The first pair is handled completely, then
// the extra one is shown, and the lookup of its partner throws.
TEST_F(RidingTest, ShowableListLongerThanHideableStopsTheEnablingAtTheMissingPartner) {
    GameObject& extra = object("Extra");
    extra.setActive(false);
    riding->ShowableObject.emplace_back(extra);
    // Enabling is called directly so that the exception reaches the test; through the mount it
    // would come from the delayed call instead.
    EXPECT_THROW(riding->Enabling(), tw::SceneSetupError);  // logged by the delayed call's guard in a game
    EXPECT_TRUE(pedals->activeSelf());
    EXPECT_TRUE(extra.activeSelf());  // shown before its missing partner was looked up
}

// Unlike the mount tests, this fixture uses real physics: the buttons change because the
// character's capsule enters and leaves the boxes, not because a test sends events.
class RidingPointTest : public tw::testing::PhysicsTest {
protected:
    RidingPointTest() {
        GameObject& character = object("Farmer", {0, 1, 0});
        // A kinematic body is not pulled down by gravity, so the character stays at the height and
        // place where a test puts it.
        character.addComponent<tw::Rigidbody>().isKinematic = true;
        character.addComponent<tw::CapsuleCollider>();
        handler = &character.addComponent<DriverRidingHandler>();
        handler->Ridingbutton = object("Ride", {0, 0, 0}).addComponent<tw::Button>();
        handler->RidingbuttonThreasure = object("RideTreasure", {0, 0, 0}).addComponent<tw::Button>();
        handler->Ridingbutton->gameObject().setActive(false);
        handler->RidingbuttonThreasure->gameObject().setActive(false);
        // The boxes are 3 wide, so the tractor's point spans x from 8.5 to 11.5 and the other from
        // 9.5 to 12.5. They overlap between 9.5 and 11.5, leaving a strip on each side that
        // belongs to one point only.
        point("TractorPoint", DriverRidingHandler::machinePointTag, {10, 1, 0});
        point("ChestPoint", DriverRidingHandler::ridingPointTag, {11, 1, 0});
    }
    void point(const char* name, const char* tag, glm::vec3 at) {
        GameObject& p = object(name, at);
        p.setTag(tag);
        box(p, {3, 2, 3}, true);
    }
    // Setting the position alone reports no contact; the frames that follow give physics time to
    // notice what was entered or left.
    void walkTo(float x) {
        handler->transform().setPosition({x, 1, 0});
        frames(3);
    }
    bool ride() const { return handler->Ridingbutton->gameObject().activeSelf(); }
    bool rideTreasure() const { return handler->RidingbuttonThreasure->gameObject().activeSelf(); }

    DriverRidingHandler* handler = nullptr;
};

// The walk passes through one point, both, the other one and neither. Leaving the tractor's point
// must hide its own button and keep the other, so the two are tracked separately.
TEST_F(RidingPointTest, ButtonsFollowThePointsTheCharacterStandsIn) {
    frames(2);
    EXPECT_FALSE(ride());
    walkTo(8.6f);  // in the tractor's point only
    EXPECT_TRUE(ride());
    EXPECT_FALSE(rideTreasure());
    walkTo(10.5f);  // where the two points overlap
    EXPECT_TRUE(ride());
    EXPECT_TRUE(rideTreasure());
    walkTo(12.5f);  // in the other point only
    EXPECT_FALSE(ride());
    EXPECT_TRUE(rideTreasure());
    walkTo(20.0f);
    EXPECT_FALSE(ride());
    EXPECT_FALSE(rideTreasure());
}

}  // namespace
