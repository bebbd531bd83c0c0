#pragma once
// Shows or hides the truck and its trolleys by the level number saved under "LevelNo" (read
// when it is created): level 6 hitches `TrollyLevel7` to the truck, level 7 `TrollyLevel8`; the
// truck is hidden on levels 0, 2 and 5 and shown otherwise, and on levels 6 and 7 the joint
// marker `ParticaljooinntPoint` hides. Nothing in the game writes "LevelNo", so the truck
// normally stays hidden with no trolley attached.
#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

class TruckDisabling : public tw::Component {
    TW_COMPONENT(TruckDisabling, tw::Component)
public:
    tw::Ref<tw::GameObject> TrukOffable;
    tw::Ref<tw::GameObject> TrollyLevel7;
    tw::Ref<tw::GameObject> TrollyLevel8;
    tw::Ref<tw::GameObject> ParticaljooinntPoint;

    static void describe(tw::TypeBuilder<TruckDisabling>& t) {
        t.field("TrukOffable", &TruckDisabling::TrukOffable)
            .field("TrollyLevel7", &TruckDisabling::TrollyLevel7)
            .field("TrollyLevel8", &TruckDisabling::TrollyLevel8)
            .field("ParticaljooinntPoint", &TruckDisabling::ParticaljooinntPoint);
    }

protected:
    void awake() override;
    void start() override;

private:
    int levelno = 0;
};
