#pragma once
// Where sounds go: the front end chooses an output (a sound device, or silence) and gives it to
// the engine's audio system. Each audio source plays on voices of its own; a voice plays one
// clip at a time and a new clip on the same voice replaces the old one.
#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.hpp"

namespace tw {

using VoiceId = std::uint64_t;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    /// A short name for logs and the state dump ("silent", "sdl").
    virtual const char* name() const = 0;
    /// Starts `clip` on `voice` at `volume` (0..1), from its start, looping if asked.
    virtual void play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop) = 0;
    virtual void stop(VoiceId voice) = 0;
    /// Changes the volume of what `voice` plays.
    virtual void setVolume(VoiceId voice, float volume) = 0;
    /// The listener's volume (0..1), applied over every voice.
    virtual void setMasterVolume(float volume) = 0;
};

/// The output of headless runs and tests: plays nothing and touches no device.
class SilentAudioOutput final : public AudioOutput {
public:
    const char* name() const override { return "silent"; }
    void play(VoiceId, std::shared_ptr<const AudioClip>, float, bool) override {}
    void stop(VoiceId) override {}
    void setVolume(VoiceId, float) override {}
    void setMasterVolume(float) override {}
};

}  // namespace tw
