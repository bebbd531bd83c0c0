#pragma once
// The barrier pole: when the ship's underside (a collider tagged "Underside") enters the trigger,
// the animation of `pole` cross-fades to its clip "PoleUp" and the pole swings up.
#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

class polemove : public tw::Component {
    TW_COMPONENT(polemove, tw::Component)
public:
    /// The object carrying the pole's Animator, with a state "PoleUp".
    tw::Ref<tw::GameObject> pole;

    static void describe(tw::TypeBuilder<polemove>& t) { t.field("pole", &polemove::pole); }

protected:
    void onTriggerEnter(tw::Collider& other) override;
};
