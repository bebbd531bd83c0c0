#pragma once
// Press and release events of an interface element: a finger (or the mouse) going down on it
// invokes onPointerDown, lifting again invokes onPointerUp, wherever the finger is by then. Held
// on-screen controls (accelerate, steer) bind their press and release operations here.
#include "engine/scene/component.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/scene/ui_event.hpp"

namespace tw {

class EventTrigger : public Component, public PointerEvents {
    TW_COMPONENT(EventTrigger, Component)
public:
    UiEvent onPointerDownEvent;
    UiEvent onPointerUpEvent;

    /// True between a press and its release.
    bool pressed() const { return pressed_; }

    void onPointerDown() override {
        pressed_ = true;
        onPointerDownEvent.invoke();
    }
    void onPointerUp() override {
        pressed_ = false;
        onPointerUpEvent.invoke();
    }

    static void describe(TypeBuilder<EventTrigger>& t) {
        t.field("onPointerDown", &EventTrigger::onPointerDownEvent).field("onPointerUp", &EventTrigger::onPointerUpEvent);
    }

protected:
    /// A control hidden while held lets go: its release runs, so nothing stays pressed.
    void onDisable() override {
        if (pressed_) onPointerUp();
    }

private:
    bool pressed_ = false;
};

}  // namespace tw
