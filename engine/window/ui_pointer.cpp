/*
 * Turns one pointer's presses, moves and releases into clicks, slider drags and text editing on
 * the interface. press() picks the object, slider and input field under the point; release() lets
 * go of the first two, while the field stays focused until its edit ends. They are held in Refs
 * and checked for null on use, because game code that runs in between can destroy them.
 */
#include "engine/window/ui_pointer.hpp"

#include <algorithm>

#include "engine/loop/engine.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_layer.hpp"

namespace tw {

void pointerClick(GameObject& target) {
    // The Refs are gathered before any handler runs, since a click may add or remove components
    // and so upset a loop over the live list. A component gone by its turn is skipped.
    std::vector<Ref<Component>> comps;
    for (const auto& c : target.components()) comps.emplace_back(c.get());
    for (auto& ref : comps) {
        Component* c = ref.get();
        if (c == nullptr || !c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<PointerEvents*>(c)) target.engine().guard(c, "click", [&] { h->onPointerClick(); });
    }
}

void UiPointer::press(glm::vec2 point, glm::vec2 screen) {
    GameObject* hit = uiRaycast(engine_, point, screen);
    InputField* field = hit != nullptr ? hit->getComponentInParent<InputField>() : nullptr;
    // Another press on the field being edited keeps the edit going; a press anywhere else, even on
    // nothing, ends it before a new focus is set.
    if (field != focused_.get()) unfocus();
    if (field != nullptr && field->isActiveAndEnabled() && field->interactable) focused_ = field;

    Slider* slider = hit != nullptr ? hit->getComponentInParent<Slider>() : nullptr;
    dragging_ = (slider != nullptr && slider->isActiveAndEnabled() && slider->interactable) ? slider : nullptr;
    if (dragging_) drag(point, screen);

    GameObject* target = uiPointerTarget(hit);
    pressed_ = target;
    hovered_ = target;
    if (target != nullptr) pointerDown(*target);
}

void UiPointer::move(glm::vec2 point, glm::vec2 screen) {
    if (dragging_) drag(point, screen);
    hovered_ = uiPointerTarget(uiRaycast(engine_, point, screen));
}

void UiPointer::release(glm::vec2 point, glm::vec2 screen) {
    GameObject* target = pressed_.get();
    // Cleared before pointerUp runs, so game code called from it finds nothing pressed.
    pressed_ = nullptr;
    dragging_ = nullptr;
    if (target == nullptr) return;
    pointerUp(*target);
    // The release may have changed the scene: look again before clicking.
    if (uiPointerTarget(uiRaycast(engine_, point, screen)) == target && !target->destroyPending()) pointerClick(*target);
}

void UiPointer::drag(glm::vec2 point, glm::vec2 screen) {
    Slider* s = dragging_.get();
    if (s == nullptr) return;
    const auto* rect = s->gameObject().getComponent<RectTransform>();
    const UiRect r = rect != nullptr ? rect->screenRect(screen) : layoutFrame(s->gameObject(), screen).rect();
    // The handle's track: the fill's parent when there is a fill, else the slider itself.
    UiRect track = r;
    if (RectTransform* fill = s->fillRect.get(); fill != nullptr && fill->gameObject().parent() != nullptr)
        if (auto* area = fill->gameObject().parent()->getComponent<RectTransform>()) track = area->screenRect(screen);
    // t is the share of the track covered, counted from the end where the direction starts. On a
    // track from x = 100, 200 wide, a point at 150 gives 0.25 left to right and 0.75 right to
    // left. The divisor is at least 1, so an empty track cannot divide by zero.
    float t = 0;
    switch (s->direction) {
        case Slider::Direction::LeftToRight: t = (point.x - track.min.x) / std::max(track.size.x, 1.0f); break;
        case Slider::Direction::RightToLeft: t = (track.max().x - point.x) / std::max(track.size.x, 1.0f); break;
        case Slider::Direction::BottomToTop: t = (point.y - track.min.y) / std::max(track.size.y, 1.0f); break;
        case Slider::Direction::TopToBottom: t = (track.max().y - point.y) / std::max(track.size.y, 1.0f); break;
    }
    engine_.guard(s, "drag", [&] { s->dragToNormalized(std::clamp(t, 0.0f, 1.0f)); });
}

void UiPointer::unfocus() {
    InputField* f = focused_.get();
    // The focus is dropped before endEdit, so a handler that asks for focused() sees the edit as
    // over.
    focused_ = nullptr;
    if (f != nullptr) engine_.guard(f, "end edit", [&] { f->endEdit(); });
}

void UiPointer::typeText(const std::string& text) {
    if (InputField* f = focused_.get()) engine_.guard(f, "type", [&] { f->appendText(text); });
}

void UiPointer::backspace() {
    if (InputField* f = focused_.get()) engine_.guard(f, "backspace", [&] { f->backspace(); });
}

void UiPointer::submit() { unfocus(); }

}  // namespace tw
