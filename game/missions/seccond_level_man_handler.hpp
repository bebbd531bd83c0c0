#pragma once
// Sowing by hand: inside a sowing field (a trigger tagged "field") the walking farmer
// `MainPlayer` gives way to the sowing figure `BeejWalaPlayer` at the same place and heading,
// and every physics step in which the joystick is pushed (its "Horizontal" or "Vertical" axis
// not 0) adds 0.05 to the bar; leaving the field brings the farmer back where the sowing figure
// stands. Starting it sets the time scale to 1.
//
// It hears the field through the colliders of its own object, so it sits on the object that
// walks in the field (the sowing figure carries one too, so that it stays in the field).
#include "engine/core/ref.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "game/gameflow/level/sliderfilling.hpp"

class SeccondLevelManHandler : public tw::Component {
    TW_COMPONENT(SeccondLevelManHandler, tw::Component)
public:
    tw::Ref<tw::GameObject> MainPlayer;
    tw::Ref<tw::GameObject> BeejWalaPlayer;
    tw::Ref<Sliderfilling> sliderValue;

    static constexpr float perStep = 0.05f;
    static constexpr const char* fieldTag = "field";

    static void describe(tw::TypeBuilder<SeccondLevelManHandler>& t) {
        t.field("MainPlayer", &SeccondLevelManHandler::MainPlayer)
            .field("BeejWalaPlayer", &SeccondLevelManHandler::BeejWalaPlayer)
            .field("sliderValue", &SeccondLevelManHandler::sliderValue);
    }

protected:
    void start() override;
    void onTriggerEnter(tw::Collider& other) override;
    void onTriggerStay(tw::Collider& other) override;
    void onTriggerExit(tw::Collider& other) override;

private:
    /// Shows `to` where `from` stands and hides `from`.
    static void swap(tw::GameObject& from, tw::GameObject& to);
};
