#include "game/settings/buttonclicksound.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/scene/game_object.hpp"

void Buttonclicksound::ClickSound() {
    tw::AudioSource& source = tw::require(gameObject().getComponent<tw::AudioSource>(), "AudioSource on " + gameObject().path());
    // The interface-sound switch disables these sources; a click then makes no sound.
    if (source.isActiveAndEnabled()) source.play();
}
