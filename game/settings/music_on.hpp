#pragma once
// A music zone: while the player's vehicle (a collider tagged "PlayerC") is inside this
// object's trigger, the object of `music` is shown, so its music plays when its source starts
// on being shown; leaving the trigger hides it again.
#include "engine/audio/audio_source.hpp"

class MusicOn : public tw::Component {
    TW_COMPONENT(MusicOn, tw::Component)
public:
    tw::Ref<tw::AudioSource> music;

    static void describe(tw::TypeBuilder<MusicOn>& t) { t.field("music", &MusicOn::music); }

protected:
    void onTriggerEnter(tw::Collider& other) override;
    void onTriggerExit(tw::Collider& other) override;
};
