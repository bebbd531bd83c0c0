#pragma once
// A rigid body: puts its object under the physics simulation. The colliders on its object and
// on descendants without a rigid body of their own form its shape; trigger colliders among them
// move with it but do not block.
//
// A dynamic body is moved by the simulation (gravity, forces, contacts), which writes its pose
// to the transform after every step; setting the transform teleports it. A kinematic body is
// held still by the simulation and follows its transform; other bodies collide with it.
// Switching `isKinematic` on holds the body where it stands with zero velocity; switching it
// off lets the simulation move it again from there, at rest.
//
// The fields are read by the physics world before each step, so changes made between steps take
// effect at the next one.
#include <glm/vec3.hpp>

#include "engine/scene/component.hpp"

namespace tw {

/// How addForce and addTorque treat their argument.
enum class ForceMode {
    Force,           // a force (mass × distance / s²) over the next step
    Acceleration,    // an acceleration over the next step, whatever the mass
    Impulse,         // a change of momentum, at once
    VelocityChange,  // a change of velocity, at once, whatever the mass
};

class Rigidbody : public Component {
    TW_COMPONENT(Rigidbody, Component)
public:
    /// In kilograms; values below 1e-4 count as 1e-4.
    float mass = 1.0f;
    /// Linear and angular drag: the speed lost per second is drag × speed (roughly).
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    /// Per-axis constraints, along and about the world axes.
    bool freezePositionX = false;
    bool freezePositionY = false;
    bool freezePositionZ = false;
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;

    /// World-space velocity in units per second; zero while kinematic.
    glm::vec3 velocity() const { return isKinematic ? glm::vec3(0.0f) : velocity_; }
    /// Sets the velocity (frozen axes stay at zero); ignored while kinematic.
    void setVelocity(glm::vec3 v);
    /// World-space angular velocity in radians per second; zero while kinematic.
    glm::vec3 angularVelocity() const { return isKinematic ? glm::vec3(0.0f) : angularVelocity_; }
    void setAngularVelocity(glm::vec3 w);

    /// Pushes the body through its centre (world space); ignored while kinematic.
    void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    /// Turns the body about the world axes; ignored while kinematic.
    void addTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

    /// Freezes or frees the rotation about all three axes.
    void setFreezeRotation(bool on) { freezeRotationX = freezeRotationY = freezeRotationZ = on; }

    /// The mass the simulation uses.
    float effectiveMass() const { return mass < 1e-4f ? 1e-4f : mass; }

    static void describe(TypeBuilder<Rigidbody>& t);

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class BulletPhysicsWorld;
    glm::vec3 linearMask() const;
    glm::vec3 angularMask() const;

    // State shared with the physics world: the velocities it last reported, what was set or
    // added since, and the forces gathered for the next step.
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    bool velocitySet_ = false;
    bool angularVelocitySet_ = false;
    glm::vec3 force_{0.0f};
    glm::vec3 torque_{0.0f};
    glm::vec3 angularAcceleration_{0.0f};
    glm::vec3 angularImpulse_{0.0f};
};

}  // namespace tw
