#pragma once
// The engine: the loaded scenes, the clocks, input, the routine and delayed-call schedulers,
// physics stepping, the main-loop queue and the platform services, driven one frame at a time
// by a front end (the headless runner or the window). docs/ARCHITECTURE.md gives the frame order.
//
// One engine is current at a time (Engine::current()); components reach it through their object.
// The engine belongs to the thread that made it, the main thread: its scenes, objects, lookups,
// services and preferences are used there only (debug and sanitizer builds stop the program
// otherwise). Other threads reach it through the main-loop queue and the log only.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/preferences.hpp"
#include "engine/input/input.hpp"
#include "engine/loop/physics_stage.hpp"
#include "engine/threads/main_loop_poster.hpp"
#include "engine/threads/main_loop_queue.hpp"
#include "engine/core/thread_check.hpp"
#include "engine/loop/found_objects.hpp"
#include "engine/routine/delayed_calls.hpp"
#include "engine/routine/routine_scheduler.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_host.hpp"
#include "engine/scene/scene_registry.hpp"
#include "engine/time/time.hpp"

namespace tw {

enum class LoadSceneMode { Single, Additive };

/// A background scene load. The new scene is built, then held back (progress 0.9) until
/// `allowSceneActivation` is true; it takes over at the start of the next frame after that.
class AsyncSceneLoad {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    const std::string& sceneName() const { return name_; }
    LoadSceneMode mode() const { return mode_; }
    bool allowSceneActivation = true;

private:
    friend class Engine;
    std::string name_;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
};

class Engine final : public SceneHost {
public:
    explicit Engine(const TimeSettings& time = {}, std::shared_ptr<PlatformLog> log = nullptr,
                    std::unique_ptr<Preferences> prefs = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine in use; throws SceneSetupError when there is none.
    static Engine& current();
    static Engine* currentOrNull();

    // --- Subsystems -------------------------------------------------------------------------
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    /// The queue other threads hand work back through; it runs at the end of every frame. Safe
    /// from any thread while the engine lives; threads that may outlive it keep a poster.
    MainLoopQueue& mainLoopQueue() { return *queue_; }
    /// A poster to this engine's queue for work on nobody's behalf (platform workers); it drops
    /// what it is given once the engine has shut down. Components post through their own poster.
    MainLoopPoster mainLoopPoster() const override { return MainLoopPoster(queue_); }
    PlatformLog& log() { return *log_; }
    std::shared_ptr<PlatformLog> sharedLog() { return log_; }
    Preferences& prefs() {
        TW_MAIN_THREAD_ONLY(mainThread_, "Engine::prefs");
        return *prefs_;
    }
    void setPreferences(std::unique_ptr<Preferences> prefs);
    RoutineScheduler& routines() override { return routines_; }
    DelayedCalls& delayedCalls() override { return delayed_; }
    SceneRegistry& scenes() { return sceneRegistry_; }
    TemplateRegistry& templates() { return templates_; }
    /// The physics simulation each physics step runs (engine/physics installs its world).
    void setPhysicsWorld(std::unique_ptr<PhysicsStage> world) { physics_ = std::move(world); }
    /// The world in use, or null.
    PhysicsWorld* physicsWorld() { return physics_ ? &physics_->world() : nullptr; }

    /// Platform and game services by type (HTTP, reachability, the state dump, ...).
    template <class T>
    T* service() const {
        TW_MAIN_THREAD_ONLY(mainThread_, "Engine::service");
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    void provide(std::shared_ptr<T> s) {
        TW_MAIN_THREAD_ONLY(mainThread_, "Engine::provide");
        services_[std::type_index(typeid(T))] = std::move(s);
    }

    // --- Frames -----------------------------------------------------------------------------
    /// Runs one whole frame that lasted `realSeconds` of real (or virtual) time.
    void runFrame(double realSeconds);
    /// Front-end stages: input feeders run in the input phase, renderers in the render phase.
    void addInputStage(std::function<void()> stage) { inputStages_.push_back(std::move(stage)); }
    void addRenderStage(std::function<void()> stage) { renderStages_.push_back(std::move(stage)); }

    // --- Scenes -----------------------------------------------------------------------------
    /// A new, empty, live scene; it becomes the active scene when none is.
    Scene& createScene(std::string name);
    /// Loads the registered scene `name` at the start of the next frame. Throws
    /// SceneSetupError when no scene has that name.
    void loadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Starts a background load; see AsyncSceneLoad. Throws SceneSetupError for unknown names.
    std::shared_ptr<AsyncSceneLoad> loadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    /// The scene new objects go to: the last one loaded in single mode.
    Scene* activeScene() const;
    /// Loaded scenes in load order, then the persistent scene.
    std::vector<Scene*> loadedScenes() const;
    Scene& persistentScene() { return *persistent_; }
    Scene* findScene(std::string_view name) const;
    bool sceneLoadPending() const { return !loads_.empty(); }

    // --- Objects ----------------------------------------------------------------------------
    /// A new object in the active scene (or under `parent`).
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    /// A new object built from `tmpl`, under `parent` or at the root of the active scene. Its
    /// components wake together, in execution order, once the whole template is built. Throws
    /// SceneSetupError, building nothing, when `tmpl` is being built already (a component of it,
    /// or of a template it built, builds it again when it wakes) or when templates are being
    /// built inside one another kMaxTemplateNesting deep.
    GameObject& instantiate(const Template& tmpl, GameObject* parent = nullptr);
    GameObject& instantiate(std::string_view templateName, GameObject* parent = nullptr);
    /// Destroys at the end of this frame (or after `delay` game seconds).
    void destroy(GameObject& object, double delay = 0);
    void destroy(Component& component);
    /// Keeps a root object (and its subtree) across scene loads.
    void dontDestroyOnLoad(GameObject& object);

    // --- Lookups (loaded scenes, objects active in the hierarchy) ---------------------------
    // Lookups by type are answered from a cache until the hierarchy next changes (an object
    // made, freed, shown, hidden or moved, a component attached or destroyed, a scene loaded or
    // unloaded), so asking every frame costs a walk only when something changed.
    template <class T>
    T* findObjectOfType() const {
        return static_cast<T*>(findObjectOfType(T::staticType()));
    }
    Component* findObjectOfType(const ComponentType& type) const;
    /// Every component of type T on an active object, in lookup order: a view of the kept list.
    template <class T>
    FoundObjects<T> findObjectsOfType() const {
        return FoundObjects<T>(findObjectsOfTypeList(T::staticType()));
    }
    FoundObjects<Component> findObjectsOfType(const ComponentType& type) const {
        return FoundObjects<Component>(findObjectsOfTypeList(type));
    }
    /// The first active object named exactly `name`, or null.
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
    /// The object at "/Root/Child/..." in a loaded scene, active or not; null when none.
    GameObject* findByPath(std::string_view path) const;
    /// Calls `f` for every object of every loaded scene, depth first.
    void forEachObject(const std::function<void(GameObject&)>& f) const;

    // --- Application state ------------------------------------------------------------------
    /// The app goes to the background (true) or comes back (false).
    void setApplicationPaused(bool paused);
    bool applicationPaused() const { return paused_; }
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    /// Called with the new state when the app pauses or resumes.
    void onPauseChanged(std::function<void(bool)> f) { pauseListeners_.push_back(std::move(f)); }
    /// Called after a scene has been loaded and woken.
    void onSceneChanged(std::function<void(Scene&)> f) { sceneListeners_.push_back(std::move(f)); }

    /// True while the engine is being destroyed: nothing more is delivered.
    bool shuttingDown() const { return shuttingDown_; }
    /// Called with the message of every error the engine catches around a step (the line it
    /// logs), after logging it; crash reporting hears of exceptions the game did not catch so.
    /// A listener that throws is ignored. Main thread.
    void onError(std::function<void(const std::string&)> f) { errorListeners_.push_back(std::move(f)); }

    // --- Errors (guard: see SceneHost) -----------------------------------------------------
    /// Logs "Type on /Path: step: what" as an error.
    void reportError(const Component* c, std::string_view step, std::string_view what) override;

    // Engine use (objects and components): see SceneHost.
    void componentAttached(Component& c) override;
    void componentEnabledChanged(Component& c) override;
    void objectActivated(GameObject& root) override;
    void objectDeactivated(GameObject& root) override;
    bool constructing() const { return constructing_ > 0; }
    /// The thread the engine belongs to (the main thread), for TW_MAIN_THREAD_ONLY.
    const OwnerThread& mainThread() const override { return mainThread_; }

private:
    struct LoadRequest {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncSceneLoad> op;
        std::unique_ptr<Scene> staged;
    };

    void runSceneLoads();
    void activateScene(std::unique_ptr<Scene> scene, LoadSceneMode mode);
    void runStarts();
    void runPhysicsStep();
    void runDestruction();

    void wake(std::vector<Component*> batch, bool sortByOrder);
    void deliverEnable(Component& c);
    void deliverDisable(Component& c);
    void collect(GameObject& root, std::vector<Component*>& out, bool activeOnly) const;
    /// Runs onDisable / onDestroy for `root`'s subtree; the objects stay until freed.
    void retire(GameObject& root);
    void teardown(Component& c);
    /// Ends the lifetimes of the subtrees of `roots` and frees them, in one pass over the step
    /// lists and over each list of children (or roots) that holds some of them.
    void free(const std::vector<GameObject*>& roots);
    /// Retires and frees every root of `scene`, newest first.
    void unloadRoots(Scene& scene);
    void compactLists();

    /// Components whose type has one per-step hook, by (execution order, sequence).
    struct StepList {
        std::vector<Component*> live;
        std::vector<Component*> pending;  // woken since the last start phase
    };
    template <class F>
    void forEachLive(StepList& list, const char* step, F&& f);
    void mergePending(StepList& list);

    OwnerThread mainThread_;
    Time time_;
    Input input_;
    std::shared_ptr<MainLoopQueue> queue_ = std::make_shared<MainLoopQueue>();
    std::shared_ptr<PlatformLog> log_;
    std::unique_ptr<Preferences> prefs_;
    RoutineScheduler routines_;
    DelayedCalls delayed_;
    SceneRegistry sceneRegistry_;
    TemplateRegistry templates_;
    std::unique_ptr<PhysicsStage> physics_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;

    std::unique_ptr<Scene> persistent_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    std::deque<LoadRequest> loads_;

    StepList updates_, fixedUpdates_, lateUpdates_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    struct TimedDestroy {
        Ref<GameObject> object;
        double due;
    };
    std::vector<TimedDestroy> timedDestroys_;
    bool listsDirty_ = false;

    std::vector<std::function<void()>> inputStages_, renderStages_;
    std::vector<std::function<void(bool)>> pauseListeners_;
    std::vector<std::function<void(Scene&)>> sceneListeners_;
    std::vector<std::function<void(const std::string&)>> errorListeners_;
    bool reportingError_ = false;  // an error listener's own error is not reported again

    // Answers of the lookups by type, valid while `version` is the hierarchy's.
    struct FoundOne {
        std::uint64_t version;
        Component* found;
    };
    struct FoundAll {
        std::uint64_t version;
        std::shared_ptr<std::vector<Component*>> found;  // shared with the views handed out
    };
    std::shared_ptr<const std::vector<Component*>> findObjectsOfTypeList(const ComponentType& type) const;
    mutable std::unordered_map<const ComponentType*, FoundOne> foundOne_;
    mutable std::unordered_map<const ComponentType*, FoundAll> foundAll_;

    int constructing_ = 0;
    std::vector<std::string> instantiating_;  // templates being built (and woken), outermost first
    bool paused_ = false;
    bool quitRequested_ = false;
    bool shuttingDown_ = false;
};

}  // namespace tw
