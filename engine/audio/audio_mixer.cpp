/*
 * Sums the playing voices into one block of output. Control calls and mix() take the same mutex,
 * so a block sees each voice either before or after a change. Each voice keeps a fractional
 * position in clip frames, which mix() advances by the ratio of the clip's rate to the output's,
 * so clips of differing rates share a block.
 */
#include "engine/audio/audio_mixer.hpp"

#include <algorithm>
#include <cmath>

namespace tw {

namespace {
// NaN needs its own test because std::clamp would hand it back unchanged.
float level(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

/// The clip's sample of channel `c` at frame `f` (`c` beyond the clip's channels reuses them;
/// a mono output averages them).
float sampleAt(const AudioClip& clip, std::size_t f, int c, int outChannels) {
    const auto ch = static_cast<std::size_t>(clip.channels);
    const float* frame = clip.samples.data() + f * ch;
    if (ch == 1) return frame[0];
    if (outChannels == 1) {
        float sum = 0;
        for (std::size_t k = 0; k < ch; ++k) sum += frame[k];
        return sum / static_cast<float>(ch);
    }
    // A stereo clip on four outputs gives channels 0, 1, 0, 1.
    return frame[static_cast<std::size_t>(c) % ch];
}
}  // namespace

AudioMixer::AudioMixer(int outputRate, int outputChannels) : rate_(std::max(outputRate, 1)), channels_(std::max(outputChannels, 1)) {}

void AudioMixer::setFormat(int outputRate, int outputChannels) {
    std::lock_guard lock(mutex_);
    rate_ = std::max(outputRate, 1);
    channels_ = std::max(outputChannels, 1);
}

void AudioMixer::play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    std::lock_guard lock(mutex_);
    // An unplayable clip still silences what the voice had. mix() relies on this check: a stored
    // voice has at least one frame, so position 0 is valid.
    if (!clip || clip->frames() == 0 || clip->sampleRate <= 0) {
        voices_.erase(voice);
        return;
    }
    voices_[voice] = Voice{std::move(clip), level(volume), loop, 0.0};
}

void AudioMixer::stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    voices_.erase(voice);
}

void AudioMixer::setVolume(VoiceId voice, float volume) {
    std::lock_guard lock(mutex_);
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = level(volume);
}

void AudioMixer::setMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = level(volume);
}

std::size_t AudioMixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void AudioMixer::mix(float* out, std::size_t samples) {
    std::fill(out, out + samples, 0.0f);
    std::lock_guard lock(mutex_);
    const auto channels = static_cast<std::size_t>(channels_);
    // Samples beyond the last whole frame stay at zero.
    const std::size_t frames = samples / channels;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        const AudioClip& clip = *v.clip;
        const auto length = static_cast<double>(clip.frames());
        // A 22050 Hz clip on a 44100 Hz output steps by 0.5, so every second output frame is
        // interpolated.
        const double step = static_cast<double>(clip.sampleRate) / rate_;
        const float gain = v.volume * master_;
        bool ended = false;
        for (std::size_t f = 0; f < frames && !ended; ++f) {
            const auto i0 = static_cast<std::size_t>(v.position);
            const double frac = v.position - static_cast<double>(i0);
            std::size_t i1 = i0 + 1;
            // The last frame blends into the first when looping; otherwise it blends with itself,
            // which keeps the read inside the clip.
            if (i1 >= clip.frames()) i1 = v.loop ? 0 : i0;
            for (std::size_t c = 0; c < channels; ++c) {
                const float a = sampleAt(clip, i0, static_cast<int>(c), channels_);
                const float b = sampleAt(clip, i1, static_cast<int>(c), channels_);
                out[f * channels + c] += gain * static_cast<float>(a + (b - a) * frac);
            }
            v.position += step;
            if (v.position >= length) {
                // The overshoot is kept so the loop stays in time: with 100 frames, 100.5 becomes
                // 0.5.
                if (v.loop) v.position = std::fmod(v.position, length);
                else ended = true;
            }
        }
        it = ended ? voices_.erase(it) : std::next(it);
    }
    // Limiting waits until every voice is added, since clipping partial sums would change the
    // result.
    for (std::size_t i = 0; i < frames * channels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace tw
