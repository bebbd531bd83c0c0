#include "engine/physics/physics_world.hpp"

#include "engine/loop/engine.hpp"
#include "engine/physics/physics_events.hpp"

namespace tw {

void PhysicsWorld::dispatchTrigger(TriggerPhase phase, Collider& trigger, Collider& other) {
    if (trigger.engine().shuttingDown()) return;
    TriggerEvent e{phase, Ref<Collider>(trigger), Ref<Collider>(other)};
    // Events raised while a step's events are going out wait for the rest of them, so that an
    // object hears the end of an overlap after its beginning.
    if (delivering_) deferredTriggers_.push_back(std::move(e));
    else PhysicsEvents::deliverTrigger(e);
}

void PhysicsWorld::deliverDeferredTriggers() {
    for (std::size_t i = 0; i < deferredTriggers_.size(); ++i) {
        const TriggerEvent e = deferredTriggers_[i];  // delivering may defer more
        PhysicsEvents::deliverTrigger(e);
    }
    deferredTriggers_.clear();
}

void PhysicsWorld::deliverEvents() {
    delivering_ = true;
    for (const TriggerEvent& e : triggerEvents()) PhysicsEvents::deliverTrigger(e);
    deliverDeferredTriggers();
    for (const ContactEvent& e : contactEvents()) PhysicsEvents::deliverContact(e);
    deliverDeferredTriggers();
    delivering_ = false;
}

}  // namespace tw
