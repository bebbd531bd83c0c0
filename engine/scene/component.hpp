#pragma once
// The base of every behaviour attached to a scene object. The engine calls the hooks below at
// fixed moments of the frame (docs/ARCHITECTURE.md gives the order):
//
//   awake        once, when the object is first active (before any start in the same batch)
//   onEnable     each time the component becomes enabled on an active object
//   start        once, before the first frame step, and only while enabled
//   fixedUpdate  every physics step;  update  every frame;  lateUpdate  after all frame steps
//   onDisable    each time it stops being enabled and active; also before onDestroy
//   onDestroy    once, when destroyed (only if awake ran)
//   onTrigger*, onCollisionEnter   physics events, sent to every component of the object
//   onApplicationPause             the app goes to the background (true) and comes back (false)
//
// An exception thrown from a hook (a SceneSetupError for a missing reference, or any other)
// ends that hook only; the engine logs it with the component and the object path.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/value.hpp"
#include "engine/scene/component_type.hpp"
#include "engine/threads/main_loop_poster.hpp"

namespace tw {

class GameObject;
class Transform;
class Engine;
class Collider;
struct Collision;
class Routine;
struct RoutineState;

/// A started routine; stop it with Component::stopRoutine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    /// True while the routine has neither finished nor been stopped.
    bool running() const;
    std::shared_ptr<RoutineState> state() const { return state_.lock(); }

private:
    std::weak_ptr<RoutineState> state_;
};

class Component {
public:
    static const ComponentType& staticType();
    virtual const ComponentType& type() const { return staticType(); }

    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    /// The engine this component runs in.
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    /// Enables or disables the component; calls onEnable / onDisable when the object is active.
    void setEnabled(bool on);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// "Type on /Root/Child", for log messages.
    std::string describe() const;
    const Lifetime& lifetime() const { return life_; }
    bool destroyed() const { return destroyed_; }

    // Waiting routines. A routine runs at once up to its first wait; it ends when it returns, is
    // stopped, the component is destroyed or its object is deactivated.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();

    // Delayed calls of this component's own parameterless operations, by name, in scaled time.
    // They go on while the component is disabled and end when it is destroyed.
    void invoke(std::string_view operation, double delay);
    void invokeRepeating(std::string_view operation, double delay, double interval);
    void cancelInvoke();
    void cancelInvoke(std::string_view operation);
    bool isInvoking() const;
    bool isInvoking(std::string_view operation) const;

    // Work handed back to the main loop on this component's behalf. The action runs in the
    // main-loop queue phase at the end of a frame, and only if the component has not been
    // destroyed by then; an exception it throws is logged against the component.
    /// Queues `action` (main thread).
    void post(MainLoopPoster::Action action) const;
    /// A poster that other threads (SDK callbacks, workers) keep and post through for this
    /// component, and that HTTP and ping requests take; see MainLoopPoster. Made on the main
    /// thread; using it is safe from any thread, also after the component is gone.
    MainLoopPoster poster() const;

    /// Calls the operation `name` of this component with `args` (converted to its parameter
    /// types). Throws SceneSetupError when there is no such operation.
    void callOperation(std::string_view name, std::span<const Value> args = {});

protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*contact*/) {}
    virtual void onApplicationPause(bool /*paused*/) {}

private:
    friend class GameObject;
    friend class Engine;
    friend class Lifecycle;
    friend class PhysicsEvents;  // delivers the trigger and contact hooks

    /// Recomputes `stepReady_` from the flags and the object's activity.
    void refreshStepReady();

    GameObject* owner_ = nullptr;
    bool stepReady_ = false;  // started, enabled, alive and active: per-step hooks run
    Lifetime life_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableDelivered_ = false;  // onEnable ran and onDisable has not yet
    bool destroyPending_ = false;
    bool destroyed_ = false;
    std::uint64_t sequence_ = 0;
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace tw
