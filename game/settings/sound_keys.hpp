#pragma once
// The preferences keys of the sound settings, by the names under which they are stored. Never
// change a text: they are the saved data of every install. (The mute switch the sound manager
// reads, "Sound", is a game-flow key: GameFlowKeys::Sound.)
struct SoundKeys {
    /// int, default 0: 1 = the master sound switch is off (listener volume 0).
    static constexpr const char* vol = "vol";
    /// int: written 1 when the music is stopped (nothing acts on it).
    static constexpr const char* MusicStatus = "MusicStatus";
    /// int: 1 = sound stopped, 0 = started (nothing acts on it).
    static constexpr const char* SoundStatus = "SoundStatus";
    /// float: the volume slider's value.
    static constexpr const char* volumevaluefromslider = "volumevaluefromslider";
    /// int, default 0: 1 = interface sounds on.
    static constexpr const char* SoundOnOff = "SoundOnOff";
};
