/*
 * Collects what game code asks of a body until the physics world takes it over, and enters or
 * removes the body there as the component is enabled, disabled or destroyed. Forces and torques
 * add up in fields, while changes of velocity go through the two setters, which apply the frozen
 * axes and mark the value as set. A kinematic body ignores all of these requests.
 */
#include "engine/physics/rigidbody.hpp"

#include "engine/loop/engine.hpp"
#include "engine/physics/physics_world.hpp"

namespace tw {

void Rigidbody::describe(TypeBuilder<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("freezePositionX", &Rigidbody::freezePositionX)
        .field("freezePositionY", &Rigidbody::freezePositionY)
        .field("freezePositionZ", &Rigidbody::freezePositionZ)
        .field("freezeRotationX", &Rigidbody::freezeRotationX)
        .field("freezeRotationY", &Rigidbody::freezeRotationY)
        .field("freezeRotationZ", &Rigidbody::freezeRotationZ);
}

// A factor per axis, 0 for frozen and 1 for free, so multiplying a velocity by it stops just the
// frozen axes.
glm::vec3 Rigidbody::linearMask() const {
    return {freezePositionX ? 0.0f : 1.0f, freezePositionY ? 0.0f : 1.0f, freezePositionZ ? 0.0f : 1.0f};
}

glm::vec3 Rigidbody::angularMask() const {
    return {freezeRotationX ? 0.0f : 1.0f, freezeRotationY ? 0.0f : 1.0f, freezeRotationZ ? 0.0f : 1.0f};
}

void Rigidbody::setVelocity(glm::vec3 v) {
    if (isKinematic) return;
    velocity_ = v * linearMask();
    velocitySet_ = true;
}

void Rigidbody::setAngularVelocity(glm::vec3 w) {
    if (isKinematic) return;
    angularVelocity_ = w * angularMask();
    angularVelocitySet_ = true;
}

void Rigidbody::addForce(glm::vec3 force, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force: force_ += force; break;
        // Stored as a force, hence times the mass: 2 m/s² on 5 kg adds 10 N.
        case ForceMode::Acceleration: force_ += force * effectiveMass(); break;
        // Takes effect in velocity() at once: 10 N·s on 5 kg adds 2 m/s. effectiveMass keeps a
        // zero mass from dividing by zero.
        case ForceMode::Impulse: setVelocity(velocity_ + force / effectiveMass()); break;
        case ForceMode::VelocityChange: setVelocity(velocity_ + force); break;
    }
}

void Rigidbody::addTorque(glm::vec3 torque, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force: torque_ += torque; break;
        // Kept apart from torque_, since turning it into a torque needs the inertia, which is not
        // known here.
        case ForceMode::Acceleration: angularAcceleration_ += torque; break;
        case ForceMode::Impulse: angularImpulse_ += torque; break;  // the world knows the inertia
        case ForceMode::VelocityChange: setAngularVelocity(angularVelocity_ + torque); break;
    }
}

void Rigidbody::onEnable() {
    if (PhysicsWorld* world = engine().physicsWorld()) world->addRigidbody(*this);
}

void Rigidbody::onDisable() {
    if (PhysicsWorld* world = engine().physicsWorld()) world->removeRigidbody(*this);
}

void Rigidbody::onDestroy() {
    if (PhysicsWorld* world = engine().physicsWorld()) world->removeRigidbody(*this);
}

}  // namespace tw
