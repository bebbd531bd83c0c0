/*
 * Runs Bullet's raycast vehicle on the Bullet body of a Rigidbody. Setters only store inputs;
 * sync, called before a step, builds the Bullet vehicle, rebuilds it when the body changed, or
 * drops it. Building registers a step action with the world, and Bullet then calls simulate from
 * inside each step: it runs the step handler, copies the inputs in, updates the wheels, copies
 * their states out and runs the second handler. Inputs and states live outside the Bullet vehicle,
 * so they outlast a detach. A stored world may be touched only while the engine still reports it
 * as its own.
 */
#include "engine/physics/raycast_vehicle.hpp"

#include <algorithm>
#include <numbers>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "engine/core/errors.hpp"
#include "engine/loop/engine.hpp"
#include "engine/physics/bullet_physics_world.hpp"
#include "engine/physics/bullet_shapes.hpp"
#include "engine/physics/rigidbody.hpp"

namespace tw {

using bullet::toBt;
using bullet::toGlm;

namespace {

// The body's frame: x right, y up, z forward. The axle given to Bullet makes a positive engine
// force push along +z.
const btVector3 kDown(0, -1, 0);
const btVector3 kAxle(-1, 0, 0);
// Radians times this give degrees, and degrees divided by it give radians: 90 / 57.3 is about
// 1.57.
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
// The most one suspension pushes, per kilogram of body (about ten times gravity).
constexpr float kMaxSuspensionLoad = 100.0f;

/// Wheel rays see solid colliders other than the vehicle's own body; triggers let them through.
struct WheelRaycaster final : btVehicleRaycaster {
    btDynamicsWorld* world = nullptr;
    const btCollisionObject* self = nullptr;

    struct Closest final : btCollisionWorld::ClosestRayResultCallback {
        Closest(const btVector3& from, const btVector3& to, const btCollisionObject* s)
            : ClosestRayResultCallback(from, to), self(s) {}
        const btCollisionObject* self;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            // The ray starts at a mount on the body, so without the first test a wheel could stand
            // on its own vehicle's colliders.
            if (o == self || !o->hasContactResponse()) return false;
            return ClosestRayResultCallback::needsCollision(proxy);
        }
    };

    // A null result means the wheel is in the air. Only the nearest accepted hit counts: when it
    // is not a rigid body, the ray does not look for ground behind it.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        Closest cb(from, to, self);
        world->rayTest(from, to, cb);
        if (!cb.hasHit()) return nullptr;
        const btRigidBody* body = btRigidBody::upcast(cb.m_collisionObject);
        if (body == nullptr) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        // Bullet gets the suspension length from this fraction of a ray as long as rest length
        // plus radius. With 0.3 and 0.4 the ray is 0.7 long, so a fraction of 0.9 gives 0.63 - 0.4
        // = 0.23.
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btRigidBody*>(body);
    }
};

struct WheelInput {
    float steering = 0;  // degrees
    float drive = 0;     // newtons
    float brake = 0;     // newtons
};

}  // namespace

struct RaycastVehicle::Impl {
    struct Step final : btActionInterface {
        Impl* impl = nullptr;
        void updateAction(btCollisionWorld*, btScalar dt) override { impl->simulate(static_cast<double>(dt)); }
        void debugDraw(btIDebugDraw*) override {}
    };

    // One index means the same wheel in setups, inputs and states. Members are initialised in
    // declaration order, so setups must stay declared before the two vectors sized from it.
    Impl(Rigidbody& rb, std::vector<WheelSetup> w)
        : engine(rb.engine()), body(rb), setups(std::move(w)), inputs(setups.size()), states(setups.size()) {
        step.impl = this;
        for (std::size_t i = 0; i < setups.size(); ++i) states[i].suspensionLength = setups[i].suspensionLength;
    }
    // The world holds a plain pointer to step, which is a member, so it must be unregistered
    // before this object goes.
    ~Impl() { detach(); }

    Engine& engine;
    Ref<Rigidbody> body;
    std::vector<WheelSetup> setups;
    std::vector<WheelInput> inputs;
    std::vector<WheelState> states;
    std::function<void(double)> handler;
    std::function<void()> after;

    Step step;
    // The Bullet vehicle keeps a pointer to this raycaster; being declared earlier, it is
    // destroyed after the vehicle.
    WheelRaycaster raycaster;
    BulletPhysicsWorld* world = nullptr;  // the world the step is registered with
    btRigidBody* chassis = nullptr;
    std::unique_ptr<btRaycastVehicle> vehicle;

    /// The engine's physics world when it is a Bullet world.
    BulletPhysicsWorld* currentWorld() const { return dynamic_cast<BulletPhysicsWorld*>(engine.physicsWorld()); }

    void sync() {
        BulletPhysicsWorld* now = currentWorld();
        // A world that is no longer the engine's is gone: nothing of it may be touched.
        if (world != nullptr && world != now) forget();
        Rigidbody* rb = body.get();
        btRigidBody* current = (now != nullptr && rb != nullptr) ? now->bulletBody(*rb) : nullptr;
        if (current == nullptr) {
            detach();
            return;
        }
        // While the Bullet body stays the same nothing is rebuilt, so wheel spin and suspension
        // carry over from step to step.
        if (current != chassis) {
            detach();
            build(*now, *current);
        }
    }

    void build(BulletPhysicsWorld& w, btRigidBody& c) {
        world = &w;
        chassis = &c;
        raycaster.world = &w.bulletWorld();
        raycaster.self = &c;
        btRaycastVehicle::btVehicleTuning tuning;
        vehicle = std::make_unique<btRaycastVehicle>(tuning, &c, &raycaster);
        // Axis indices for right, up and forward: x, y, z. They have to agree with kDown and
        // kAxle.
        vehicle->setCoordinateSystem(0, 1, 2);
        for (const WheelSetup& s : setups) {
            // Wheels are added in setup order, so Bullet's wheel index equals ours. The reference
            // points into Bullet's growing array and is good only until the next addWheel.
            btWheelInfo& info = vehicle->addWheel(toBt(s.mount), kDown, kAxle, s.suspensionLength, s.radius, tuning, false);
            info.m_suspensionStiffness = s.suspensionStiffness;
            info.m_wheelsDampingCompression = s.dampingCompression;
            info.m_wheelsDampingRelaxation = s.dampingRelaxation;
            info.m_frictionSlip = s.grip;
            info.m_rollInfluence = s.rollInfluence;
            // In centimetres, the whole rest length: 0.3 becomes 30, which lets the spring
            // compress down to zero length.
            info.m_maxSuspensionTravelCm = s.suspensionLength * 100.0f;
            // The limit is per wheel and worked out at build time: a body of 1200 kg gives 120000
            // N.
            info.m_maxSuspensionForce = kMaxSuspensionLoad * body->effectiveMass();
        }
        vehicle->resetSuspension();
        w.bulletWorld().addAction(&step);
    }

    /// Leaves the world it is in.
    void detach() {
        // Unregisters only from a world the engine still has; the pointer to any other one is just
        // dropped.
        if (world != nullptr && world == currentWorld()) world->bulletWorld().removeAction(&step);
        forget();
    }

    void forget() {
        world = nullptr;
        chassis = nullptr;
        vehicle.reset();
    }

    /// True while the chassis is the live, dynamic body of `body` in the world.
    bool live() const {
        const Rigidbody* rb = body.get();
        // The comparison comes before chassis is dereferenced, so its mass is read only if the
        // world still holds that very body. An inverse mass of 0 marks a body that forces cannot
        // move.
        return vehicle && rb != nullptr && world != nullptr && world->bulletBody(*rb) == chassis && chassis->getInvMass() > 0;
    }

    void simulate(double dt) {
        // Rejecting a zero dt also protects the division by dt in the rpm below.
        if (!live() || dt <= 0) return;
        if (handler) engine.guard(body.get(), "vehicle step", [&] { handler(dt); });
        // The handler is game code and may have detached the vehicle or disabled its body, so
        // everything is checked again before the vehicle is used.
        if (!live()) return;
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            const int w = static_cast<int>(i);
            vehicle->setSteeringValue(inputs[i].steering / kDegrees, w);
            vehicle->applyEngineForce(inputs[i].drive, w);
            // Bullet takes the brake as the most rolling-friction impulse of one step.
            vehicle->setBrake(std::max(inputs[i].brake, 0.0f) * static_cast<float>(dt), w);
        }
        // Only our action is registered with the world, not the Bullet vehicle, so it is updated
        // by hand here, after the inputs are in and before the states are read.
        vehicle->updateAction(&world->bulletWorld(), static_cast<btScalar>(dt));
        for (std::size_t i = 0; i < states.size(); ++i) {
            const btWheelInfo& info = vehicle->getWheelInfo(static_cast<int>(i));
            WheelState& s = states[i];
            s.grounded = info.m_raycastInfo.m_isInContact;
            // Radians turned in this step, made into turns per minute: 0.5 rad in 0.02 s is 25
            // rad/s, about 239 rpm.
            s.rpm = static_cast<float>(info.m_deltaRotation / dt * 60.0 / (2.0 * std::numbers::pi));
            s.rotation = info.m_rotation * kDegrees;
            s.steering = info.m_steering * kDegrees;
            s.suspensionLength = info.m_raycastInfo.m_suspensionLength;
            s.skid = info.m_skidInfo;
            s.center = toGlm(info.m_worldTransform.getOrigin());
            s.contactPoint = toGlm(info.m_raycastInfo.m_contactPointWS);
        }
        if (after) engine.guard(body.get(), "vehicle step", after);
    }

    // Passes a valid index through so that callers can index in the same expression. On four
    // wheels, index 4 already throws.
    std::size_t checked(std::size_t wheel) const {
        if (wheel >= setups.size())
            throw SceneSetupError("no wheel " + std::to_string(wheel) + " on a vehicle of " + std::to_string(setups.size()));
        return wheel;
    }
};

RaycastVehicle::RaycastVehicle(Rigidbody& body, std::vector<WheelSetup> wheels)
    : impl_(std::make_unique<Impl>(body, std::move(wheels))) {}

// Defined here because destroying the unique_ptr needs the complete Impl.
RaycastVehicle::~RaycastVehicle() = default;

void RaycastVehicle::sync() { impl_->sync(); }

void RaycastVehicle::detach() { impl_->detach(); }

bool RaycastVehicle::attached() const { return impl_->vehicle != nullptr; }

void RaycastVehicle::onStep(std::function<void(double)> handler) { impl_->handler = std::move(handler); }

void RaycastVehicle::onStepped(std::function<void()> handler) { impl_->after = std::move(handler); }

std::size_t RaycastVehicle::wheelCount() const { return impl_->setups.size(); }

// Inputs are not cleared after a step: each holds until it is set again, also across a detach and
// rebuild.
void RaycastVehicle::setSteering(std::size_t wheel, float degrees) { impl_->inputs[impl_->checked(wheel)].steering = degrees; }

void RaycastVehicle::setDriveForce(std::size_t wheel, float newtons) { impl_->inputs[impl_->checked(wheel)].drive = newtons; }

void RaycastVehicle::setBrakeForce(std::size_t wheel, float newtons) { impl_->inputs[impl_->checked(wheel)].brake = newtons; }

WheelState RaycastVehicle::wheel(std::size_t wheel) const { return impl_->states[impl_->checked(wheel)]; }

// Our copies are reset even when detached, so wheel() reports rest at once. The rolled angle and
// the steering are kept.
void RaycastVehicle::resetWheels() {
    for (std::size_t i = 0; i < impl_->states.size(); ++i) {
        WheelState& s = impl_->states[i];
        s.rpm = 0;
        s.grounded = false;
        s.suspensionLength = impl_->setups[i].suspensionLength;
        s.skid = 1;
    }
    if (!impl_->vehicle) return;
    impl_->vehicle->resetSuspension();
    // resetSuspension leaves the spin alone, and Bullet lets a wheel in the air go on turning by
    // its last step's rotation, so that is zeroed too.
    for (int i = 0; i < impl_->vehicle->getNumWheels(); ++i) impl_->vehicle->getWheelInfo(i).m_deltaRotation = 0;
}

}  // namespace tw
