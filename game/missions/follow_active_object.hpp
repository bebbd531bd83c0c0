#pragma once
// Keeps its object at a fixed offset from the first shown object of a list. The gameplay scene
// holds one ship per vehicle and shows only the chosen one; the guiding arrow rides above
// whichever that is, so the player always sees it ahead of the bow.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

class FollowActiveObject : public tw::Component {
    TW_COMPONENT(FollowActiveObject, tw::Component)
public:
    /// The objects to follow, in order of preference; the first one shown is followed.
    std::vector<tw::Ref<tw::GameObject>> candidates;
    /// Where this object stands relative to the followed one, in world axes.
    glm::vec3 offset{0.0f, 4.0f, 0.0f};

    /// Runs before the objects that face a target, so they turn from this frame's position.
    static void describe(tw::TypeBuilder<FollowActiveObject>& t) {
        t.field("candidates", &FollowActiveObject::candidates);
        t.field("offset", &FollowActiveObject::offset);
        t.order(-10);
    }

protected:
    /// Moves to the followed object's position plus `offset`; stays put while none is shown.
    void update() override;
};
