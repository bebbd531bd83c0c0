#pragma once
// The physics world on the Bullet library.
//
// Before each step the world reads from the scene what the simulation does not own: the poses
// of colliders without a rigid body (static colliders, which follow their transforms, so objects
// moved through the transform raise triggers too), of kinematic bodies and of triggers, the
// poses of dynamic bodies whose transform was set since the last step, and every setting
// (shapes, masses, constraints, kinematic switches). It watches the transforms of the objects it
// holds, so only what moved is placed again: colliders that stand still cost a step nothing but
// a look at their settings. A ray cast sees everything moved, taken in or let go since the last
// step; edits to the shape of a collider taken in before the last step (its size, say) show in
// ray casts from the next step on. After the step it writes the poses and velocities of the
// dynamic bodies back and gathers the events:
//
//   trigger  for each pair of colliders of which at least one is a trigger: Enter in the first
//            step they overlap, Stay in every later step they still do, Exit in the first step
//            they no longer do. When either collider leaves the world (disabled, deactivated,
//            destroyed) the Exit is sent at once (dispatchTrigger), and pending events of
//            the current step that name it are dropped.
//   contact  Enter for each pair of solid colliders that starts touching, of which at least one
//            belongs to a dynamic body, with the deepest point, the normal from a toward b and
//            the speed of a relative to b before the step. A pair that parts for at most 15
//            steps (0.3 s at the default step: a hull scraping along a quay bounces off and
//            back) goes on touching: it starts again only after a longer break.
//
// Colliders of one rigid body (or, without one, of one object) never meet each other. Two
// colliders without a rigid body meet only when one of them is a trigger.
//
// A rigid body's shape is built when it or a collider registers; moving a collider object under
// another rigid body (reparenting) takes effect when it is next enabled.
#include <memory>
#include <optional>
#include <span>

#include <glm/vec3.hpp>

#include "engine/physics/physics_world.hpp"

class btDiscreteDynamicsWorld;
class btRigidBody;

namespace tw {

class Engine;

class BulletPhysicsWorld final : public PhysicsWorld {
public:
    /// A world for `engine`; it takes in the colliders and rigid bodies already enabled there.
    explicit BulletPhysicsWorld(Engine& engine, glm::vec3 gravity = {0.0f, -9.81f, 0.0f});
    ~BulletPhysicsWorld() override;
    BulletPhysicsWorld(const BulletPhysicsWorld&) = delete;
    BulletPhysicsWorld& operator=(const BulletPhysicsWorld&) = delete;

    /// Creates a world for `engine`, makes it the engine's physics world and returns it.
    static BulletPhysicsWorld& install(Engine& engine, glm::vec3 gravity = {0.0f, -9.81f, 0.0f});

    void step(double dt) override;
    std::span<const TriggerEvent> triggerEvents() const override;
    std::span<const ContactEvent> contactEvents() const override;

    void addCollider(Collider& collider) override;
    void removeCollider(Collider& collider) override;
    void addRigidbody(Rigidbody& body) override;
    void removeRigidbody(Rigidbody& body) override;

    glm::vec3 gravity() const;
    void setGravity(glm::vec3 g);

    /// Colliders and rigid bodies taken in.
    std::size_t colliderCount() const;
    std::size_t rigidbodyCount() const;

    /// Engine use, for parts built on Bullet's own (the raycast vehicle): the Bullet world, and
    /// the Bullet body of `body`, null while the world has not taken it in. The body lives until
    /// `body` leaves the world.
    btDiscreteDynamicsWorld& bulletWorld();
    btRigidBody* bulletBody(const Rigidbody& body) const;

protected:
    std::optional<RaycastHit> castRay(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
                                      QueryTriggers triggers) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tw
