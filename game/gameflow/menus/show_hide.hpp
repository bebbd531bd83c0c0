#pragma once
// Shows and hides its own object: what the buttons that open and close a panel bind to (the
// quit confirmation, the not-enough-coins panel).
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

class ShowHide : public tw::Component {
    TW_COMPONENT(ShowHide, tw::Component)
public:
    void Show() { gameObject().setActive(true); }
    void Hide() { gameObject().setActive(false); }

    static void describe(tw::TypeBuilder<ShowHide>& t) { t.op("Show", &ShowHide::Show).op("Hide", &ShowHide::Hide); }
};
