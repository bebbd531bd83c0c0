#include "engine/audio/sdl_audio_output.hpp"

#include <SDL.h>

namespace tw {

namespace {
void fill(void* userdata, Uint8* stream, int len) {
    // The device was opened for floats; `len` is in bytes.
    static_cast<AudioMixer*>(userdata)->mix(reinterpret_cast<float*>(stream), static_cast<std::size_t>(len) / sizeof(float));
}
}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    auto mixer = std::make_unique<AudioMixer>(44100, 2);
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = fill;
    want.userdata = mixer.get();
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
        if (error) *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device opens paused: its thread does not read the mixer before it is unpaused.
    mixer->setFormat(have.freq, have.channels);
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(device, std::move(mixer)));
}

SdlAudioOutput::~SdlAudioOutput() {
    SDL_CloseAudioDevice(device_);  // waits for the device thread: the mixer is unused from here on
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace tw
