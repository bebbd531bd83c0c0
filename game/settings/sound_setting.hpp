#pragma once
// The sound settings dialog: a volume slider for one audio source (the screen's music) and an
// on/off button for the interface sounds, which are the audio sources on the object named
// "Canvas". The slider volume is kept under "volumevaluefromslider" and the interface switch
// under "SoundOnOff" (1 = on; a fresh install starts with them off); both are applied whenever
// a SoundSetting starts. Without an object named "Canvas" the start and the switch stop there.
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"

class SoundSetting : public tw::Component {
    TW_COMPONENT(SoundSetting, tw::Component)
public:
    tw::Ref<tw::GameObject> SettingDialouge;
    tw::Ref<tw::Slider> volumeslider;
    /// The interface-sound button; the picture of the Image on its object shows the state.
    tw::Ref<tw::Button> soundbtn;
    /// Pictures (resource paths) of the button while interface sounds are on and off.
    std::string soundon;
    std::string soundoff;
    /// The source whose volume the slider sets.
    tw::Ref<tw::AudioSource> audiosources;

    /// Stores the slider's normalised value (0..1) and applies it to `audiosources`.
    void SliderValue();
    /// Flips the interface sounds: stores the new state, enables or disables every audio source
    /// on "Canvas" and shows the matching picture.
    void SoundOnOff();
    /// Shows the settings dialog.
    void ShowDialogue();

    static void describe(tw::TypeBuilder<SoundSetting>& t);

protected:
    /// Time scale 1; applies the stored volume (0.5 when none) and interface-sound state.
    void start() override;

private:
    /// Enables or disables every audio source on "Canvas" and sets the button's picture.
    void applyInterfaceSounds(bool on);
};
