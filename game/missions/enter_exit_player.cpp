/*
 * Casts a ray from the character along its heading on each update and follows the collider it
 * meets up to a CarController. With GetinFlag on and the Mobile controller type, the character's
 * root is passed to the vehicle's EnterExitCar components, so start has to settle that root first.
 * The character's own camera goes on and off with the component.
 */
#include "game/missions/enter_exit_player.hpp"

#include "engine/loop/engine.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/raycast.hpp"
#include "game/missions/enter_exit_car.hpp"
#include "kits/carcontroller/car_camera.hpp"
#include "kits/carcontroller/car_settings.hpp"

void EnterExitPlayer::describe(tw::TypeBuilder<EnterExitPlayer>& t) {
    t.field("playerType", &EnterExitPlayer::playerType, {{"FirstPerson", 0}, {"ThirdPerson", 1}})
        .field("GetinFlag", &EnterExitPlayer::GetinFlag)
        .field("rootOfPlayer", &EnterExitPlayer::rootOfPlayer)
        .field("maxRayDistance", &EnterExitPlayer::maxRayDistance)
        .field("rayHeight", &EnterExitPlayer::rayHeight)
        .field("TPSCamera", &EnterExitPlayer::TPSCamera)
        .field("showGui", &EnterExitPlayer::showGui);
}

void EnterExitPlayer::start() {
    // A root set in the scene is kept. Otherwise the climb ends at the topmost ancestor, which is
    // the object itself when it has no parent.
    if (!rootOfPlayer) {
        tw::GameObject* root = &gameObject();
        while (root->parent() != nullptr) root = root->parent();
        rootOfPlayer = *root;
    }
    if (CarCamera* camera = engine().findObjectOfType<CarCamera>()) camera->gameObject().setActive(false);
}

void EnterExitPlayer::onEnable() {
    if (tw::GameObject* camera = TPSCamera.get()) camera->setActive(true);
}

void EnterExitPlayer::onDisable() {
    if (tw::GameObject* camera = TPSCamera.get()) camera->setActive(false);
}

void EnterExitPlayer::update() {
    const tw::Transform& t = transform();
    glm::vec3 origin = t.position();
    // With the default rayHeight of 1, a third-person character standing at y = 0 casts from y =
    // 1.
    if (playerType == PlayerType::ThirdPerson) origin.y += rayHeight;
    const std::optional<tw::RaycastHit> hit = tw::raycast(engine(), origin, t.forward(), maxRayDistance);
    if (!hit) {
        showGui = false;
        return;
    }
    // The collider may sit on a part below the vehicle's main object, so the controller is sought
    // through the parents. A hit without a collider counts as no vehicle.
    CarController* vehicle = hit->collider != nullptr ? hit->collider->gameObject().getComponentInParent<CarController>() : nullptr;
    if (vehicle != nullptr) showGui = true;
    if (!GetinFlag) return;
    // This path leaves GetinFlag on, so Act is called again on every update while the ray still
    // meets the vehicle.
    if (vehicle != nullptr && CarSettings::of(engine()).controllerType == CarSettings::ControllerType::Mobile) {
        // The message "Act" with the character, to every EnterExitCar of the vehicle's object.
        for (EnterExitCar* car : vehicle->gameObject().getComponents<EnterExitCar>()) car->Act(*rootOfPlayer);
        engine().log().info("herhehr");
        return;
    }
    showGui = false;
}
