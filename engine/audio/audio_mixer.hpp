#pragma once
// Mixes the voices of a sound output into blocks of interleaved float samples at the device's
// rate and channel count (clips are resampled linearly). The main thread starts and stops
// voices while the device's thread asks for blocks: every call is safe from either thread.
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>

#include "engine/audio/audio_output.hpp"

namespace tw {

class AudioMixer {
public:
    AudioMixer(int outputRate, int outputChannels);

    /// Changes the output's rate and channel count (for a device that granted another format).
    void setFormat(int outputRate, int outputChannels);

    void play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    void stop(VoiceId voice);
    void setVolume(VoiceId voice, float volume);
    void setMasterVolume(float volume);

    /// Fills `out` with `samples` floats (whole frames of interleaved channels, clipped to
    /// -1..1) and advances the voices; a voice that is not looping ends after its clip's last
    /// sample.
    void mix(float* out, std::size_t samples);
    /// Voices still sounding.
    std::size_t voiceCount() const;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float volume = 1;
        bool loop = false;
        double position = 0;  // in clip frames
    };

    mutable std::mutex mutex_;
    int rate_, channels_;
    std::map<VoiceId, Voice> voices_;
    float master_ = 1;
};

}  // namespace tw
