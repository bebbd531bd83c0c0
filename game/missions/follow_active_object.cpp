/*
 * Places its object at the first active candidate's position plus offset on each update, passing
 * over null entries.
 */
#include "game/missions/follow_active_object.hpp"

void FollowActiveObject::update() {
    for (const tw::Ref<tw::GameObject>& candidate : candidates) {
        const tw::GameObject* followed = candidate.get();
        // An object under a hidden ancestor is skipped too, even if it is switched on itself.
        if (followed == nullptr || !followed->activeInHierarchy()) continue;
        transform().setPosition(followed->transform().position() + offset);
        return;
    }
}
