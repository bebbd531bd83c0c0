#pragma once
// Finish trigger of a level: the entry of an object tagged "Player" starts the level-complete
// sequence (with its 450 coins) and hides the HUD's on-screen controls, unless the level's
// outcome already stands (an earlier entry, a fail): then it does nothing. A finish view the
// designer sets (a camera rig over the finish) is shown with the sequence.
#include "engine/core/ref.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

class Gameplayhud;

class completelevel : public tw::Component {
    TW_COMPONENT(completelevel, tw::Component)
public:
    /// Shown when the level is completed here; may stay unset.
    tw::Ref<tw::GameObject> finishView;

    static void describe(tw::TypeBuilder<completelevel>& t) { t.field("finishView", &completelevel::finishView); }

protected:
    void onTriggerEnter(tw::Collider& other) override;

private:
    tw::Ref<Gameplayhud> gp;
};
