#pragma once
// The physics world the engine steps (through PhysicsStage). A world simulates one fixed step and
// reports what happened as plain arrays; it then hands the events to the components involved.
// Colliders and rigid bodies register with the world in use while they are enabled on an active
// object.
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ref.hpp"
#include "engine/loop/physics_stage.hpp"
#include "engine/physics/collider.hpp"

namespace tw {

class Rigidbody;

enum class TriggerPhase { Enter, Stay, Exit };

struct TriggerEvent {
    TriggerPhase phase;
    Ref<Collider> trigger;
    Ref<Collider> other;
};

struct ContactEvent {
    Ref<Collider> a;
    Ref<Collider> b;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // from a toward b
    float relativeSpeed = 0.0f;
};

/// Where a ray met a collider.
struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // the surface normal at `point`, facing the ray's origin
    float distance = 0.0f;   // from the ray's origin to `point`
};

/// Whether ray casts see trigger colliders.
enum class QueryTriggers { Ignore, Collide };

/// Layer masks: bit n stands for objects on layer n (GameObject::layer).
constexpr std::uint32_t kAllLayers = 0xffffffffu;
constexpr std::uint32_t layerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

class PhysicsWorld : public PhysicsStage {
public:
    /// Simulates one step of `dt` seconds and gathers its events.
    void step(double dt) override = 0;
    /// Events of the last step, valid until the next one.
    virtual std::span<const TriggerEvent> triggerEvents() const = 0;
    virtual std::span<const ContactEvent> contactEvents() const = 0;

    /// Sends the last step's trigger events, then its contacts, to the components involved
    /// (see PhysicsEvents); triggers raised meanwhile follow the step's own.
    void deliverEvents() final;
    PhysicsWorld& world() final { return *this; }
    /// Sends a trigger event to every enabled component of both objects: `trigger`'s object
    /// hears of `other`, `other`'s of `trigger`. Worlds call it for overlaps that end between
    /// steps; raised while a step's events are being delivered, it is delivered right after
    /// them. Nothing is sent while the engine shuts down.
    void dispatchTrigger(TriggerPhase phase, Collider& trigger, Collider& other);

    /// A collider became enabled on an active object: the world takes it in.
    virtual void addCollider(Collider&) {}
    /// A collider is being disabled, deactivated or destroyed: the world lets it go, and reports
    /// the end of its trigger overlaps at once (it is gone by the next step).
    virtual void removeCollider(Collider&) {}
    /// The same for rigid bodies.
    virtual void addRigidbody(Rigidbody&) {}
    virtual void removeRigidbody(Rigidbody&) {}

    /// The nearest collider along the ray from `origin` in `direction` (any length) within
    /// `maxDistance`, on a layer of `layerMask`; colliders that contain the origin are not hit.
    /// A world without bodies hits nothing.
    std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      std::uint32_t layerMask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::Ignore) {
        return castRay(origin, direction, maxDistance, layerMask, triggers);
    }

protected:
    virtual std::optional<RaycastHit> castRay(glm::vec3 /*origin*/, glm::vec3 /*direction*/, float /*maxDistance*/,
                                              std::uint32_t /*layerMask*/, QueryTriggers /*triggers*/) {
        return std::nullopt;
    }

private:
    void deliverDeferredTriggers();

    std::vector<TriggerEvent> deferredTriggers_;  // raised while a step's events go out
    bool delivering_ = false;
};

/// A world without bodies; tests use `push` to inject events for the next step.
class ScriptedPhysicsWorld final : public PhysicsWorld {
public:
    void step(double) override {
        triggers_.swap(nextTriggers_);
        nextTriggers_.clear();
        contacts_.swap(nextContacts_);
        nextContacts_.clear();
        ++steps_;
    }
    std::span<const TriggerEvent> triggerEvents() const override { return triggers_; }
    std::span<const ContactEvent> contactEvents() const override { return contacts_; }

    void push(TriggerEvent e) { nextTriggers_.push_back(std::move(e)); }
    void push(ContactEvent e) { nextContacts_.push_back(std::move(e)); }
    long steps() const { return steps_; }

private:
    std::vector<TriggerEvent> triggers_, nextTriggers_;
    std::vector<ContactEvent> contacts_, nextContacts_;
    long steps_ = 0;
};

}  // namespace tw
