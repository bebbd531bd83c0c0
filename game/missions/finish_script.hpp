#pragma once
// A finish marker: when a collider tagged "Player" enters its trigger, its own object is hidden.
#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

class finishScript : public tw::Component {
    TW_COMPONENT(finishScript, tw::Component)
public:
    /// A position reference the designer may set; nothing reads it.
    tw::Ref<tw::GameObject> winCar;

    static void describe(tw::TypeBuilder<finishScript>& t) { t.field("winCar", &finishScript::winCar); }

protected:
    void onTriggerEnter(tw::Collider& other) override;
};
