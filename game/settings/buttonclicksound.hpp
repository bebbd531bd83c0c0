#pragma once
// An interface click: plays the audio source on its own object (which holds the click clip).
// Bound to buttons. A source switched off by the interface-sound setting stays silent.
#include "engine/scene/component.hpp"

class Buttonclicksound : public tw::Component {
    TW_COMPONENT(Buttonclicksound, tw::Component)
public:
    /// Plays the first audio source on this object when that source is enabled.
    void ClickSound();

    static void describe(tw::TypeBuilder<Buttonclicksound>& t) { t.op("ClickSound", &Buttonclicksound::ClickSound); }
};
