#include "engine/loop/engine.hpp"

#include <algorithm>

namespace tw {

Engine::Engine(const TimeSettings& time, std::shared_ptr<PlatformLog> log, std::unique_ptr<Preferences> prefs)
    : SceneHost(*this),
      time_(time),
      log_(log ? std::move(log) : std::make_shared<PlatformLog>()),
      prefs_(prefs ? std::move(prefs) : std::make_unique<MemoryPreferences>()),
      routines_(time_, [this](Component* owner, const char* what) { reportError(owner, "routine", what); }),
      delayed_(time_, [this](Component& owner, const std::string& op) {
          guard(&owner, op.c_str(), [&] { owner.callOperation(op); });
      }),
      persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad")) {
    persistent_->live_ = true;
    becomeCurrent();
}

Engine::~Engine() {
    TW_MAIN_THREAD_ONLY(mainThread_, "the engine (shutting down)");
    shuttingDown_ = true;
    // Every object gets its onDisable / onDestroy, newest scenes first, the kept ones last.
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) unloadRoots(**it);
    unloadRoots(*persistent_);
    scenes_.clear();
    hierarchyChanged();
    resignCurrent();
}

Engine& Engine::current() { return SceneHost::current().engine(); }

Engine* Engine::currentOrNull() {
    SceneHost* host = SceneHost::currentOrNull();
    return host != nullptr ? &host->engine() : nullptr;
}

void Engine::setPreferences(std::unique_ptr<Preferences> prefs) {
    TW_MAIN_THREAD_ONLY(mainThread_, "Engine::setPreferences");
    if (prefs) prefs_ = std::move(prefs);
}

void Engine::reportError(const Component* c, std::string_view step, std::string_view what) {
    std::string msg;
    if (c != nullptr) msg = c->describe() + ": " + std::string(step) + ": " + std::string(what);
    else msg = std::string(step) + ": " + std::string(what);
    log_->error(msg);
    if (reportingError_) return;
    reportingError_ = true;
    for (const auto& listener : errorListeners_) {
        try {
            listener(msg);
        } catch (...) {
        }
    }
    reportingError_ = false;
}

template <class F>
void Engine::forEachLive(StepList& list, const char* step, F&& f) {
    // Components awoken during this pass join the list at the next start phase, so it does not
    // change under the loop; destroyed ones are removed at the end of the frame.
    const std::size_t n = list.live.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list.live[i];
        if (!c->stepReady_) continue;
        try {
            f(*c);
        } catch (const std::exception& e) {
            reportError(c, step, e.what());
        } catch (...) {
            reportError(c, step, "unknown error");
        }
    }
}

void Engine::runFrame(double realSeconds) {
    TW_MAIN_THREAD_ONLY(mainThread_, "Engine::runFrame");
    const int physicsSteps = time_.beginFrame(realSeconds);

    // 1. Pending scene loads.
    runSceneLoads();
    // 2. Start of components woken since the last frame.
    runStarts();
    // 3. Physics steps.
    for (int i = 0; i < physicsSteps; ++i) runPhysicsStep();
    // 4. Input.
    input_.beginFrame();
    for (auto& stage : inputStages_) guard(nullptr, "input", stage);
    // 5. Frame steps.
    forEachLive(updates_, "update", [](Component& c) { c.update(); });
    // 6. Routines and delayed calls.
    routines_.runFrameWaits();
    delayed_.run();
    // 7. Late steps.
    forEachLive(lateUpdates_, "lateUpdate", [](Component& c) { c.lateUpdate(); });
    // 8. Rendering.
    for (auto& stage : renderStages_) guard(nullptr, "render", stage);
    // 9. End-of-frame routines.
    routines_.runEndOfFrameWaits();
    // 10. Destruction.
    runDestruction();
    // 11. The main-loop queue.
    queue_->runPending([this](const char* what) { reportError(nullptr, "main-loop action", what); });
}

void Engine::runPhysicsStep() {
    time_.beginPhysicsStep();
    forEachLive(fixedUpdates_, "fixedUpdate", [](Component& c) { c.fixedUpdate(); });
    if (physics_) {
        guard(nullptr, "physics", [&] { physics_->step(time_.fixedDeltaTime()); });
        physics_->deliverEvents();
    }
    routines_.runPhysicsStepWaits();
    time_.endPhysicsStep();
}

void Engine::setApplicationPaused(bool paused) {
    TW_MAIN_THREAD_ONLY(mainThread_, "Engine::setApplicationPaused");
    if (paused_ == paused) return;
    paused_ = paused;
    std::vector<Ref<Component>> comps;
    for (Scene* s : loadedScenes()) {
        for (const auto& root : s->roots()) {
            std::vector<Component*> found;
            collect(*root, found, true);
            for (Component* c : found)
                if (c->awoken_ && c->enabled_) comps.emplace_back(c);
        }
    }
    // Only enabled components on active objects hear it, as they stand when their turn comes.
    for (auto& r : comps)
        if (Component* c = r.get(); c != nullptr && c->isActiveAndEnabled()) guard(c, "onApplicationPause", [&] { c->onApplicationPause(paused); });
    for (auto& l : pauseListeners_) guard(nullptr, "pause listener", [&] { l(paused); });
}

}  // namespace tw
