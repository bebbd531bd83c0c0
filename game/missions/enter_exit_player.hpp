#pragma once
// On the walking character: looks `maxRayDistance` ahead along its heading (from its origin,
// or `rayHeight` above it for a third-person character) for a vehicle of the car-controller
// kit. `showGui` tells whether one is in sight. With `GetinFlag` on and the kit's Mobile
// controller type, the vehicle's EnterExitCar is asked to take `rootOfPlayer` in (the root of
// the character's hierarchy unless set). It hides the kit's vehicle camera when it starts, and
// shows its own camera (`TPSCamera`) while enabled.
#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

class EnterExitPlayer : public tw::Component {
    TW_COMPONENT(EnterExitPlayer, tw::Component)
public:
    enum class PlayerType { FirstPerson, ThirdPerson };

    PlayerType playerType = PlayerType::ThirdPerson;
    /// Switch of the automatic entry request.
    bool GetinFlag = true;
    tw::Ref<tw::GameObject> rootOfPlayer;
    float maxRayDistance = 2.0f;
    float rayHeight = 1.0f;
    /// The character's own camera; optional.
    tw::Ref<tw::GameObject> TPSCamera;
    /// True while the ray meets a kit vehicle.
    bool showGui = false;

    static void describe(tw::TypeBuilder<EnterExitPlayer>& t);

protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
};
