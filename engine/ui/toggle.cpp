/*
 * The player's path (click, press) and the code's path (setIsOn) meet in set, which stores the
 * state, enables or disables the graphic and then notifies.
 */
#include "engine/ui/toggle.hpp"

namespace tw {

void Toggle::describe(TypeBuilder<Toggle>& t) {
    t.field("isOn", &Toggle::isOn_)
        .field("interactable", &Toggle::interactable)
        .field("graphic", &Toggle::graphic)
        .field("onValueChanged", &Toggle::onValueChanged)
        .op("SetIsOn", &Toggle::press);
}

void Toggle::awake() { updateGraphic(); }

void Toggle::set(bool on, bool notify) {
    const bool changed = on != isOn_;
    isOn_ = on;
    updateGraphic();
    // Runs last, so listeners already see the new state and graphic.
    if (notify && changed) onValueChanged.invoke(Value(on));
}

void Toggle::press(bool on) {
    if (interactable && isActiveAndEnabled()) setIsOn(on);
}

void Toggle::onPointerClick() { press(!isOn_); }

void Toggle::updateGraphic() {
    if (UiGraphic* g = graphic.get()) g->setEnabled(isOn_);
}

}  // namespace tw
