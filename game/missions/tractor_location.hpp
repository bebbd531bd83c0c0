#pragma once
// The start zone of the field work (a trigger with a BoxCollider). When the vehicle tagged
// "Player" arrives, the machine stops pushing ("race" 0), the work camera `cam` shows and the
// map `Map` hides; the chosen vehicle (the child of `_Limos` at the index saved under "Auto")
// is put at `Location`'s position and rotation with its body held in place across the ground
// (X and Z frozen) for one second ("freedom"); the zone's collider goes off, so it fires once;
// and the second child of the zone's parent shows.
#include "engine/core/ref.hpp"
#include "engine/physics/collider.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

class TRACTOR_LOCATION : public tw::Component {
    TW_COMPONENT(TRACTOR_LOCATION, tw::Component)
public:
    /// Not used.
    tw::Ref<tw::GameObject> Control;
    tw::Ref<tw::GameObject> Brake;
    tw::Ref<tw::GameObject> steering;
    tw::Ref<tw::GameObject> Hud;
    /// The map hidden when the zone fires.
    tw::Ref<tw::GameObject> Map;
    /// The work position.
    tw::Ref<tw::GameObject> Location;
    /// The group whose children are the selectable vehicles.
    tw::Ref<tw::GameObject> _Limos;
    /// Not used.
    tw::Ref<tw::GameObject> toolbtn;
    /// Set when the zone has fired.
    bool isCheck = false;
    /// The camera of the work phase.
    tw::Ref<tw::GameObject> cam;

    static void describe(tw::TypeBuilder<TRACTOR_LOCATION>& t);

protected:
    void onTriggerEnter(tw::Collider& other) override;

private:
    tw::Routine freedom(tw::Ref<tw::GameObject> vehicle);

    tw::Ref<tw::GameObject> Car;
};
