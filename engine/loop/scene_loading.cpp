// Scene creation, loading in replace and add mode, background loads held back until allowed.
#include <algorithm>

#include "engine/loop/engine.hpp"

namespace tw {

Scene& Engine::createScene(std::string name) {
    TW_MAIN_THREAD_ONLY(mainThread_, "Engine::createScene");
    auto scene = std::make_unique<Scene>(*this, std::move(name));
    scene->live_ = true;
    Scene& ref = *scene;
    scenes_.push_back(std::move(scene));
    hierarchyChanged();
    if (active_ == nullptr) active_ = &ref;
    return ref;
}

void Engine::loadScene(std::string_view name, LoadSceneMode mode) {
    TW_MAIN_THREAD_ONLY(mainThread_, "Engine::loadScene");
    if (!sceneRegistry_.contains(name)) throw SceneSetupError("scene \"" + std::string(name) + "\" (not registered)");
    loads_.push_back(LoadRequest{std::string(name), mode, nullptr, nullptr});
}

std::shared_ptr<AsyncSceneLoad> Engine::loadSceneAsync(std::string_view name, LoadSceneMode mode) {
    TW_MAIN_THREAD_ONLY(mainThread_, "Engine::loadSceneAsync");
    if (!sceneRegistry_.contains(name)) throw SceneSetupError("scene \"" + std::string(name) + "\" (not registered)");
    auto op = std::make_shared<AsyncSceneLoad>();
    op->name_ = std::string(name);
    op->mode_ = mode;
    loads_.push_back(LoadRequest{std::string(name), mode, op, nullptr});
    return op;
}

void Engine::runSceneLoads() {
    while (!loads_.empty()) {
        LoadRequest& req = loads_.front();
        if (!req.staged) {
            const SceneBuilder* builder = sceneRegistry_.find(req.name);
            auto staged = std::make_unique<Scene>(*this, req.name);
            bool ok = builder != nullptr;
            if (ok) {
                ++constructing_;
                ok = guard(nullptr, ("loading scene " + req.name).c_str(), [&] { (*builder)(*staged); });
                --constructing_;
            }
            if (!ok) {
                // Nothing of a scene that failed to build stays: it was never live.
                if (req.op) req.op->failed_ = true;
                loads_.pop_front();
                continue;
            }
            req.staged = std::move(staged);
            if (req.op) req.op->progress_ = 0.9f;
        }
        if (req.op && !req.op->allowSceneActivation) {
            // Held back: later loads wait behind it. When nobody holds the load any more (its
            // loading screen went away), nobody can ever allow it, so it is dropped rather than
            // blocking every later load.
            if (req.op.use_count() > 1) break;
            log_->warning("background load of scene " + req.name + " abandoned");
            req.op->failed_ = true;
            loads_.pop_front();
            continue;
        }
        LoadRequest done = std::move(req);
        loads_.pop_front();
        activateScene(std::move(done.staged), done.mode);
        if (done.op) {
            done.op->progress_ = 1.0f;
            done.op->done_ = true;
        }
    }
}

void Engine::activateScene(std::unique_ptr<Scene> scene, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        // Unload everything that is not kept, newest scene first.
        while (!scenes_.empty()) {
            Scene& old = *scenes_.back();
            unloadRoots(old);
            scenes_.pop_back();
            hierarchyChanged();
        }
        active_ = nullptr;
        // Requests for objects that are gone are dropped with them (their Refs are empty now).
    }
    Scene& s = *scene;
    scenes_.push_back(std::move(scene));
    if (mode == LoadSceneMode::Single || active_ == nullptr) active_ = &s;
    s.live_ = true;
    hierarchyChanged();
    std::vector<Component*> comps;
    for (const auto& root : s.roots_) collect(*root, comps, true);
    wake(std::move(comps), true);
    for (auto& l : sceneListeners_) guard(nullptr, "scene listener", [&] { l(s); });
}

Scene* Engine::activeScene() const { return active_; }

std::vector<Scene*> Engine::loadedScenes() const {
    TW_MAIN_THREAD_ONLY(mainThread_, "Engine::loadedScenes");
    std::vector<Scene*> out;
    out.reserve(scenes_.size() + 1);
    for (const auto& s : scenes_) out.push_back(s.get());
    out.push_back(persistent_.get());
    return out;
}

Scene* Engine::findScene(std::string_view name) const {
    TW_MAIN_THREAD_ONLY(mainThread_, "Engine::findScene");
    for (Scene* s : loadedScenes())
        if (s->name() == name) return s;
    return nullptr;
}

}  // namespace tw
