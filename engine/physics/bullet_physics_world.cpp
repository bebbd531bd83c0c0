#include "engine/physics/bullet_physics_world.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/loop/engine.hpp"
#include "engine/physics/bullet_shapes.hpp"
#include "engine/physics/rigidbody.hpp"

namespace tw {

using bullet::Pose;
using bullet::toBt;
using bullet::toGlm;

namespace {

constexpr int kGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kMask = btBroadphaseProxy::AllFilter;
constexpr float kMaxRayLength = 1e6f;
constexpr float kOffsetTolerance = 1e-5f;

Pose poseOf(const GameObject& o) { return {o.transform().position(), o.transform().rotation()}; }

/// Bullet's damping keeps (1 - d)^dt of the speed per step; this gives the d that keeps
/// 1 / (1 + dt × drag), the usual game-engine drag.
btScalar dampingFor(float drag, double dt) {
    if (drag <= 0.0f || dt <= 0.0) return 0;
    const double kept = 1.0 / (1.0 + dt * drag);
    return static_cast<btScalar>(std::clamp(1.0 - std::pow(kept, 1.0 / dt), 0.0, 1.0));
}

struct BodyEntry;
struct PoseWatch;

/// What a Bullet collision object stands for; its user pointer leads here.
struct Entry {
    explicit Entry(bool body) : isBody(body) {}
    const bool isBody;
};

/// A collider the world has taken in. Solid colliders of a rigid body are children of the
/// body's compound shape; every other collider has a collision object of its own.
struct ColliderEntry : Entry {
    ColliderEntry(Collider& c, std::uint64_t i) : Entry(false), collider(&c), ref(c), id(i) {}
    Collider* collider;
    Ref<Collider> ref;
    std::uint64_t id;  // registration order: orders pairs and events
    ColliderGeometry geometry;
    glm::vec3 scale{1.0f};
    bool trigger = false;
    bullet::ScaledGeometry scaled;
    std::unique_ptr<btCollisionShape> shape;
    BodyEntry* body = nullptr;                  // the rigid body it moves with, if any
    std::unique_ptr<btCollisionObject> object;  // own collision object, when not in a compound
    int child = -1;                             // index in the body's compound shape
    Pose offset;                                // pose in the body's frame, when in a compound
    Pose pose;                                  // world pose of the shape at the last sync
    PoseWatch* watch = nullptr;                 // on its object's transform
    // Places in the world's lists (-1: not in it): taken in or rebuilt since the last step (ray
    // casts read its settings); its own object added or placed since the last step; a solid
    // without a body that has moved, kinematic from then on.
    int fresh = -1, touched = -1, driven = -1;

    bool solidOfBody() const { return body != nullptr && !trigger; }
};

struct BodyEntry : Entry {
    BodyEntry(Rigidbody& r, std::uint64_t i) : Entry(true), rb(&r), ref(r), id(i) {}
    Rigidbody* rb;
    Ref<Rigidbody> ref;
    std::uint64_t id;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderEntry*> solids;  // in compound order
    bool inWorld = false;
    bool kinematic = false;
    float mass = 1.0f;
    bool gravity = true;
    glm::vec3 linearMask{1.0f}, angularMask{1.0f};
    // The local pose written to the transform after the last step: a different one means the
    // game moved the object, which teleports a dynamic body.
    bool written = false;
    glm::vec3 writtenPosition{0.0f};
    glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 preStepPosition{0.0f};
    glm::vec3 preStepVelocity{0.0f};
    PoseWatch* watch = nullptr;
    bool pullPending = false;  // in `bodiesToPull`
};

/// The watch on the transform of an object with colliders or a rigid body in the world: it
/// queues the object when its world pose may have changed, so that only what moved is placed
/// again.
struct PoseWatch final : TransformWatcher {
    PoseWatch(GameObject& o, std::vector<PoseWatch*>& q) : object(o), transform(&o.transform()), queue(&q) {}
    void transformMoved(Transform&) override {
        if (queued) return;
        queued = true;
        queue->push_back(this);
    }

    Ref<GameObject> object;  // empty once the object is freed, and its transform with it
    Transform* transform;
    std::vector<PoseWatch*>* queue;
    std::vector<ColliderEntry*> colliders;  // of the object's own colliders
    BodyEntry* body = nullptr;              // of the object's own rigid body
    bool queued = false;
};

const void* ownerOf(const Entry& e) {
    if (e.isBody) return &e;
    const auto& c = static_cast<const ColliderEntry&>(e);
    if (c.body != nullptr) return c.body;
    return &c.collider->gameObject();
}

bool isTrigger(const Entry& e) { return !e.isBody && static_cast<const ColliderEntry&>(e).trigger; }
bool isDynamicBody(const Entry& e) { return e.isBody && !static_cast<const BodyEntry&>(e).kinematic; }

/// Which collision objects Bullet pairs up: never parts of one body (or object); a trigger with
/// anything; a dynamic body with anything. Kinematic and static solids ignore each other.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const auto* e0 = static_cast<const Entry*>(o0->getUserPointer());
        const auto* e1 = static_cast<const Entry*>(o1->getUserPointer());
        if (e0 == nullptr || e1 == nullptr || ownerOf(*e0) == ownerOf(*e1)) return false;
        return isTrigger(*e0) || isTrigger(*e1) || isDynamicBody(*e0) || isDynamicBody(*e1);
    }
};

/// Bullet's world, visiting in a step only what can have moved instead of every object: it
/// brings up to date the bounds of dynamic bodies, which the simulation moves, and of whatever
/// was placed or reshaped since they were last worked out (Bullet counts those changes in an
/// object's revision; the revision the bounds were made from is kept in the object's third user
/// index), and works out the speeds of the kinematic bodies from their moves. The glue names
/// those objects before each step; triggers and solids standing still are not visited. Bounds
/// are updated in the order of Bullet's object array, so pairs are found in the same order as
/// when every bound is refreshed.
class SceneWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    /// The objects whose bounds the next step checks, in any order, repeats allowed.
    std::vector<btCollisionObject*> boundsToCheck;
    /// The kinematic bodies of the next step.
    std::vector<btRigidBody*> kinematicBodies;

    void updateAabbs() override {
        std::sort(boundsToCheck.begin(), boundsToCheck.end(),
                  [](const btCollisionObject* a, const btCollisionObject* b) { return a->getWorldArrayIndex() < b->getWorldArrayIndex(); });
        boundsToCheck.erase(std::unique(boundsToCheck.begin(), boundsToCheck.end()), boundsToCheck.end());
        for (btCollisionObject* o : boundsToCheck) {
            const int revision = o->getUpdateRevisionInternal();
            if (o->isStaticOrKinematicObject() && o->getUserIndex3() == revision) continue;
            updateSingleAabb(o);
            o->setUserIndex3(revision);
        }
        boundsToCheck.clear();
    }

    void saveKinematicState(btScalar timeStep) override {
        for (btRigidBody* body : kinematicBodies)
            if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject()) body->saveKinematicState(timeStep);
    }
};

using PairKey = std::pair<std::uint64_t, std::uint64_t>;

PairKey keyOf(const ColliderEntry& a, const ColliderEntry& b) {
    return a.id < b.id ? PairKey{a.id, b.id} : PairKey{b.id, a.id};
}

struct TriggerPair {
    ColliderEntry* trigger;
    ColliderEntry* other;
    std::uint64_t first, last;  // steps in which the overlap was first and last seen
};

/// Steps a touching pair may part before its touch ends (0.3 s at the default step): a hull
/// scraping along a wall bounces off and back many times a second, and that is one touch.
constexpr std::uint64_t kContactGrace = 15;

struct ContactPair {
    ColliderEntry* a;
    ColliderEntry* b;
    std::uint64_t first, last;
    btScalar depth = 0;  // deepest distance seen in the first step (negative: penetrating)
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // from a toward b
};

}  // namespace

struct BulletPhysicsWorld::Impl {
    Impl(Engine& e, glm::vec3 g) : engine(e) {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(toBt(g));
    }
    ~Impl() {
        for (auto& c : colliders)
            if (c->object) world.removeCollisionObject(c->object.get());
        for (auto& b : bodies) removeFromWorld(*b);
        for (auto& [key, w] : watches)
            if (GameObject* o = w->object.get(); o != nullptr && o->transform().watcher() == w.get()) o->transform().setWatcher(nullptr);
    }

    /// Bullet's default pools hold 4096 contact manifolds and 4096 collision algorithms (about
    /// 4 MB, every page of which the pools' set-up touches, a couple of milliseconds of page
    /// faults at start); beyond its pool Bullet allocates from the heap, so smaller pools change
    /// nothing but where those few objects live.
    static btDefaultCollisionConstructionInfo poolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }

    Engine& engine;
    PairFilter filter;
    btDefaultCollisionConfiguration config{poolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SceneWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<std::unique_ptr<ColliderEntry>> colliders;
    std::unordered_map<const Collider*, ColliderEntry*> colliderIndex;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::unordered_map<const Rigidbody*, BodyEntry*> bodyIndex;
    std::uint64_t nextId = 0;

    std::map<PairKey, TriggerPair> triggerPairs;
    std::map<PairKey, ContactPair> contactPairs;
    std::uint64_t stamp = 0;
    std::vector<TriggerEvent> triggerEvents;
    std::vector<ContactEvent> contactEvents;
    // What moved: the objects whose transforms changed since the last pull (in the order they
    // were told), and what the last pull placed anew.
    std::unordered_map<const PoseWatch*, std::unique_ptr<PoseWatch>> watches;
    std::vector<PoseWatch*> movedWatches;
    std::vector<PoseWatch*> pulling;
    std::vector<ColliderEntry*> placedColliders;
    std::vector<BodyEntry*> placedBodies;
    std::vector<BodyEntry*> bodiesToPull;
    std::vector<ColliderEntry*> checking;
    // Colliders taken in or rebuilt since the last step, those whose own objects were added or
    // placed since then, and the solids without a body that have moved.
    std::vector<ColliderEntry*> freshColliders;
    std::vector<ColliderEntry*> touchedColliders;
    std::vector<ColliderEntry*> drivenSolids;

    // --- Watching transforms --------------------------------------------------------------

    /// The watch on the transform of `o`, made when there is none yet.
    PoseWatch& watchOf(GameObject& o) {
        auto* w = dynamic_cast<PoseWatch*>(o.transform().watcher());
        if (w != nullptr && w->queue == &movedWatches) return *w;
        auto owned = std::make_unique<PoseWatch>(o, movedWatches);
        w = owned.get();
        watches.emplace(w, std::move(owned));
        o.transform().setWatcher(w);
        o.transform().localToWorld();  // keeps the world pose: the next change is told
        return *w;
    }

    /// Ends the watch `w` once nothing of the world is on its object any more.
    void release(PoseWatch& w) {
        if (!w.colliders.empty() || w.body != nullptr) return;
        if (GameObject* o = w.object.get(); o != nullptr && o->transform().watcher() == &w) o->transform().setWatcher(nullptr);
        if (w.queued) std::erase(movedWatches, &w);
        watches.erase(&w);
    }

    /// Lets the next pull look at `w` even though its transform did not say it moved.
    void queue(PoseWatch& w) { w.transformMoved(*w.transform); }

    /// Puts `e` in `list` or takes it out; `place` is where each entry keeps its index there.
    static void mark(std::vector<ColliderEntry*>& list, ColliderEntry& e, int ColliderEntry::*place, bool on) {
        int& at = e.*place;
        if ((at >= 0) == on) return;
        if (on) {
            at = static_cast<int>(list.size());
            list.push_back(&e);
            return;
        }
        ColliderEntry* last = list.back();
        list[static_cast<std::size_t>(at)] = last;
        last->*place = at;
        list.pop_back();
        at = -1;
    }

    /// Empties `list`.
    static void clear(std::vector<ColliderEntry*>& list, int ColliderEntry::*place) {
        for (ColliderEntry* e : list) e->*place = -1;
        list.clear();
    }

    // --- Registration ---------------------------------------------------------------------

    /// The nearest rigid body taken in, on `o` or above it, other than `except`.
    BodyEntry* nearestBody(const GameObject& o, const BodyEntry* except = nullptr) const {
        for (const GameObject* at = &o; at != nullptr; at = at->parent())
            for (Rigidbody* rb : at->getComponents<Rigidbody>())
                if (auto it = bodyIndex.find(rb); it != bodyIndex.end() && it->second != except) return it->second;
        return nullptr;
    }

    /// A new entry for `c` in `list` and `index`.
    template <class E, class C>
    E& enlist(std::vector<std::unique_ptr<E>>& list, std::unordered_map<const C*, E*>& index, C& c) {
        list.push_back(std::make_unique<E>(c, ++nextId));
        E& e = *list.back();
        index[&c] = &e;
        return e;
    }

    void addCollider(Collider& c) {
        if (colliderIndex.contains(&c)) return;
        ColliderEntry& e = enlist(colliders, colliderIndex, c);
        e.body = nearestBody(c.gameObject());
        e.watch = &watchOf(c.gameObject());
        e.watch->colliders.push_back(&e);
        buildShape(e);
        attach(e);
    }

    /// Lets `c` go; returns the trigger overlaps it had, which have now ended.
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> removeCollider(const Collider& c) {
        std::vector<std::pair<Ref<Collider>, Ref<Collider>>> ended;
        auto it = colliderIndex.find(&c);
        if (it == colliderIndex.end()) return ended;
        ColliderEntry& e = *it->second;
        std::erase_if(triggerPairs, [&](const auto& kv) {
            const TriggerPair& p = kv.second;
            if (p.trigger != &e && p.other != &e) return false;
            ended.emplace_back(p.trigger->ref, p.other->ref);
            return true;
        });
        std::erase_if(contactPairs, [&](const auto& kv) { return kv.second.a == &e || kv.second.b == &e; });
        detach(e);
        mark(freshColliders, e, &ColliderEntry::fresh, false);
        std::erase(e.watch->colliders, &e);
        release(*e.watch);
        colliderIndex.erase(it);
        std::erase_if(colliders, [&](const auto& p) { return p.get() == &e; });
        return ended;
    }

    void addRigidbody(Rigidbody& rb) {
        if (bodyIndex.contains(&rb)) return;
        BodyEntry& b = enlist(bodies, bodyIndex, rb);
        b.watch = &watchOf(rb.gameObject());
        b.watch->body = &b;
        queue(*b.watch);
        b.kinematic = rb.isKinematic;
        b.mass = rb.effectiveMass();
        b.gravity = rb.useGravity;
        b.compound = std::make_unique<btCompoundShape>();
        btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, b.compound.get());
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
        b.body->forceActivationState(DISABLE_DEACTIVATION);
        const btTransform at = poseOf(rb.gameObject()).toBt();
        b.body->setWorldTransform(at);
        b.body->setInterpolationWorldTransform(at);
        if (!b.kinematic) {
            b.body->setLinearVelocity(toBt(rb.velocity_));
            b.body->setAngularVelocity(toBt(rb.angularVelocity_));
        }
        applyFactors(b);
        // Colliders below that now belong to this body move into it.
        std::vector<BodyEntry*> touched{&b};
        for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>())
            if (auto it = colliderIndex.find(c); it != colliderIndex.end() && nearestBody(c->gameObject()) == &b)
                moveTo(*it->second, &b, touched);
        rebuildAll(touched);
    }

    void removeRigidbody(const Rigidbody& rb) {
        auto it = bodyIndex.find(&rb);
        if (it == bodyIndex.end()) return;
        BodyEntry& b = *it->second;
        bodyIndex.erase(it);
        removeFromWorld(b);
        b.watch->body = nullptr;
        release(*b.watch);
        // Its colliders go to the next body up, or stand on their own.
        std::vector<BodyEntry*> touched;
        for (auto& c : colliders)
            if (c->body == &b) moveTo(*c, nearestBody(c->collider->gameObject()), touched);
        std::erase(touched, &b);
        rebuildAll(touched);
        std::erase_if(bodies, [&](const auto& p) { return p.get() == &b; });
    }

    /// Entries whose component was freed without leaving the world.
    void pruneDead() {
        std::vector<const Collider*> deadColliders;
        for (auto& c : colliders)
            if (!c->ref) deadColliders.push_back(c->collider);
        for (const Collider* c : deadColliders) removeCollider(*c);
        std::vector<const Rigidbody*> deadBodies;
        for (auto& b : bodies)
            if (!b->ref) deadBodies.push_back(b->rb);
        for (const Rigidbody* b : deadBodies) removeRigidbody(*b);
    }

    // --- Bullet objects -------------------------------------------------------------------

    void buildShape(ColliderEntry& e) {
        const Collider& c = *e.collider;
        e.geometry = c.geometry();
        e.scale = c.gameObject().transform().lossyScale();
        e.trigger = c.isTrigger;
        e.scaled = bullet::scaleGeometry(e.geometry, e.scale);
        e.shape = bullet::makeShape(e.scaled);
        if (e.shape) e.shape->setUserPointer(&e);
        e.pose = bullet::shapePose(poseOf(c.gameObject()), e.scaled);
        mark(freshColliders, e, &ColliderEntry::fresh, true);
    }

    /// Puts `e` into Bullet: into its body's compound, or as an object of its own.
    void attach(ColliderEntry& e, bool rebuildBody = true) {
        if (!e.shape) return;
        if (e.solidOfBody()) {
            e.body->solids.push_back(&e);
            if (rebuildBody) rebuild(*e.body);
            return;
        }
        const btTransform at = e.pose.toBt();
        if (e.trigger) {
            e.object = std::make_unique<btCollisionObject>();
            e.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        } else {
            // A solid without a body is moved by its transform. It stands still (a static body,
            // which a step does not visit) until it first moves; then it becomes kinematic (see
            // drive), so that what it pushes feels its speed.
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, e.shape.get());
            auto body = std::make_unique<btRigidBody>(info);
            body->setInterpolationWorldTransform(at);
            e.object = std::move(body);
        }
        e.object->setCollisionShape(e.shape.get());
        e.object->setUserPointer(&e);
        e.object->setWorldTransform(at);
        if (auto* body = btRigidBody::upcast(e.object.get())) world.addRigidBody(body, kGroup, kMask);
        else world.addCollisionObject(e.object.get(), kGroup, kMask);
        e.object->forceActivationState(DISABLE_DEACTIVATION);  // a static body is added asleep
        mark(touchedColliders, e, &ColliderEntry::touched, true);
    }

    /// The solid without a body `e` moves from now on: kinematic, its speed worked out in each
    /// step from the pose before it (the pose it stood at until now).
    void drive(ColliderEntry& e) {
        auto* body = btRigidBody::upcast(e.object.get());
        body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
        mark(drivenSolids, e, &ColliderEntry::driven, true);
    }

    /// Takes `e` out of Bullet.
    void detach(ColliderEntry& e, bool rebuildBody = true) {
        if (e.object) {
            world.removeCollisionObject(e.object.get());
            e.object.reset();
            mark(touchedColliders, e, &ColliderEntry::touched, false);
            mark(drivenSolids, e, &ColliderEntry::driven, false);
        }
        if (e.body != nullptr) {
            auto& s = e.body->solids;
            if (auto it = std::find(s.begin(), s.end(), &e); it != s.end()) {
                s.erase(it);
                e.child = -1;
                if (rebuildBody) rebuild(*e.body);
            }
        }
    }

    /// Gives `e` to `body` (or none); the bodies whose shape changed join `touched`.
    void moveTo(ColliderEntry& e, BodyEntry* body, std::vector<BodyEntry*>& touched) {
        if (e.body == body) return;
        if (e.body != nullptr && std::find(e.body->solids.begin(), e.body->solids.end(), &e) != e.body->solids.end())
            touched.push_back(e.body);
        detach(e, false);
        e.body = body;
        attach(e, false);
        if (body != nullptr && e.solidOfBody()) touched.push_back(body);
    }

    void rebuildAll(std::vector<BodyEntry*>& touched) {
        for (std::size_t i = 0; i < touched.size(); ++i)
            if (std::find(touched.begin(), touched.begin() + static_cast<std::ptrdiff_t>(i), touched[i]) ==
                touched.begin() + static_cast<std::ptrdiff_t>(i))
                rebuild(*touched[i]);
    }

    void addToWorld(BodyEntry& b) {
        world.addRigidBody(b.body.get(), kGroup, kMask);
        b.inWorld = true;
        applyGravity(b);
    }

    void removeFromWorld(BodyEntry& b) {
        if (b.inWorld) world.removeRigidBody(b.body.get());
        b.inWorld = false;
    }

    /// Rebuilds the compound shape of `b` from its solids and puts it (back) in the world.
    void rebuild(BodyEntry& b) {
        removeFromWorld(b);
        const Pose bodyPose = poseOf(b.rb->gameObject());
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
        for (std::size_t i = 0; i < b.solids.size(); ++i) {
            ColliderEntry& e = *b.solids[i];
            e.offset = bullet::shapePose(poseOf(e.collider->gameObject()), e.scaled).relativeTo(bodyPose);
            e.child = static_cast<int>(i);
            compound->addChildShape(e.offset.toBt(), e.shape.get());
        }
        b.body->setCollisionShape(compound.get());
        b.compound = std::move(compound);
        applyMass(b);
        addToWorld(b);
    }

    void applyMass(BodyEntry& b) {
        btRigidBody& body = *b.body;
        int flags = body.getCollisionFlags();
        if (b.kinematic) {
            body.setMassProps(0, btVector3(0, 0, 0));
            flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
        } else {
            btVector3 inertia(b.mass * 0.1f, b.mass * 0.1f, b.mass * 0.1f);
            if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(b.mass, inertia);
            body.setMassProps(b.mass, inertia);
            flags &= ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        }
        body.setCollisionFlags(flags);
        body.updateInertiaTensor();
    }

    void applyGravity(BodyEntry& b) {
        btRigidBody& body = *b.body;
        if (b.gravity && !b.kinematic) {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(world.getGravity());
        } else {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
    }

    void applyFactors(BodyEntry& b) {
        b.linearMask = b.rb->linearMask();
        b.angularMask = b.rb->angularMask();
        b.body->setLinearFactor(toBt(b.linearMask));
        b.body->setAngularFactor(toBt(b.angularMask));
    }

    // --- Scene to Bullet ------------------------------------------------------------------

    /// Brings Bullet up to date with the scene. Before a step (`step`): the settings and shapes
    /// of every collider and body, then the poses of what moved since the last pull. Before a
    /// ray cast: the shapes of the colliders taken in since the last step and of those that
    /// moved, then the poses of what moved. The objects placed anew are left in
    /// `placedColliders` and `placedBodies`.
    void pullScene(bool step, double dt) {
        placedColliders.clear();
        placedBodies.clear();
        if (step) {
            refreshColliders();
            clear(freshColliders, &ColliderEntry::fresh);
            for (auto& b : bodies) refreshBody(*b, dt);
        } else {
            // The colliders taken in since the last step and those that moved (and may have been
            // rescaled), in the order they were taken in, as a step would.
            checking.assign(freshColliders.begin(), freshColliders.end());
            for (const PoseWatch* w : movedWatches) checking.insert(checking.end(), w->colliders.begin(), w->colliders.end());
            std::sort(checking.begin(), checking.end(), [](const ColliderEntry* a, const ColliderEntry* b) { return a->id < b->id; });
            checking.erase(std::unique(checking.begin(), checking.end()), checking.end());
            for (ColliderEntry* c : checking) refreshCollider(*c);
        }
        pullMoves();
    }

    /// Places again what the watches say moved: the colliders on those objects, then the bodies
    /// they belong to, in the order the bodies were taken in.
    void pullMoves() {
        pulling.swap(movedWatches);
        for (PoseWatch* w : pulling) {
            w->queued = false;
            if (!w->object) continue;
            for (ColliderEntry* c : w->colliders) pullColliderPose(*c);
            if (w->body != nullptr) pullLater(*w->body);
        }
        pulling.clear();
        std::sort(bodiesToPull.begin(), bodiesToPull.end(), [](const BodyEntry* a, const BodyEntry* b) { return a->id < b->id; });
        for (BodyEntry* b : bodiesToPull) {
            b->pullPending = false;
            if (b->ref) pullBodyPose(*b);
        }
        bodiesToPull.clear();
    }

    void pullLater(BodyEntry& b) {
        if (b.pullPending) return;
        b.pullPending = true;
        bodiesToPull.push_back(&b);
    }

    void pullColliderPose(ColliderEntry& c) {
        if (!c.ref) return;
        const Pose pose = bullet::shapePose(poseOf(c.collider->gameObject()), c.scaled);
        if (pose.position == c.pose.position && pose.rotation == c.pose.rotation) return;
        c.pose = pose;
        if (c.object) {
            if (!c.trigger && c.body == nullptr && c.driven < 0) drive(c);
            c.object->setWorldTransform(pose.toBt());
            mark(touchedColliders, c, &ColliderEntry::touched, true);
            placedColliders.push_back(&c);
        } else if (c.body != nullptr) {
            pullLater(*c.body);  // a solid of the body moved relative to it
        }
    }

    /// Lets go of the entries whose component was freed, and rebuilds the shapes of the colliders
    /// whose settings changed, in the order they were taken in (one pass when nothing was freed).
    void refreshColliders() {
        bool pruned = false;
        if (std::any_of(bodies.begin(), bodies.end(), [](const auto& b) { return !b->ref; })) {
            pruneDead();
            pruned = true;
        }
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            ColliderEntry& e = *colliders[i];
            if (e.ref) {
                if (shapeChanged(e)) refreshCollider(e);
            } else if (!pruned) {
                pruneDead();  // then every collider again; those already looked at are unchanged
                pruned = true;
                i = static_cast<std::size_t>(-1);
            }
        }
    }

    /// Rebuilds the shape of `e` when its geometry, trigger flag or scale changed (the scale is
    /// looked at only when its transform said it moved).
    void refreshCollider(ColliderEntry& e) {
        if (e.ref && shapeChanged(e)) {
            detach(e);
            buildShape(e);
            attach(e);
        }
    }

    /// Whether the geometry, trigger flag or scale of the (live) collider of `e` changed since its
    /// shape was built; the scale is looked at only when its transform said it moved.
    static bool shapeChanged(const ColliderEntry& e) {
        const Collider& c = *e.collider;
        if (c.isTrigger != e.trigger) return true;
        // Compared as stored (the geometry kept is a copy of one the collider gave), which is
        // cheaper than field by field.
        static_assert(sizeof(ColliderGeometry) == 2 * sizeof(int) + 2 * sizeof(glm::vec3) + 2 * sizeof(float), "no padding");
        const ColliderGeometry g = c.geometry();
        if (std::memcmp(&g, &e.geometry, sizeof g) != 0) return true;
        return e.watch->queued && c.gameObject().transform().lossyScale() != e.scale;
    }

    void refreshBody(BodyEntry& b, double dt) {
        Rigidbody& rb = *b.rb;
        if (rb.isKinematic != b.kinematic) switchKinematic(b);
        if (rb.effectiveMass() != b.mass) {
            b.mass = rb.effectiveMass();
            applyMass(b);
        }
        if (rb.useGravity != b.gravity) {
            b.gravity = rb.useGravity;
            applyGravity(b);
        }
        if (rb.linearMask() != b.linearMask || rb.angularMask() != b.angularMask) applyFactors(b);
        if (dt > 0) b.body->setDamping(dampingFor(rb.drag, dt), dampingFor(rb.angularDrag, dt));
    }

    /// Held where it stands (kinematic) or let go from there at rest (dynamic).
    void switchKinematic(BodyEntry& b) {
        Rigidbody& rb = *b.rb;
        removeFromWorld(b);
        b.kinematic = rb.isKinematic;
        if (b.kinematic) {
            rb.velocity_ = rb.angularVelocity_ = glm::vec3(0.0f);
            rb.velocitySet_ = rb.angularVelocitySet_ = false;
            rb.force_ = rb.torque_ = rb.angularAcceleration_ = rb.angularImpulse_ = glm::vec3(0.0f);
        } else {
            // Released at rest; what the game set or added since the release still counts.
            if (!rb.velocitySet_) rb.velocity_ = glm::vec3(0.0f);
            if (!rb.angularVelocitySet_) rb.angularVelocity_ = glm::vec3(0.0f);
        }
        btRigidBody& body = *b.body;
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.clearForces();
        const btTransform at = poseOf(rb.gameObject()).toBt();
        body.setWorldTransform(at);
        body.setInterpolationWorldTransform(at);
        applyMass(b);
        addToWorld(b);
        b.written = false;
    }

    void pullBodyPose(BodyEntry& b) {
        const GameObject& o = b.rb->gameObject();
        const Transform& t = o.transform();
        const Pose pose = poseOf(o);
        bool placed = false;
        if (b.kinematic) {
            // Bullet works out the speed of the move from the last step's pose.
            b.body->setWorldTransform(pose.toBt());
            placed = true;
        } else if (!b.written || t.localPosition() != b.writtenPosition || t.localRotation() != b.writtenRotation) {
            b.body->setWorldTransform(pose.toBt());
            b.body->setInterpolationWorldTransform(pose.toBt());
            b.written = true;
            b.writtenPosition = t.localPosition();
            b.writtenRotation = t.localRotation();
            placed = true;
        }
        // Colliders on objects below the body may have moved relative to it.
        for (ColliderEntry* e : b.solids) {
            const Pose offset = e->pose.relativeTo(pose);
            if (!offset.near(e->offset, kOffsetTolerance)) {
                e->offset = offset;
                b.compound->updateChildTransform(e->child, offset.toBt(), true);
                placed = true;
            }
        }
        if (placed) placedBodies.push_back(&b);
    }

    /// Velocities set and forces added since the last step.
    void pushMotion(BodyEntry& b, double dt) {
        Rigidbody& rb = *b.rb;
        btRigidBody& body = *b.body;
        b.preStepPosition = toGlm(body.getWorldTransform().getOrigin());
        if (b.kinematic) {
            b.preStepVelocity = glm::vec3(0.0f);
            return;
        }
        if (rb.velocitySet_) body.setLinearVelocity(toBt(rb.velocity_ * b.linearMask));
        if (rb.angularVelocitySet_) body.setAngularVelocity(toBt(rb.angularVelocity_ * b.angularMask));
        if (rb.angularAcceleration_ != glm::vec3(0.0f))
            body.setAngularVelocity(body.getAngularVelocity() +
                                    toBt(rb.angularAcceleration_ * static_cast<float>(dt) * b.angularMask));
        body.applyCentralForce(toBt(rb.force_));
        body.applyTorque(toBt(rb.torque_));
        body.applyTorqueImpulse(toBt(rb.angularImpulse_));
        rb.velocitySet_ = rb.angularVelocitySet_ = false;
        rb.force_ = rb.torque_ = rb.angularAcceleration_ = rb.angularImpulse_ = glm::vec3(0.0f);
        b.preStepVelocity = toGlm(body.getLinearVelocity());
    }

    // --- Bullet to scene ------------------------------------------------------------------

    void pushBodyPose(BodyEntry& b) {
        if (b.kinematic) return;
        btRigidBody& body = *b.body;
        Pose pose = Pose::fromBt(body.getWorldTransform());
        glm::vec3 v = toGlm(body.getLinearVelocity());
        if (b.linearMask != glm::vec3(1.0f)) {
            // Frozen axes stay exactly where they were.
            for (int i = 0; i < 3; ++i)
                if (b.linearMask[i] == 0.0f) {
                    pose.position[i] = b.preStepPosition[i];
                    v[i] = 0.0f;
                }
            body.setWorldTransform(pose.toBt());
            body.setInterpolationWorldTransform(pose.toBt());
            body.setLinearVelocity(toBt(v));
        }
        Transform& t = b.rb->gameObject().transform();
        t.setPosition(pose.position);
        t.setRotation(pose.rotation);
        b.written = true;
        b.writtenPosition = t.localPosition();
        b.writtenRotation = t.localRotation();
        b.rb->velocity_ = v;
        b.rb->angularVelocity_ = toGlm(body.getAngularVelocity());
    }

    // --- Events ---------------------------------------------------------------------------

    /// The collider behind a contact point's side: a compound child, or the object's own.
    static ColliderEntry* colliderAt(const btCollisionObject* o, int index) {
        auto* e = static_cast<Entry*>(o->getUserPointer());
        if (e == nullptr) return nullptr;
        if (!e->isBody) return static_cast<ColliderEntry*>(e);
        const auto* compound = static_cast<const btCompoundShape*>(o->getCollisionShape());
        if (index < 0 || index >= compound->getNumChildShapes()) return nullptr;
        return static_cast<ColliderEntry*>(compound->getChildShape(index)->getUserPointer());
    }

    glm::vec3 velocityOf(const ColliderEntry& e) const {
        if (e.body != nullptr)
            return e.body->kinematic ? toGlm(e.body->body->getLinearVelocity()) : e.body->preStepVelocity;
        if (const auto* body = btRigidBody::upcast(e.object.get())) return toGlm(body->getLinearVelocity());
        return glm::vec3(0.0f);
    }

    static bool movesDynamically(const ColliderEntry& e) { return e.body != nullptr && !e.body->kinematic; }

    void gatherEvents() {
        ++stamp;
        const int manifolds = dispatcher.getNumManifolds();
        for (int m = 0; m < manifolds; ++m) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            for (int i = 0; i < manifold->getNumContacts(); ++i) {
                const btManifoldPoint& pt = manifold->getContactPoint(i);
                ColliderEntry* a = colliderAt(manifold->getBody0(), pt.m_index0);
                ColliderEntry* b = colliderAt(manifold->getBody1(), pt.m_index1);
                if (a == nullptr || b == nullptr || a == b) continue;
                if (a->trigger || b->trigger) seeOverlap(*a, *b, pt);
                else seeContact(*a, *b, pt);
            }
        }
        for (auto it = triggerPairs.begin(); it != triggerPairs.end();) {
            TriggerPair& p = it->second;
            if (p.last != stamp) {
                triggerEvents.push_back({TriggerPhase::Exit, p.trigger->ref, p.other->ref});
                it = triggerPairs.erase(it);
                continue;
            }
            triggerEvents.push_back({p.first == stamp ? TriggerPhase::Enter : TriggerPhase::Stay, p.trigger->ref, p.other->ref});
            ++it;
        }
        for (auto it = contactPairs.begin(); it != contactPairs.end();) {
            ContactPair& p = it->second;
            if (stamp - p.last > kContactGrace) {
                it = contactPairs.erase(it);
                continue;
            }
            if (p.first == stamp) {
                const float speed = glm::length(velocityOf(*p.a) - velocityOf(*p.b));
                contactEvents.push_back({p.a->ref, p.b->ref, p.point, p.normal, speed});
            }
            ++it;
        }
    }

    void seeOverlap(ColliderEntry& a, ColliderEntry& b, const btManifoldPoint& pt) {
        if (pt.getDistance() > 0) return;
        auto [it, added] = triggerPairs.try_emplace(keyOf(a, b));
        TriggerPair& p = it->second;
        if (added) {
            const bool aIsTrigger = a.trigger;
            p = {aIsTrigger ? &a : &b, aIsTrigger ? &b : &a, stamp, stamp};
        }
        p.last = stamp;
    }

    void seeContact(ColliderEntry& a, ColliderEntry& b, const btManifoldPoint& pt) {
        if (!movesDynamically(a) && !movesDynamically(b)) return;
        const PairKey key = keyOf(a, b);
        auto it = contactPairs.find(key);
        if (it != contactPairs.end()) {
            ContactPair& p = it->second;
            // Touching pairs stay touching while Bullet keeps any point for them.
            p.last = stamp;
            if (p.first == stamp && pt.getDistance() < p.depth) record(p, &a == p.a, pt);
            return;
        }
        if (pt.getDistance() > 0) return;
        ContactPair p{&a, &b, stamp, stamp};
        record(p, true, pt);
        contactPairs.emplace(key, p);
    }

    /// Keeps `pt` as the pair's contact; `sameOrder` when its body 0 is the pair's a.
    static void record(ContactPair& p, bool sameOrder, const btManifoldPoint& pt) {
        p.depth = pt.getDistance();
        p.point = (toGlm(pt.getPositionWorldOnA()) + toGlm(pt.getPositionWorldOnB())) * 0.5f;
        // Bullet's normal points from body 1 toward body 0.
        const glm::vec3 towardBody1 = -toGlm(pt.m_normalWorldOnB);
        p.normal = sameOrder ? towardBody1 : -towardBody1;
    }

    // --- The step -------------------------------------------------------------------------

    void step(double dt) {
        triggerEvents.clear();
        contactEvents.clear();
        if (dt <= 0) return;
        pullScene(true, dt);
        for (auto& b : bodies) pushMotion(*b, dt);
        nameMovers();
        world.stepSimulation(static_cast<btScalar>(dt), 0);
        for (auto& b : bodies) pushBodyPose(*b);
        gatherEvents();
    }

    /// Tells Bullet's world which objects the step must look at: the bodies, the objects added
    /// or placed since the last step, and the solids without a body that move (their bounds
    /// change when a body pushes back).
    void nameMovers() {
        world.boundsToCheck.clear();
        world.kinematicBodies.clear();
        for (ColliderEntry* c : touchedColliders) world.boundsToCheck.push_back(c->object.get());
        clear(touchedColliders, &ColliderEntry::touched);
        for (ColliderEntry* c : drivenSolids) {
            auto* body = btRigidBody::upcast(c->object.get());
            world.boundsToCheck.push_back(body);
            world.kinematicBodies.push_back(body);
        }
        for (auto& b : bodies) {
            if (!b->inWorld) continue;
            world.boundsToCheck.push_back(b->body.get());
            if (b->kinematic) world.kinematicBodies.push_back(b->body.get());
        }
    }

    // --- Ray casts ------------------------------------------------------------------------

    struct RayCallback final : btCollisionWorld::RayResultCallback {
        RayCallback(glm::vec3 o, std::uint32_t m, QueryTriggers t) : origin(o), mask(m), triggers(t) {}
        glm::vec3 origin;
        std::uint32_t mask;
        QueryTriggers triggers;
        ColliderEntry* hit = nullptr;
        btVector3 normal{0, 0, 0};

        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            const int index = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
            ColliderEntry* e = colliderAt(r.m_collisionObject, index);
            if (e == nullptr || !e->ref || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
            if (e->trigger && triggers == QueryTriggers::Ignore) return m_closestHitFraction;
            if ((layerBit(e->collider->gameObject().layer()) & mask) == 0) return m_closestHitFraction;
            // A ray that starts inside a collider does not hit it.
            if (bullet::contains(e->scaled, e->pose, origin)) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            hit = e;
            normal = normalInWorldSpace ? r.m_hitNormalLocal
                                        : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            return r.m_hitFraction;
        }
    };

    std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t mask,
                                      QueryTriggers triggers) {
        const float length = glm::length(direction);
        if (!(length > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(length)) return std::nullopt;
        const glm::vec3 dir = direction / length;
        const float reach = std::min(maxDistance, kMaxRayLength);
        // The scene may have moved since the last step: what did is placed, and its bounds
        // brought up to date, in the order the objects were taken in.
        if (!movedWatches.empty() || !freshColliders.empty()) {
            pullScene(false, 0);
            const auto byId = [](const auto* a, const auto* b) { return a->id < b->id; };
            std::sort(placedColliders.begin(), placedColliders.end(), byId);
            std::sort(placedBodies.begin(), placedBodies.end(), byId);
            for (ColliderEntry* c : placedColliders) world.updateSingleAabb(c->object.get());
            for (BodyEntry* b : placedBodies) world.updateSingleAabb(b->body.get());
        }
        const glm::vec3 to = origin + dir * reach;
        RayCallback cb(origin, mask, triggers);
        world.rayTest(toBt(origin), toBt(to), cb);
        if (cb.hit == nullptr) return std::nullopt;
        const float distance = static_cast<float>(cb.m_closestHitFraction) * reach;
        const glm::vec3 n = toGlm(cb.normal);
        return RaycastHit{cb.hit->collider, origin + dir * distance, glm::length(n) > 0 ? glm::normalize(n) : n, distance};
    }
};

BulletPhysicsWorld::BulletPhysicsWorld(Engine& engine, glm::vec3 gravity) : impl_(std::make_unique<Impl>(engine, gravity)) {
    for (Rigidbody* rb : engine.findObjectsOfType<Rigidbody>())
        if (rb->isActiveAndEnabled()) impl_->addRigidbody(*rb);
    for (Collider* c : engine.findObjectsOfType<Collider>())
        if (c->isActiveAndEnabled()) impl_->addCollider(*c);
}

BulletPhysicsWorld::~BulletPhysicsWorld() = default;

BulletPhysicsWorld& BulletPhysicsWorld::install(Engine& engine, glm::vec3 gravity) {
    auto world = std::make_unique<BulletPhysicsWorld>(engine, gravity);
    BulletPhysicsWorld& ref = *world;
    engine.setPhysicsWorld(std::move(world));
    return ref;
}

void BulletPhysicsWorld::step(double dt) { impl_->step(dt); }

std::span<const TriggerEvent> BulletPhysicsWorld::triggerEvents() const { return impl_->triggerEvents; }

std::span<const ContactEvent> BulletPhysicsWorld::contactEvents() const { return impl_->contactEvents; }

void BulletPhysicsWorld::addCollider(Collider& collider) { impl_->addCollider(collider); }

void BulletPhysicsWorld::removeCollider(Collider& collider) {
    // The overlaps end now; both sides hear it (after the step's other events when they are
    // going out).
    for (auto& [trigger, other] : impl_->removeCollider(collider))
        if (trigger && other) dispatchTrigger(TriggerPhase::Exit, *trigger, *other);
}

void BulletPhysicsWorld::addRigidbody(Rigidbody& body) { impl_->addRigidbody(body); }

void BulletPhysicsWorld::removeRigidbody(Rigidbody& body) { impl_->removeRigidbody(body); }

glm::vec3 BulletPhysicsWorld::gravity() const { return toGlm(impl_->world.getGravity()); }

void BulletPhysicsWorld::setGravity(glm::vec3 g) {
    impl_->world.setGravity(toBt(g));
    for (auto& b : impl_->bodies) impl_->applyGravity(*b);
}

std::size_t BulletPhysicsWorld::colliderCount() const { return impl_->colliders.size(); }

std::size_t BulletPhysicsWorld::rigidbodyCount() const { return impl_->bodies.size(); }

btDiscreteDynamicsWorld& BulletPhysicsWorld::bulletWorld() { return impl_->world; }

btRigidBody* BulletPhysicsWorld::bulletBody(const Rigidbody& body) const {
    auto it = impl_->bodyIndex.find(&body);
    return it == impl_->bodyIndex.end() ? nullptr : it->second->body.get();
}

std::optional<RaycastHit> BulletPhysicsWorld::castRay(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                      std::uint32_t layerMask, QueryTriggers triggers) {
    return impl_->raycast(origin, direction, maxDistance, layerMask, triggers);
}

}  // namespace tw
