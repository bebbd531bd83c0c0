#pragma once
// At start: hides `TrukOffable`, shows the first group (`objects_to_destroy`) and hides the
// second (`Showable`); 4 s of game time later it swaps them.
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

class DestroyObjects : public tw::Component {
    TW_COMPONENT(DestroyObjects, tw::Component)
public:
    std::vector<tw::Ref<tw::GameObject>> objects_to_destroy;
    std::vector<tw::Ref<tw::GameObject>> Showable;
    tw::Ref<tw::GameObject> TrukOffable;

    static void describe(tw::TypeBuilder<DestroyObjects>& t) {
        t.field("objects_to_destroy", &DestroyObjects::objects_to_destroy)
            .field("Showable", &DestroyObjects::Showable)
            .field("TrukOffable", &DestroyObjects::TrukOffable);
    }

protected:
    void start() override;

private:
    tw::Routine swapLater();
    /// Shows or hides the first group, and the second group the other way.
    void showFirstGroup(bool first);
};
