#pragma once
// Delivery of physics events to components. A trigger event goes to every enabled component of
// both objects (each hears of the other's collider); a contact goes to both sides, each with the
// other side's collider and object and the normal facing away from itself. A side whose object
// is inactive hears nothing; a component that throws is logged and the rest still hear.
#include "engine/physics/physics_world.hpp"

namespace tw {

class Engine;

class PhysicsEvents {
public:
    /// Sends `e` to both objects; nothing when either collider is gone.
    static void deliverTrigger(const TriggerEvent& e);
    /// Sends `e` to both objects as onCollisionEnter; nothing when either collider is gone.
    static void deliverContact(const ContactEvent& e);
};

/// Sends a trigger event through `engine`'s physics world (after the events of a step being
/// delivered), or at once when the engine has none; nothing while the engine shuts down.
void dispatchTrigger(Engine& engine, TriggerPhase phase, Collider& trigger, Collider& other);

}  // namespace tw
