#pragma once
// An engine with the Bullet world, one live scene and helpers that place colliders in it.
#include <string>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/bullet_physics_world.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "tests/support/engine_fixture.hpp"

namespace tw::testing {

/// Writes the physics events its object hears to a journal: "enter Other", "stay Other",
/// "exit Other", "hit Other", and counts the physics steps.
class PhysicsProbe : public Component {
    TW_COMPONENT(PhysicsProbe, Component)
public:
    Journal* journal = nullptr;
    int steps = 0;
    int stays = 0;
    Collision lastHit;

protected:
    void fixedUpdate() override { ++steps; }
    void onTriggerEnter(Collider& other) override { note("enter", other); }
    void onTriggerStay(Collider& other) override {
        ++stays;
        (void)other;
    }
    void onTriggerExit(Collider& other) override { note("exit", other); }
    void onCollisionEnter(const Collision& c) override {
        lastHit = c;
        journal->push_back(gameObject().name() + " hit " + c.gameObject->name());
    }

private:
    void note(const char* what, Collider& other) {
        journal->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
    }
};

class PhysicsTest : public EngineTest {
protected:
    PhysicsTest() : world(BulletPhysicsWorld::install(engine)), scene(engine.createScene("Physics")) {}

    GameObject& object(const std::string& name, glm::vec3 at) {
        GameObject& o = scene.createObject(name);
        o.transform().setPosition(at);
        return o;
    }
    BoxCollider& box(GameObject& o, glm::vec3 size = glm::vec3(1.0f), bool trigger = false) {
        auto& c = o.addComponent<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return c;
    }
    PhysicsProbe& probe(GameObject& o) {
        auto& p = o.addComponent<PhysicsProbe>();
        p.journal = &journal;
        return p;
    }
    /// A static unit box named `name` at `at`, with a probe.
    GameObject& staticBox(const std::string& name, glm::vec3 at, bool trigger = false) {
        GameObject& o = object(name, at);
        box(o, glm::vec3(1.0f), trigger);
        probe(o);
        return o;
    }
    /// A flat static floor whose top is at y = 0.
    GameObject& floor() {
        GameObject& o = object("Floor", {0, -0.5f, 0});
        box(o, {40, 1, 40});
        probe(o);
        return o;
    }

    BulletPhysicsWorld& world;
    Scene& scene;
};

}  // namespace tw::testing
