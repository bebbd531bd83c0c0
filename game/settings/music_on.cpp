/*
 * Entering and leaving apply the same tag test, then activate or deactivate the whole object that
 * holds the source, not the source alone.
 */
#include "game/settings/music_on.hpp"

#include "engine/physics/collider.hpp"
#include "engine/scene/game_object.hpp"

namespace {
bool isPlayer(const tw::Collider& other) { return other.gameObject().compareTag("PlayerC"); }
}  // namespace

void MusicOn::onTriggerEnter(tw::Collider& other) {
    if (isPlayer(other)) music->gameObject().setActive(true);
}

void MusicOn::onTriggerExit(tw::Collider& other) {
    if (isPlayer(other)) music->gameObject().setActive(false);
}
