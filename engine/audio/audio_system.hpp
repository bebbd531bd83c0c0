#pragma once
// The engine's sound: the clip library, the output the front end chose (silence until one is
// given), the listener's volume over every sound, and the record of every sound request, which
// the state dump shows as its "sounds" section.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_library.hpp"
#include "engine/audio/audio_output.hpp"

namespace tw {

class Engine;

/// One request made of the sound system, as recorded.
struct SoundRequest {
    std::string action;  // "play", "playOneShot", "stop", "listenerVolume"
    std::string clip;    // the clip's name or path; empty for stop and listenerVolume
    float volume = 1;    // the source's volume (times the one-shot scale); the listener's for listenerVolume
    bool loop = false;
    bool mute = false;
    std::string source;  // path of the source's object; empty for listenerVolume
    std::int64_t frame = 0;
    double time = 0;      // game clock
    double realTime = 0;  // real (headless: virtual) clock
};

class AudioSystem {
public:
    /// The newest requests kept; older ones are dropped first.
    static constexpr std::size_t kMaxRequests = 1000;

    AudioSystem(Engine& engine, std::filesystem::path audioRoot);

    AudioLibrary& library() { return library_; }
    AudioOutput& output() { return *output_; }
    /// Hands sound to `output` (the front end's choice); null restores silence. The listener
    /// volume carries over.
    void setOutput(std::unique_ptr<AudioOutput> output);

    float listenerVolume() const { return listenerVolume_; }
    /// Sets the volume over every sound (clamped to 0..1; NaN is ignored) and records it.
    void setListenerVolume(float volume);

    /// Engine use: a fresh voice for an audio source.
    VoiceId newVoice() { return ++lastVoice_; }
    /// Engine use: records `r` with the current frame and clocks.
    void record(SoundRequest r);
    const std::deque<SoundRequest>& requests() const { return requests_; }
    /// The "sounds" section of the state dump: every kept request, oldest first.
    nlohmann::json dump() const;

private:
    Engine& engine_;
    AudioLibrary library_;
    std::unique_ptr<AudioOutput> output_;
    float listenerVolume_ = 1;
    VoiceId lastVoice_ = 0;
    std::deque<SoundRequest> requests_;
};

/// The engine's audio system, made on first use with the silent output and the clips of
/// content/audio; it adds the "sounds" section to the state dump.
AudioSystem& audio(Engine& engine);

/// The listener's volume of the current engine, for game code.
class AudioListener {
public:
    static float volume();
    static void setVolume(float volume);
};

}  // namespace tw
