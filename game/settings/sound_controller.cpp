/*
 * Keeps the stored flag, the listener volume and the visible child in step for the master switch.
 * The flag is inverted, so a missing key reads as 0 and sound starts on.
 */
#include "game/settings/sound_controller.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/loop/engine.hpp"
#include "game/settings/sound_keys.hpp"

namespace {
// Non-zero means off, although the key's text reads like a volume.
constexpr const char* kMasterOff = SoundKeys::vol;
}  // namespace

void SoundController::start() {
    if (engine().prefs().getInt(kMasterOff, 0) != 0) {
        tw::AudioListener::setVolume(0.0f);
        gameObject().child(1).setActive(true);
    } else {
        tw::AudioListener::setVolume(1.0f);
        gameObject().child(0).setActive(true);
    }
}

void SoundController::OnButton() {
    engine().prefs().setInt(kMasterOff, 0);
    tw::AudioListener::setVolume(1.0f);
    gameObject().child(0).setActive(true);
    gameObject().child(1).setActive(false);
}

void SoundController::OffButton() {
    engine().prefs().setInt(kMasterOff, 1);
    tw::AudioListener::setVolume(0.0f);
    gameObject().child(0).setActive(false);
    gameObject().child(1).setActive(true);
}
