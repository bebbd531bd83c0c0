// Walk-up vehicles of the car-controller kit: the character looking at one is taken in, drives,
// asks to get out and is put at the get-out point three units to the vehicle's left, upright
// with its heading; with the keyboard controller type nothing happens.
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/missions/enter_exit_car.hpp"
#include "game/missions/enter_exit_player.hpp"
#include "kits/carcontroller/car_camera.hpp"
#include "kits/carcontroller/car_dashboard.hpp"
#include "kits/carcontroller/car_settings.hpp"
#include "tests/support/physics_fixture.hpp"

namespace {

using tw::GameObject;

class WalkUpTest : public tw::testing::PhysicsTest {
protected:
    WalkUpTest() {
        GameObject& cameraObject = object("CarCamera", {0, 5, -10});
        camera = &cameraObject.addComponent<CarCamera>();
        board = &object("Dashboard", {0, 0, 0}).addComponent<CarDashboard>();

        // A pickup on dry ground (its float level is the ground), turned to face +x.
        GameObject& pickup = object("Pickup", {0, 0.5f, 0});
        pickup.transform().setEulerAngles({0, 90, 0});
        box(pickup, {2, 1, 4});
        pickup.addComponent<tw::Rigidbody>().useGravity = false;
        car = &pickup.addComponent<CarController>();
        car->waterLevel = 0.5f;
        car->runEngineAtAwake = false;
        entry = &pickup.addComponent<EnterExitCar>();

        GameObject& walker = object("Farmer", {0, 0, -4});  // south of the pickup, facing north (+z) at it
        walker.addComponent<tw::Rigidbody>().isKinematic = true;
        walker.addComponent<tw::CapsuleCollider>().center = {0, 1, 0};
        character = &walker.addComponent<EnterExitPlayer>();
        character->rayHeight = 0.5f;
        character->maxRayDistance = 4.0f;
        walker.transform().setEulerAngles({0, 180, 0});  // looking away at first
        frames(1);
    }
    /// The character turns to look at the pickup.
    void lookAtThePickup() { character->transform().setEulerAngles({0, 0, 0}); }
    void tearDownFlag() { EnterExitCar::GetOutFlag = true; }
    ~WalkUpTest() override { tearDownFlag(); }

    CarCamera* camera = nullptr;
    CarDashboard* board = nullptr;
    CarController* car = nullptr;
    EnterExitCar* entry = nullptr;
    EnterExitPlayer* character = nullptr;
};

TEST_F(WalkUpTest, AVehicleWithoutAGetOutPointGetsOneThreeUnitsToItsLeft) {
    GameObject* point = entry->gameObject().findChild(EnterExitCar::getOutPositionName);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(entry->getOutPosition.get(), point);
    EXPECT_EQ(point->transform().localPosition(), glm::vec3(-3, 0, 0));
    // The pickup faces +x, so its left is +z.
    const glm::vec3 left = entry->transform().position() - entry->transform().right() * 3.0f;
    EXPECT_LT(glm::distance(point->transform().position(), left), 1e-4f);
    EXPECT_FALSE(camera->gameObject().activeSelf());  // the character's start hides the kit camera
    EXPECT_FALSE(board->gameObject().activeSelf());   // and the vehicle's start the dashboard
    EXPECT_FALSE(car->canControl);
}

TEST_F(WalkUpTest, LookingAtTheVehicleTakesTheCharacterInAndTheGetOutRequestPutsItOut) {
    frames(5);
    EXPECT_FALSE(entry->isPlayerIn);
    lookAtThePickup();
    frames(1);
    GameObject& walker = character->gameObject();
    EXPECT_FALSE(walker.activeSelf());
    EXPECT_EQ(walker.parent(), &entry->gameObject());
    EXPECT_TRUE(entry->isPlayerIn);
    EXPECT_TRUE(car->canControl);
    EXPECT_TRUE(car->engineRunning);
    EXPECT_TRUE(camera->gameObject().activeSelf());
    EXPECT_EQ(camera->cameraMode, CarCamera::CameraMode::TPS);
    EXPECT_EQ(camera->playerCar.get(), car);
    EXPECT_TRUE(board->gameObject().activeSelf());
    EXPECT_EQ(board->vehicle.get(), car);

    // Asked within the one-second entry lock, the exit waits for its end.
    seconds(0.5);
    entry->RequestGetOut();
    seconds(0.4);
    EXPECT_TRUE(entry->isPlayerIn);
    seconds(0.2);
    EXPECT_FALSE(entry->isPlayerIn);
    EXPECT_TRUE(walker.activeSelf());
    EXPECT_EQ(walker.parent(), nullptr);
    const tw::Transform& point = entry->getOutPosition->transform();
    EXPECT_LT(glm::distance(walker.transform().position(), point.position()), 1e-4f);
    EXPECT_LT(glm::distance(walker.transform().forward(), entry->transform().forward()), 1e-4f);
    EXPECT_NEAR(walker.transform().up().y, 1.0f, 1e-5f);
    EXPECT_FALSE(car->canControl);
    EXPECT_FALSE(car->engineRunning);
    EXPECT_FALSE(camera->gameObject().activeSelf());
    EXPECT_FALSE(board->gameObject().activeSelf());
    // Standing beside it, heading the way it heads, the character no longer looks at it.
    seconds(1);
    EXPECT_FALSE(entry->isPlayerIn);
}

TEST_F(WalkUpTest, WithoutARequestTheDriverStaysIn) {
    lookAtThePickup();
    seconds(5);
    EXPECT_TRUE(entry->isPlayerIn);
    EXPECT_TRUE(car->canControl);
}

TEST_F(WalkUpTest, KeptAliveTheEngineRunsOnAfterTheExit) {
    CarSettings::of(engine).keepEnginesAlive = true;
    lookAtThePickup();
    seconds(1.5);
    entry->RequestGetOut();
    frames(1);
    EXPECT_FALSE(entry->isPlayerIn);
    EXPECT_TRUE(car->engineRunning);
}

TEST_F(WalkUpTest, NeitherEntryNorExitHappenOffTheMobileControllerType) {
    lookAtThePickup();
    for (const auto type : {CarSettings::ControllerType::Keyboard, CarSettings::ControllerType::Custom}) {
        CarSettings::of(engine).controllerType = type;
        seconds(2);
        EXPECT_FALSE(entry->isPlayerIn);
        EXPECT_TRUE(character->gameObject().activeSelf());
        EXPECT_FALSE(character->showGui);  // in sight, but not offered
    }
    // Inside, switched to the keyboard: the get-out request is not taken either.
    CarSettings::of(engine).controllerType = CarSettings::ControllerType::Mobile;
    seconds(2);
    ASSERT_TRUE(entry->isPlayerIn);
    CarSettings::of(engine).controllerType = CarSettings::ControllerType::Keyboard;
    entry->RequestGetOut();
    seconds(1);
    EXPECT_TRUE(entry->isPlayerIn);
}

TEST_F(WalkUpTest, TheClassWideSwitchHoldsTheExitOfEveryVehicle) {
    EnterExitCar::GetOutFlag = false;
    lookAtThePickup();
    seconds(1.5);
    entry->RequestGetOut();
    seconds(1);
    EXPECT_TRUE(entry->isPlayerIn);
}

TEST_F(WalkUpTest, WithTheEntrySwitchOffTheVehicleIsOnlySeen) {
    character->GetinFlag = false;
    lookAtThePickup();
    seconds(1);
    EXPECT_TRUE(character->showGui);
    EXPECT_FALSE(entry->isPlayerIn);
}

}  // namespace
