/*
 * Looks the manager up on each call and keeps no pointer.
 */
#include "game/gameflow/level/gameplay_sound.hpp"

#include "game/settings/sound_manager.hpp"

void playGameplaySound(int id) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound(id);
}
