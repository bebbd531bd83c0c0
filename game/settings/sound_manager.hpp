#pragma once
// The game's one sound-effect service. Callers ask for an effect by number and the manager
// plays its clip on its one audio source, so effects never overlap: the latest request replaces
// the clip still playing. Effect numbers:
//
//    0 button click   1 level complete   2 level failed   3 stop the source (no clip)
//    4 robot convert (half volume)   5 happy feelings   6 great   7 what are you doing
//    8 blast   9 fishing cast   10 fishing reel   11 ship horn   12 checkpoint   13 hull hit
//
// Any other number does nothing, and nothing plays (not even the stop) while the key "Sound"
// holds 1. Background music is not played from here: it comes from sources placed in scenes.
// The manager's object carries the tag "Sound", by which some screens find it.
#include <span>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/routine/routine.hpp"
#include "game/gameflow/base/singleton.hpp"

class SoundManager : public Singleton<SoundManager> {
    TW_COMPONENT(SoundManager, Singleton<SoundManager>)
public:
    // Clips by name (content/audio), set by the scene designer.
    std::string levelSuccessSound;
    std::string levelFailSound;
    std::string RobotConvert;
    std::string HappyFeelings;
    std::string WhatAreUDoing;
    std::string great;
    std::string Blast;
    std::string buttonClickSound;
    std::string ThrowPole;
    std::string Reeling;
    std::string ShipHorn;
    std::string CheckPoint;
    /// The ship's hull striking an obstacle.
    std::string HullHit;
    /// Assignable music clips that no code plays.
    std::string menuMusic;
    std::string gamePlayMusic;
    /// The source every effect plays on.
    tw::Ref<tw::AudioSource> SoundAudioSource;

    /// One playable effect: its number, the clip field it plays and its volume.
    struct Effect {
        int id;
        std::string SoundManager::*clip;
        float volume;
    };
    /// The playable effects (every number but 3, which stops the source).
    static std::span<const Effect> effects();

    /// Plays the effect `pSoundID` (see the table at the top of this file).
    void PlaySound(int pSoundID);
    /// Writes 1 to "MusicStatus" and flushes the preferences (nothing acts on the key).
    void StopMusic();
    /// Writes 1 to "SoundStatus" and flushes the preferences (nothing acts on the key).
    void StopSound();
    /// Writes 0 to "SoundStatus" and flushes the preferences.
    void StartSound();

    static void describe(tw::TypeBuilder<SoundManager>& t);

protected:
    /// Flushes the preferences store.
    void start() override;

private:
    /// After `delay` seconds of game time (0: the next frame), plays `clip` on the first audio
    /// source of `source`'s object with the loop flag and volume given.
    tw::Routine delayedPlay(tw::Ref<tw::AudioSource> source, std::string clip, double delay, bool looped, float volume);
};

/// The button click (effect 0) through the sound manager, which must exist: every menu and
/// vehicle-selection handler starts with it.
void PlayButtonClick();
