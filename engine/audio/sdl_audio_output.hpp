#pragma once
// Sound on the machine's audio device through SDL2. Only a front end with a real player in
// front of it opens one; headless runs and tests use SilentAudioOutput.
#include <memory>
#include <string>

#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_output.hpp"

namespace tw {

class SdlAudioOutput final : public AudioOutput {
public:
    /// Opens the default audio device (44.1 kHz stereo floats, or what the device offers).
    /// Null, with the reason in `error`, when there is no device.
    static std::unique_ptr<SdlAudioOutput> open(std::string* error = nullptr);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    const char* name() const override { return "sdl"; }
    void play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop) override {
        mixer_->play(voice, std::move(clip), volume, loop);
    }
    void stop(VoiceId voice) override { mixer_->stop(voice); }
    void setVolume(VoiceId voice, float volume) override { mixer_->setVolume(voice, volume); }
    void setMasterVolume(float volume) override { mixer_->setMasterVolume(volume); }

private:
    SdlAudioOutput(std::uint32_t device, std::unique_ptr<AudioMixer> mixer) : device_(device), mixer_(std::move(mixer)) {}

    std::uint32_t device_;
    std::unique_ptr<AudioMixer> mixer_;  // the device thread reads it until the device is closed
};

}  // namespace tw
