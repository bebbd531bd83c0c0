/*
 * Delivers presses, releases and taps to the active components of one object that implement
 * PointerEvents, running each handler through the engine's guard.
 */
#include "engine/ui/pointer_events.hpp"

#include "engine/loop/engine.hpp"
#include "engine/scene/game_object.hpp"

namespace tw {

namespace {
template <class F>
void forEachHandler(GameObject& target, const char* what, F&& f) {
    // References are collected before any handler runs, so handlers may change the component list.
    // Each is resolved at its turn, which skips components destroyed or disabled meanwhile.
    std::vector<Ref<Component>> comps;
    for (const auto& c : target.components()) comps.emplace_back(c.get());
    for (auto& ref : comps) {
        Component* c = ref.get();
        if (c == nullptr || !c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<PointerEvents*>(c)) target.engine().guard(c, what, [&] { f(*h); });
    }
}
}  // namespace

void pointerDown(GameObject& target) {
    forEachHandler(target, "pointer down", [](PointerEvents& h) { h.onPointerDown(); });
}
void pointerUp(GameObject& target) {
    forEachHandler(target, "pointer up", [](PointerEvents& h) { h.onPointerUp(); });
}
void pointerTap(GameObject& target) {
    pointerDown(target);
    pointerUp(target);
    forEachHandler(target, "click", [](PointerEvents& h) { h.onPointerClick(); });
}

}  // namespace tw
