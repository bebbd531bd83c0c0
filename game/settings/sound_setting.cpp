/*
 * Connects the dialog's controls to the preferences and to the audio sources they govern. Both the
 * start and the button end in applyInterfaceSounds, which keeps the sources and the picture in
 * agreement. The slider affects one source only and leaves the interface sounds alone.
 */
#include "game/settings/sound_setting.hpp"

#include "engine/loop/engine.hpp"
#include "engine/ui/image.hpp"
#include "game/settings/sound_keys.hpp"
#include "game/util/log_text.hpp"

namespace {
constexpr const char* kVolume = SoundKeys::volumevaluefromslider;
constexpr const char* kInterfaceSounds = SoundKeys::SoundOnOff;
}  // namespace

void SoundSetting::start() {
    // The time scale belongs to the engine, so this affects the whole game and not just the
    // dialog.
    engine().time().setTimeScale(1.0);
    tw::Preferences& prefs = engine().prefs();
    engine().log().info("Slider playerpref" + logText(prefs.getFloat(kVolume, 0.0f)));
    // With nothing stored the source starts at half volume, while the entry above logs 0 because
    // that read has its own default.
    audiosources->volume = prefs.getFloat(kVolume, 0.5f);
    engine().log().info("Slider vslue" + logText(audiosources->volume));
    applyInterfaceSounds(prefs.getInt(kInterfaceSounds, 0) != 0);
}

void SoundSetting::SliderValue() {
    tw::Preferences& prefs = engine().prefs();
    prefs.setFloat(kVolume, volumeslider->normalizedValue());
    engine().log().info(logText(prefs.getFloat(kVolume, 1.0f)));
    // The key was written just above, so the default of 1 does not come into play.
    audiosources->volume = prefs.getFloat(kVolume, 1.0f);
}

void SoundSetting::SoundOnOff() {
    tw::Preferences& prefs = engine().prefs();
    const int current = prefs.getInt(kInterfaceSounds, 0);
    engine().log().info("clic" + logText(current));
    // Any non-zero value counts as on: 1 becomes 0, and 0 or a missing key becomes 1.
    const int next = current != 0 ? 0 : 1;
    prefs.setInt(kInterfaceSounds, next);
    // Applied after storing, so the new choice is already in the preferences if the canvas lookup
    // stops the call.
    applyInterfaceSounds(next != 0);
    engine().log().info("clic" + logText(next));
}

void SoundSetting::ShowDialogue() { SettingDialouge->setActive(true); }

void SoundSetting::applyInterfaceSounds(bool on) {
    // Looked up by name on each call, so renaming that object in the scene breaks both the start
    // and the button.
    tw::GameObject& canvas = tw::require(engine().find("Canvas"), "object named Canvas");
    for (tw::AudioSource* source : canvas.getComponents<tw::AudioSource>()) source->setEnabled(on);
    tw::require(soundbtn->gameObject().getComponent<tw::Image>(), "Image on " + soundbtn->gameObject().path()).sprite = on ? soundon : soundoff;
}

void SoundSetting::describe(tw::TypeBuilder<SoundSetting>& t) {
    t.field("SettingDialouge", &SoundSetting::SettingDialouge)
        .field("volumeslider", &SoundSetting::volumeslider)
        .field("soundbtn", &SoundSetting::soundbtn)
        .field("soundon", &SoundSetting::soundon)
        .field("soundoff", &SoundSetting::soundoff)
        .field("audiosources", &SoundSetting::audiosources)
        .op("SliderValue", &SoundSetting::SliderValue)
        .op("SoundOnOff", &SoundSetting::SoundOnOff)
        .op("ShowDialogue", &SoundSetting::ShowDialogue);
}
