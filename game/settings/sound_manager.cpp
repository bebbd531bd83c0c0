/*
 * Turns an effect number into a clip through a table of numbers, clip fields and volumes, and
 * plays it on one shared audio source. PlaySound checks the mute first, handles the stop number
 * next, and otherwise starts a routine that sets up the source after its wait. The music and sound
 * status operations only write a flag to the preferences and flush it.
 */
#include "game/settings/sound_manager.hpp"

#include <array>

#include "game/gameflow/base/constant.hpp"
#include "game/settings/sound_keys.hpp"

namespace {
constexpr int kStopSource = 3;

// Each row holds a pointer to member, so the table is constant while the clip name is still read
// from the instance at each request. The array size is part of the type: a fourteenth row needs
// the 13 raised too.
const std::array<SoundManager::Effect, 13> kEffects{{
    {0, &SoundManager::buttonClickSound, 1.0f},
    {1, &SoundManager::levelSuccessSound, 1.0f},
    {2, &SoundManager::levelFailSound, 1.0f},
    {4, &SoundManager::RobotConvert, 0.5f},
    {5, &SoundManager::HappyFeelings, 1.0f},
    {6, &SoundManager::great, 1.0f},
    {7, &SoundManager::WhatAreUDoing, 1.0f},
    {8, &SoundManager::Blast, 1.0f},
    {9, &SoundManager::ThrowPole, 1.0f},
    {10, &SoundManager::Reeling, 1.0f},
    {11, &SoundManager::ShipHorn, 1.0f},
    {12, &SoundManager::CheckPoint, 1.0f},
    {13, &SoundManager::HullHit, 1.0f},
}};

/// The first audio source on `source`'s object: the one the effects are set on.
tw::AudioSource& sourceOnObject(const tw::Ref<tw::AudioSource>& source) {
    return tw::require(source->gameObject().getComponent<tw::AudioSource>(), "AudioSource on the sound source's object");
}

// Being outside the class, this has no engine() of its own and goes through the current engine.
void writeAndFlush(const char* key, int value) {
    tw::Preferences& prefs = tw::Engine::current().prefs();
    prefs.setInt(key, value);
    prefs.save();
}
}  // namespace

std::span<const SoundManager::Effect> SoundManager::effects() { return kEffects; }

void SoundManager::PlaySound(int pSoundID) {
    if (Constant::GetSoundStatus()) return;
    if (pSoundID == kStopSource) {
        // The stop acts at once while an effect waits for the next frame, so this ends what is
        // playing now, not an effect requested earlier in the same frame.
        sourceOnObject(SoundAudioSource).stop();
        return;
    }
    // Number 4 matches the fourth row and plays RobotConvert at 0.5; a number without a row leaves
    // the loop with nothing started.
    for (const Effect& e : kEffects) {
        if (e.id != pSoundID) continue;
        startRoutine(delayedPlay(SoundAudioSource, this->*e.clip, 0.0, false, e.volume));
        return;
    }
}

// The parameters are taken by value because the routine outlives the call that starts it;
// references could dangle across the wait.
tw::Routine SoundManager::delayedPlay(tw::Ref<tw::AudioSource> source, std::string clip, double delay, bool looped, float volume) {
    co_await tw::wait::seconds(delay);
    tw::AudioSource& player = sourceOnObject(source);
    // Loop flag and volume are set on every play because the source is shared: after an effect at
    // 0.5 the next one must get its 1.0 back.
    player.clip = clip;
    player.loop = looped;
    player.volume = volume;
    player.play();
}

void SoundManager::StopMusic() { writeAndFlush(SoundKeys::MusicStatus, 1); }

void SoundManager::StopSound() { writeAndFlush(SoundKeys::SoundStatus, 1); }

void SoundManager::StartSound() { writeAndFlush(SoundKeys::SoundStatus, 0); }

void SoundManager::start() { engine().prefs().save(); }

void SoundManager::describe(tw::TypeBuilder<SoundManager>& t) {
    t.field("levelSuccessSound", &SoundManager::levelSuccessSound)
        .field("levelFailSound", &SoundManager::levelFailSound)
        .field("RobotConvert", &SoundManager::RobotConvert)
        .field("HappyFeelings", &SoundManager::HappyFeelings)
        .field("WhatAreUDoing", &SoundManager::WhatAreUDoing)
        .field("great", &SoundManager::great)
        .field("Blast", &SoundManager::Blast)
        .field("buttonClickSound", &SoundManager::buttonClickSound)
        .field("ThrowPole", &SoundManager::ThrowPole)
        .field("Reeling", &SoundManager::Reeling)
        .field("ShipHorn", &SoundManager::ShipHorn)
        .field("CheckPoint", &SoundManager::CheckPoint)
        .field("HullHit", &SoundManager::HullHit)
        .field("menuMusic", &SoundManager::menuMusic)
        .field("gamePlayMusic", &SoundManager::gamePlayMusic)
        .field("SoundAudioSource", &SoundManager::SoundAudioSource)
        .op("PlaySound", &SoundManager::PlaySound)
        .op("StopMusic", &SoundManager::StopMusic)
        .op("StopSound", &SoundManager::StopSound)
        .op("StartSound", &SoundManager::StartSound);
}

// Goes through PlaySound, so the mute silences clicks too.
void PlayButtonClick() { tw::require(SoundManager::Instance(), "SoundManager instance").PlaySound(0); }
