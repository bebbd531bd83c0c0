#include "engine/audio/audio_clip.hpp"

#include <cstring>
#include <system_error>

#include <SDL.h>

#include "engine/core/errors.hpp"

namespace tw {

std::shared_ptr<AudioClip> loadWavFile(const std::filesystem::path& file, std::string name) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(file, ec);
    if (ec) throw SceneSetupError("sound \"" + name + "\": cannot read " + file.string());
    if (bytes > kMaxAudioFileBytes) throw SceneSetupError("sound \"" + name + "\": the file is larger than 64 MiB");

    SDL_AudioSpec wav{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(file.string().c_str(), &wav, &data, &length) == nullptr)
        throw SceneSetupError("sound \"" + name + "\": " + SDL_GetError());
    // Convert to floats at the file's own rate and channel count.
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, wav.channels, wav.freq);
    if (built < 0) {
        SDL_FreeWAV(data);
        throw SceneSetupError("sound \"" + name + "\": " + SDL_GetError());
    }
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
    if (length > 0) std::memcpy(buffer.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (built > 0 && SDL_ConvertAudio(&cvt) < 0) throw SceneSetupError("sound \"" + name + "\": " + SDL_GetError());
    const std::size_t converted = built > 0 ? static_cast<std::size_t>(cvt.len_cvt) : length;

    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = wav.freq;
    clip->channels = wav.channels;
    clip->samples.resize(converted / sizeof(float));
    std::memcpy(clip->samples.data(), buffer.data(), clip->samples.size() * sizeof(float));
    return clip;
}

}  // namespace tw
