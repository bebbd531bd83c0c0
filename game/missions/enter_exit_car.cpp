/*
 * Moves a character between walking and driving. Act stores the character and starts a routine
 * that calls GetIn and holds the lock, while update watches for an exit request and calls GetOut.
 * opened and temp together gate both directions, and isPlayerIn decides who has control. awake has
 * to run first, because it finds the controller, camera and dashboard that the other methods use.
 */
#include "game/missions/enter_exit_car.hpp"

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/loop/engine.hpp"
#include "engine/physics/collider.hpp"
#include "kits/carcontroller/car_camera.hpp"
#include "kits/carcontroller/car_dashboard.hpp"
#include "kits/carcontroller/car_settings.hpp"

void EnterExitCar::describe(tw::TypeBuilder<EnterExitCar>& t) {
    t.field("player", &EnterExitCar::player)
        .field("getOutPosition", &EnterExitCar::getOutPosition)
        .field("isPlayerIn", &EnterExitCar::isPlayerIn)
        .op("GetIn", &EnterExitCar::GetIn)
        .op("GetOut", &EnterExitCar::GetOut)
        .op("RequestGetOut", &EnterExitCar::RequestGetOut);
}

void EnterExitCar::awake() {
    engine().log().info("in awake GetOutFlag" + flagText(GetOutFlag));
    carController = gameObject().getComponent<CarController>();
    // The dashboard is optional, as later uses test for it. GetIn and GetOut use the camera
    // untested, so a CarCamera has to be found here.
    if (CarCamera* camera = engine().findObjectOfType<CarCamera>()) carCamera = camera->gameObject();
    if (CarDashboard* board = engine().findObjectOfType<CarDashboard>()) dashboard = board->gameObject();
    if (!getOutPosition) {
        tw::GameObject& point = engine().createObject(getOutPositionName, &gameObject());
        point.transform().setLocalPosition(getOutOffset);
        // The identity rotation makes the point face the way the vehicle does, which GetOut relies
        // on for the character's heading.
        point.transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        getOutPosition = point;
    }
}

void EnterExitCar::start() {
    engine().log().info("in start GetOutFlag" + flagText(GetOutFlag));
    if (dashboard) startRoutine(hideDashboardAtEndOfFrame());
}

// Waiting leaves the dashboard active for the rest of the frame. It is looked up again afterwards,
// since it may have gone meanwhile.
tw::Routine EnterExitCar::hideDashboardAtEndOfFrame() {
    co_await tw::wait::endOfFrame();
    if (tw::GameObject* board = dashboard.get()) board->setActive(false);
}

void EnterExitCar::Act(tw::GameObject& character) {
    player = character;
    startRoutine(act());
}

tw::Routine EnterExitCar::act() {
    engine().log().info("temp" + flagText(temp));
    temp = false;
    engine().log().info("open" + flagText(opened));
    // A request while the character is inside ends here, so GetIn doesn't run twice.
    if (opened) co_return;
    GetIn();
    temp = true;
    opened = true;
    co_await tw::wait::seconds(waitTime);
    temp = false;
}

void EnterExitCar::GetIn() {
    isPlayerIn = true;
    tw::GameObject& camera = *carCamera;
    camera.setActive(true);
    CarController& car = *carController;
    if (auto* kitCamera = camera.getComponent<CarCamera>()) {
        kitCamera->cameraSwitchCount = 10;
        kitCamera->ChangeCamera();
        kitCamera->SetTarget(car);
    }
    tw::GameObject& character = *player;
    // Parenting comes first, because the local position and rotation set next are relative to the
    // vehicle.
    character.setParent(&gameObject(), false);
    character.transform().setLocalPosition(glm::vec3(0.0f));
    character.transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    character.setActive(false);
    car.canControl = true;
    if (tw::GameObject* board = dashboard.get()) {
        board->setActive(true);
        if (auto* display = board->getComponent<CarDashboard>()) display->SetVehicle(car);
    }
    // An engine left running from an earlier ride is not started again.
    if (!car.engineRunning) gameObject().sendMessage("StartEngine");
}

void EnterExitCar::update() {
    if (GetOutFlag && CarSettings::of(engine()).controllerType == CarSettings::ControllerType::Mobile && opened && !temp &&
        exitRequested_) {
        engine().log().info("out");
        GetOut();
        // Set after an exit, this stays true until the next Act clears it.
        temp = true;
        opened = false;
    }
    // Rewritten every frame from isPlayerIn, so a canControl value set elsewhere lasts only until
    // the next update.
    carController->canControl = isPlayerIn;
}

void EnterExitCar::GetOut() {
    isPlayerIn = false;
    // Uses up the request, so it can't trigger another exit after the next entry.
    exitRequested_ = false;
    tw::GameObject& character = *player;
    // Detached before it is placed, so the character no longer moves with the vehicle.
    character.setParent(nullptr, true);
    const tw::Transform& point = getOutPosition->transform();
    character.transform().setPosition(point.position());
    // Upright, with the get-out point's heading.
    const glm::vec3 ahead = point.forward();
    // Only the horizontal part of the direction counts: ahead = (1, 0, 0) gives atan2(1, 0), a
    // turn of 90 degrees, and the pitch of a tilted vehicle is dropped.
    character.transform().setRotation(glm::angleAxis(std::atan2(ahead.x, ahead.z), glm::vec3(0.0f, 1.0f, 0.0f)));
    carCamera->setActive(false);
    character.setActive(true);
    CarController& car = *carController;
    car.canControl = false;
    if (!CarSettings::of(engine()).keepEnginesAlive) car.engineRunning = false;
    if (tw::GameObject* board = dashboard.get()) board->setActive(false);
}

void EnterExitCar::onCollisionEnter(const tw::Collision& contact) {
    if (contact.gameObject != nullptr && contact.gameObject->compareTag("Cube")) engine().log().info("Enter");
}
