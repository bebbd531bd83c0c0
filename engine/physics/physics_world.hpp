#pragma once
// The interface the engine steps physics through. A world simulates one fixed step and then
// reports what happened as plain arrays, which the engine hands to the components.
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ref.hpp"
#include "engine/physics/collider.hpp"

namespace tw {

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

class PhysicsWorld {
public:
    virtual ~PhysicsWorld() = default;
    /// Simulates one step of `dt` seconds and gathers its events.
    virtual void step(double dt) = 0;
    /// Events of the last step, valid until the next one.
    virtual std::span<const TriggerEvent> triggerEvents() const = 0;
    virtual std::span<const ContactEvent> contactEvents() const = 0;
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
