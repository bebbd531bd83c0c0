/*
 * Hands trigger and contact events to the components on both objects, the trigger's (or a's) side
 * first. Handlers may destroy colliders or components along the way, so references are looked up
 * again between the two sides and before each component is called.
 */
#include "engine/physics/physics_events.hpp"

#include <vector>

#include "engine/loop/engine.hpp"

namespace tw {

namespace {
template <class F>
void sendToObject(GameObject& target, const char* step, F&& f) {
    if (!target.activeInHierarchy()) return;
    // Iterates over a copy of references, because a handler may add or remove components. One
    // destroyed meanwhile reads as null and is skipped; one added meanwhile does not hear this
    // event.
    std::vector<Ref<Component>> comps;
    comps.reserve(target.components().size());
    for (const auto& c : target.components()) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.get();
        if (c == nullptr || !c->isActiveAndEnabled()) continue;
        target.host().guard(c, step, [&] { f(*c); });
    }
}
}  // namespace

void PhysicsEvents::deliverTrigger(const TriggerEvent& e) {
    Collider* trigger = e.trigger.get();
    Collider* other = e.other.get();
    if (trigger == nullptr || other == nullptr) return;
    GameObject& a = trigger->gameObject();
    GameObject& b = other->gameObject();
    switch (e.phase) {
        case TriggerPhase::Enter:
            sendToObject(a, "onTriggerEnter", [&](Component& c) { c.onTriggerEnter(*other); });
            // Handlers on the first object may have destroyed the trigger, so it is read again; if
            // it is gone, the second object hears nothing.
            if (Collider* t = e.trigger.get()) sendToObject(b, "onTriggerEnter", [&](Component& c) { c.onTriggerEnter(*t); });
            break;
        case TriggerPhase::Stay:
            sendToObject(a, "onTriggerStay", [&](Component& c) { c.onTriggerStay(*other); });
            if (Collider* t = e.trigger.get()) sendToObject(b, "onTriggerStay", [&](Component& c) { c.onTriggerStay(*t); });
            break;
        case TriggerPhase::Exit:
            sendToObject(a, "onTriggerExit", [&](Component& c) { c.onTriggerExit(*other); });
            if (Collider* t = e.trigger.get()) sendToObject(b, "onTriggerExit", [&](Component& c) { c.onTriggerExit(*t); });
            break;
    }
}

void PhysicsEvents::deliverContact(const ContactEvent& e) {
    Collider* ca = e.a.get();
    Collider* cb = e.b.get();
    if (ca == nullptr || cb == nullptr) return;
    Collision toA{cb, &cb->gameObject(), e.point, e.normal, e.relativeSpeed};
    // With a normal of (1, 0, 0), a receives it as it is and b receives (-1, 0, 0).
    Collision toB{ca, &ca->gameObject(), e.point, -e.normal, e.relativeSpeed};
    GameObject& a = ca->gameObject();
    GameObject& b = cb->gameObject();
    sendToObject(a, "onCollisionEnter", [&](Component& c) { c.onCollisionEnter(toA); });
    if (e.a && e.b) sendToObject(b, "onCollisionEnter", [&](Component& c) { c.onCollisionEnter(toB); });
}

void dispatchTrigger(Engine& engine, TriggerPhase phase, Collider& trigger, Collider& other) {
    // Checked here as well as in the world's own dispatchTrigger, because the direct delivery
    // below does not pass through that one.
    if (engine.shuttingDown()) return;
    if (PhysicsWorld* world = engine.physicsWorld()) world->dispatchTrigger(phase, trigger, other);
    else PhysicsEvents::deliverTrigger(TriggerEvent{phase, Ref<Collider>(trigger), Ref<Collider>(other)});
}

}  // namespace tw
