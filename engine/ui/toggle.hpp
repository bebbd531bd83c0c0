#pragma once
// A toggle: an on/off switch. A tap on an interactable toggle flips it; a change invokes
// onValueChanged with the new state (a bool). The optional `graphic` (a check mark) is enabled
// while the toggle is on.
//
// Code sets the state with setIsOn (always). The player's tap arrives as a pointer click, or as
// the operation "SetIsOn"; both are ignored while the toggle is not interactable or not active
// and enabled.
#include "engine/scene/component.hpp"
#include "engine/scene/ui_event.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/ui_graphic.hpp"

namespace tw {

class Toggle : public Component, public PointerEvents {
    TW_COMPONENT(Toggle, Component)
public:
    bool interactable = true;
    Ref<UiGraphic> graphic;
    UiEvent onValueChanged;

    bool isOn() const { return isOn_; }
    /// Sets the state; invokes onValueChanged when it changed.
    void setIsOn(bool on) { set(on, true); }
    void setIsOnWithoutNotify(bool on) { set(on, false); }

    /// The player sets the state.
    void press(bool on);
    void onPointerClick() override;

    static void describe(TypeBuilder<Toggle>& t);

protected:
    void awake() override;

private:
    void set(bool on, bool notify);
    void updateGraphic();

    bool isOn_ = true;
};

}  // namespace tw
