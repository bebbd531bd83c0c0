#pragma once
// One checkpoint of a level's chain. Only one checkpoint of a chain is active at a time: when
// it first becomes active it aims the scene's guiding pointer (the lookAtPointer arrow) at
// itself; when the vehicle's "PlayerC" collider enters it, it plays the checkpoint sound,
// moves the counter of its chain (the checkPoints above it) on by one, shows the next
// checkpoint (if any), re-aims the pointer at it and hides itself. Reaching the last
// checkpoint completes nothing by itself. Other tags are only logged.
#include "engine/core/ref.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "game/missions/look_at_target.hpp"

class CheckPointController : public tw::Component {
    TW_COMPONENT(CheckPointController, tw::Component)
public:
    bool haveNextCheckPoint = false;
    /// The next checkpoint, hidden until this one is reached.
    tw::Ref<tw::GameObject> NextCheckPoint;
    /// The guiding pointer, found in the scene at start.
    tw::Ref<lookAtPointer> targett;

    static void describe(tw::TypeBuilder<CheckPointController>& t);

protected:
    void start() override;
    void onTriggerEnter(tw::Collider& other) override;
};
