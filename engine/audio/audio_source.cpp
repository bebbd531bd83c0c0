/*
 * Turns play and stop requests on a scene object into voices of the audio output. A request loads
 * its clip from the library, starts a voice and is then recorded by the audio system. The output
 * is never asked what is sounding: playing_ holds each voice with its expected end on the
 * real-time clock, and isPlaying() and update() judge by that.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/audio_system.hpp"
#include "engine/loop/engine.hpp"

namespace tw {

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop);
}

float AudioSource::heardVolume() const {
    if (mute || std::isnan(volume)) return 0.0f;
    return std::clamp(volume, 0.0f, 1.0f);
}

// The volume is recorded as passed in, with mute beside it, so a muted source still shows its own
// setting.
void AudioSource::record(AudioSystem& sys, const char* action, const std::string& clipName, float vol, bool looping) const {
    SoundRequest r;
    r.action = action;
    r.clip = clipName;
    r.volume = vol;
    r.loop = looping;
    r.mute = mute;
    r.source = gameObject().path();
    sys.record(std::move(r));
}

void AudioSource::refuse(const char* what) {
    engine().log().warning(std::string("Can not ") + what + " a disabled audio source: " + gameObject().path());
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) return refuse("play");
    if (clip.empty()) return;
    AudioSystem& sys = audio(engine());
    // Loading comes before any change of state, so when it throws, the sound already playing
    // carries on untouched.
    auto data = sys.library().load(clip);
    if (voice_ == 0) voice_ = sys.newVoice();
    const double now = engine().time().realTime();
    // The voice is reused, so its earlier entry must go; a looping one ends at infinity and would
    // keep isPlaying() true after a short clip finished.
    std::erase_if(playing_, [&](const Playing& p) { return p.voice == voice_; });
    // The length is read here because `data` is moved into the output below.
    playing_.push_back(Playing{voice_, loop ? std::numeric_limits<double>::infinity() : now + data->length()});
    sentVolume_ = heardVolume();
    sys.output().play(voice_, std::move(data), sentVolume_, loop);
    record(sys, "play", clip, volume, loop);
}

void AudioSource::playOneShot(const std::string& clipName, float volumeScale) {
    if (!isActiveAndEnabled()) return refuse("play");
    if (clipName.empty()) return;
    AudioSystem& sys = audio(engine());
    auto data = sys.library().load(clipName);
    // A fresh voice lets one-shots overlap. update() sends volume changes to voice_ alone, so a
    // one-shot keeps the volume it started with.
    const VoiceId voice = sys.newVoice();
    playing_.push_back(Playing{voice, engine().time().realTime() + data->length()});
    const float scale = std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f);
    // A scale above 1 can lift a quiet source, up to full volume: 0.5 × 1.5 plays at 0.75, while
    // 0.8 × 2 is held at 1.
    sys.output().play(voice, std::move(data), std::min(heardVolume() * scale, 1.0f), false);
    record(sys, "playOneShot", clipName, volume * scale, false);
}

void AudioSource::stop() {
    AudioSystem& sys = audio(engine());
    for (const Playing& p : playing_) sys.output().stop(p.voice);
    playing_.clear();
    record(sys, "stop", "", volume, loop);
}

bool AudioSource::isPlaying() const {
    const double now = engine().time().realTime();
    return std::any_of(playing_.begin(), playing_.end(), [&](const Playing& p) { return now < p.endsAt; });
}

void AudioSource::onEnable() {
    if (playOnAwake && !clip.empty()) play();
}

void AudioSource::onDisable() { silence(); }

// Leaves no record, unlike stop(), and looks the service up directly because audio() would create
// a missing one.
void AudioSource::silence() {
    // At shutdown the audio system may already be gone; then nothing is sounding either.
    if (AudioSystem* sys = engine().service<AudioSystem>())
        for (const Playing& p : playing_) sys->output().stop(p.voice);
    playing_.clear();
}

void AudioSource::update() {
    const double now = engine().time().realTime();
    // Looping entries end at infinity, so they stay until stopped or replaced.
    std::erase_if(playing_, [&](const Playing& p) { return now >= p.endsAt; });
    // Volume and mute are plain fields: changes reach the output here, once per frame.
    if (voice_ != 0 && heardVolume() != sentVolume_) {
        sentVolume_ = heardVolume();
        if (AudioSystem* sys = engine().service<AudioSystem>()) sys->output().setVolume(voice_, sentVolume_);
    }
}

}  // namespace tw
