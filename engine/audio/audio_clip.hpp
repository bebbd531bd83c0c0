#pragma once
// A sound asset: samples as 32-bit floats (-1..1), interleaved by channel, at the file's rate.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tw {

struct AudioClip {
    std::string name;
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;

    /// Samples per channel.
    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    /// Length in seconds.
    double length() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
};

/// The largest sound file accepted, in bytes.
inline constexpr std::uintmax_t kMaxAudioFileBytes = std::uintmax_t{64} << 20;

/// Reads the WAV file `file` (PCM of 8, 16, 24 or 32 bits, floats of 32 or 64 bits, A-law or
/// mu-law; plain or WAVE_FORMAT_EXTENSIBLE) as a clip called `name`. Throws SceneSetupError
/// saying why when it cannot be read or holds another encoding.
std::shared_ptr<AudioClip> loadWavFile(const std::filesystem::path& file, std::string name);

}  // namespace tw
