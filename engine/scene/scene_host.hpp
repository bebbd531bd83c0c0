#pragma once
// What scene objects and components need of the engine that runs them: the schedulers of their
// routines and delayed calls, notice of changes to the hierarchy (so the engine wakes, enables
// and steps what it should and drops its cached lookups), and the error guard. The engine
// (engine/loop) implements it; objects and components know the engine through it alone.
#include <cstdint>
#include <exception>
#include <string_view>

#include "engine/threads/main_loop_poster.hpp"
#include "engine/core/thread_check.hpp"

namespace tw {

class Component;
class DelayedCalls;
class Engine;
class GameObject;
class RoutineScheduler;

class SceneHost {
public:
    SceneHost(const SceneHost&) = delete;
    SceneHost& operator=(const SceneHost&) = delete;

    /// The host in use (the engine that was made last and is still there); throws
    /// SceneSetupError when there is none.
    static SceneHost& current();
    static SceneHost* currentOrNull();

    /// The engine behind this host, for components that reach the engine's other services.
    Engine& engine() const { return *engine_; }

    virtual RoutineScheduler& routines() = 0;
    virtual DelayedCalls& delayedCalls() = 0;
    /// A poster to the main-loop queue, for components that hand work back from other threads.
    virtual MainLoopPoster mainLoopPoster() const = 0;
    /// The thread the host belongs to (the main thread), for TW_MAIN_THREAD_ONLY.
    virtual const OwnerThread& mainThread() const = 0;

    /// A component was attached to an object of a live scene (or of one being built).
    virtual void componentAttached(Component& c) = 0;
    /// A component was enabled or disabled.
    virtual void componentEnabledChanged(Component& c) = 0;
    /// `root` (and its subtree) became active, or stopped being active, in the hierarchy.
    virtual void objectActivated(GameObject& root) = 0;
    virtual void objectDeactivated(GameObject& root) = 0;
    /// What the lookups by type see may have changed; their cached answers go.
    void hierarchyChanged() { ++hierarchyVersion_; }
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    /// The next number in creation order, for components.
    std::uint64_t nextSequence() { return ++sequence_; }

    /// Runs `f`; an exception ends it and is reported as an error of `step` of `c` (null when
    /// no component is concerned). Returns false when `f` threw.
    template <class F>
    bool guard(const Component* c, const char* step, F&& f) {
        try {
            f();
            return true;
        } catch (const std::exception& e) {
            reportError(c, step, e.what());
        } catch (...) {
            reportError(c, step, "unknown error");
        }
        return false;
    }
    /// Writes one error line: "Type on /Path: step: what" (or "step: what" without `c`).
    virtual void reportError(const Component* c, std::string_view step, std::string_view what) = 0;

protected:
    /// `self` is the engine that derives from this host.
    explicit SceneHost(Engine& self) : engine_(&self) {}
    ~SceneHost();
    /// Makes this host the current one; `resignCurrent` ends that (if it still is).
    void becomeCurrent();
    void resignCurrent();

private:
    Engine* engine_;
    std::uint64_t hierarchyVersion_ = 1;
    std::uint64_t sequence_ = 0;
};

}  // namespace tw
