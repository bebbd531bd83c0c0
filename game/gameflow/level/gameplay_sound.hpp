#pragma once
// Sound effects of the gameplay scene, through the sound manager (effect numbers in
// game/settings/sound_manager.hpp). A scene opened without the start-up scene's sound manager
// (a level loaded directly in a test or a script) plays nothing rather than stopping the step.

/// Plays effect `id` through the sound manager when there is one.
void playGameplaySound(int id);
