#pragma once
// A sound player on a scene object. `clip` names the clip (see AudioLibrary). Playing starts
// the clip from its start, replacing what the source was playing; one-shots play over it.
// Sounds run on real time: the time scale does not slow them. A source plays only while it is
// enabled on an active object (a request otherwise is refused with a warning), and disabling
// or destroying it stops its sounds. Every play and stop is recorded (AudioSystem::requests).
#include <string>
#include <vector>

#include "engine/audio/audio_output.hpp"
#include "engine/scene/component.hpp"

namespace tw {

class AudioSystem;

class AudioSource : public Component {
    TW_COMPONENT(AudioSource, Component)
public:
    /// Name or resource path of the clip; empty for none.
    std::string clip;
    /// 0..1.
    float volume = 1.0f;
    bool loop = false;
    /// A muted source plays (and counts as playing) without being heard.
    bool mute = false;
    /// Starts `clip` whenever the source is enabled on an active object.
    bool playOnAwake = true;

    /// Plays `clip` from its start. Nothing happens without a clip. Throws SceneSetupError when
    /// the clip cannot be loaded.
    void play();
    /// Plays `clipName` once at `volume` × `volumeScale`, over what the source plays.
    void playOneShot(const std::string& clipName, float volumeScale = 1.0f);
    /// Stops the clip and the one-shots.
    void stop();
    /// True while the clip or a one-shot is sounding (looping clips until stopped).
    bool isPlaying() const;

    static void describe(TypeBuilder<AudioSource>& t);

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    struct Playing {
        VoiceId voice;
        double endsAt;  // real time; infinite when looping
    };
    float heardVolume() const;
    void silence();
    void refuse(const char* what);
    void record(AudioSystem& sys, const char* action, const std::string& clipName, float vol, bool looping) const;

    VoiceId voice_ = 0;  // the clip's voice; one-shots get voices of their own
    std::vector<Playing> playing_;
    float sentVolume_ = 1.0f;
};

}  // namespace tw
