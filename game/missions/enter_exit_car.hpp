#pragma once
// A walk-up vehicle of the car-controller kit. The walking character's EnterExitPlayer asks it
// to take the character in (Act): the character is parked inside the vehicle and hidden, the
// kit's vehicle camera (third-person mode) follows the vehicle, the dashboard shows it, the
// engine starts and the player drives. The exit puts the character at the get-out point (by
// default a child "Get Out Position" three units to the vehicle's left), upright with the
// vehicle's heading; the camera and dashboard go, and the engine stops unless the kit keeps
// engines alive.
//
// The exit is the player's request (RequestGetOut, the get-out button), taken in the first
// frame after the one-second entry lock; both directions happen only with the kit's Mobile
// controller type and while the class-wide switch GetOutFlag is on.
//
// Cycle: outside (`opened` false) -> inside and locked (`temp` true, `waitTime` seconds) ->
// inside -> outside (`temp` true until the next entry request clears it).
#include <string>

#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "kits/carcontroller/car_controller.hpp"

class EnterExitCar : public tw::Component {
    TW_COMPONENT(EnterExitCar, tw::Component)
public:
    /// The character that entered.
    tw::Ref<tw::GameObject> player;
    /// Where the character is put when leaving; made at creation when not set.
    tw::Ref<tw::GameObject> getOutPosition;
    bool isPlayerIn = false;
    /// Class-wide switch of the exit.
    static inline bool GetOutFlag = true;

    /// The name and place of the get-out point made when none is set.
    static constexpr const char* getOutPositionName = "Get Out Position";
    static constexpr glm::vec3 getOutOffset{-3.0f, 0.0f, 0.0f};

    /// The entry request of `character`: takes it in unless it is already inside, then holds the
    /// exit back for `waitTime` seconds.
    void Act(tw::GameObject& character);
    /// Takes `player` in.
    void GetIn();
    /// Puts `player` out at the get-out point.
    void GetOut();
    /// The player asks to get out: done in the first frame after the entry lock.
    void RequestGetOut() { exitRequested_ = opened; }

    /// True from entering until the exit.
    bool isOpened() const { return opened; }
    /// True during the entry lock and after an exit.
    bool isLocked() const { return temp; }

    static void describe(tw::TypeBuilder<EnterExitCar>& t);

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onCollisionEnter(const tw::Collision& contact) override;

private:
    tw::Routine act();
    tw::Routine hideDashboardAtEndOfFrame();
    static std::string flagText(bool flag) { return flag ? "True" : "False"; }

    tw::Ref<CarController> carController;
    tw::Ref<tw::GameObject> carCamera;
    tw::Ref<tw::GameObject> dashboard;
    bool opened = false;
    float waitTime = 1.0f;
    bool temp = false;
    bool exitRequested_ = false;
};
