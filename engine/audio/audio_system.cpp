/*
 * Holds what the audio sources share: the clip library, the current output and a bounded history
 * of requests. audio() creates the system on first use and registers it as an engine service, so
 * later calls find the same one. Sources send their sounds to the output and report them through
 * record(), whose entries dump() turns into JSON.
 */
#include "engine/audio/audio_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/debug/state_dump.hpp"
#include "engine/loop/engine.hpp"
#include "engine/scenefile/content_dir.hpp"

namespace tw {

AudioSystem::AudioSystem(Engine& engine, std::filesystem::path audioRoot)
    : engine_(engine), library_(std::move(audioRoot)), output_(std::make_unique<SilentAudioOutput>()) {}

void AudioSystem::setOutput(std::unique_ptr<AudioOutput> output) {
    // output_ is never left null, which lets output() dereference it unchecked.
    output_ = output ? std::move(output) : std::make_unique<SilentAudioOutput>();
    // A new output knows nothing of the listener's volume, so it is sent at once.
    output_->setMasterVolume(listenerVolume_);
}

void AudioSystem::setListenerVolume(float volume) {
    if (std::isnan(volume)) return;
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    output_->setMasterVolume(listenerVolume_);
    SoundRequest r;
    r.action = "listenerVolume";
    r.volume = listenerVolume_;
    record(std::move(r));
}

// Frame and clocks are stamped here, overwriting whatever the caller set.
void AudioSystem::record(SoundRequest r) {
    r.frame = engine_.time().frameCount();
    r.time = engine_.time().time();
    r.realTime = engine_.time().realTime();
    requests_.push_back(std::move(r));
    while (requests_.size() > kMaxRequests) requests_.pop_front();
}

nlohmann::json AudioSystem::dump() const {
    nlohmann::json out = nlohmann::json::array();
    for (const SoundRequest& r : requests_) {
        nlohmann::json j{{"action", r.action}, {"volume", r.volume}, {"frame", r.frame}, {"time", r.time}, {"realTime", r.realTime}};
        // Fields without meaning for an action are left out: a stop has a source but no clip, and
        // a listener change has neither.
        if (r.action != "listenerVolume") {
            j["source"] = r.source;
            if (r.action != "stop") {
                j["clip"] = r.clip;
                j["loop"] = r.loop;
                j["mute"] = r.mute;
            }
        }
        out.push_back(std::move(j));
    }
    return out;
}

AudioSystem& audio(Engine& engine) {
    if (AudioSystem* a = engine.service<AudioSystem>()) return *a;
    auto a = std::make_shared<AudioSystem>(engine, findContentDir().value_or(std::filesystem::path("content")) / "audio");
    engine.provide<AudioSystem>(a);
    // The dump section holds a weak pointer so it does not keep the audio system alive; once that
    // is gone, the section is an empty array.
    stateDump(engine).addSection("sounds", [weak = std::weak_ptr<AudioSystem>(a)] {
        const auto sys = weak.lock();
        return sys ? sys->dump() : nlohmann::json::array();
    });
    return *a;
}

float AudioListener::volume() { return audio(Engine::current()).listenerVolume(); }

void AudioListener::setVolume(float volume) { audio(Engine::current()).setListenerVolume(volume); }

}  // namespace tw
