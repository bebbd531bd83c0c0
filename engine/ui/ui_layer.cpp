/*
 * Flattens the canvases into one list in drawing order and answers pointer queries from that same
 * list. uiRaycast walks it backwards, so what is drawn last is hit first; uiPointerTarget then
 * climbs from the hit object.
 */
#include "engine/ui/ui_layer.hpp"

#include <algorithm>

#include "engine/loop/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/ui_graphic.hpp"

namespace tw {

namespace {
void collectGraphics(GameObject& o, std::vector<UiGraphic*>& out) {
    // An inactive object cuts off its whole subtree, while a disabled graphic leaves out only
    // itself.
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components())
        if (!c->destroyed() && c->enabled() && c->type().isA(UiGraphic::staticType())) out.push_back(static_cast<UiGraphic*>(c.get()));
    for (const auto& child : o.children()) collectGraphics(*child, out);
}
}  // namespace

std::vector<UiGraphic*> uiDrawList(Engine& engine) {
    std::vector<Canvas*> roots;
    for (Component* c : engine.findObjectsOfType(Canvas::staticType())) {
        auto* canvas = static_cast<Canvas*>(c);
        // A nested canvas is left out because the walk from its root already collects its
        // graphics; listing it too would draw them twice.
        if (canvas->enabled() && Canvas::rootOf(canvas->gameObject()) == canvas) roots.push_back(canvas);
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<UiGraphic*> out;
    for (Canvas* canvas : roots) collectGraphics(canvas->gameObject(), out);
    return out;
}

GameObject* uiRaycast(Engine& engine, glm::vec2 point, glm::vec2 screenSize) {
    const std::vector<UiGraphic*> list = uiDrawList(engine);
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->raycastTarget && (*it)->screenRect(screenSize).contains(point)) return &(*it)->gameObject();
    return nullptr;
}

GameObject* uiPointerTarget(GameObject* hit) {
    // A null hit skips the loop, so uiRaycast's result can be passed straight in.
    for (GameObject* o = hit; o != nullptr; o = o->parent())
        for (const auto& c : o->components())
            if (!c->destroyed() && dynamic_cast<PointerEvents*>(c.get()) != nullptr) return o;
    return nullptr;
}

}  // namespace tw
