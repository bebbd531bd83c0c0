#pragma once
// A button: a tap on an interactable button invokes its onClick event.
#include "engine/scene/component.hpp"
#include "engine/scene/ui_event.hpp"
#include "engine/ui/pointer_events.hpp"

namespace tw {

class Button : public Component, public PointerEvents {
    TW_COMPONENT(Button, Component)
public:
    bool interactable = true;
    UiEvent onClick;

    void onPointerClick() override {
        if (interactable) onClick.invoke();
    }

    static void describe(TypeBuilder<Button>& t) { t.field("interactable", &Button::interactable).field("onClick", &Button::onClick); }
};

}  // namespace tw
