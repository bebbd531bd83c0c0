#include "game/gameflow/menus/scene_loader.hpp"

#include <string>

namespace {
constexpr const char* kReplacePrefix = "LOADING...     ";
constexpr const char* kAddPrefix = "LOADING Assets...     ";
// A held-back background load reports this progress once the scene is ready to take over.
constexpr float kReadyProgress = 0.9f;
}  // namespace

void SceneLoader::start() {
    if (executeInStart) startRoutine(loading(tw::LoadSceneMode::Single));
}

void SceneLoader::update() { sceneLoaderEnabledTime += static_cast<float>(engine().time().deltaTime()); }

void SceneLoader::LoadScene() { startRoutine(loading(tw::LoadSceneMode::Single)); }

void SceneLoader::LoadScene(const std::string& sceneName) {
    sceneName_s = sceneName;
    startRoutine(loading(tw::LoadSceneMode::Single));
}

void SceneLoader::LoadScene(const std::string& sceneName, tw::LoadSceneMode loadSceneMode) {
    sceneName_s = sceneName;
    startRoutine(loading(loadSceneMode));
}

void SceneLoader::showProgress(const char* prefix) {
    // The part of the minimum time shown so far; a loader without a minimum time is done at once.
    const auto shown = [this] { return waitTimeToLoad > 0.0f ? sceneLoaderEnabledTime / waitTimeToLoad : 1.0f; };
    if (sceneLoaderEnabledTime > waitTimeToLoad) {
        sceneLoaderEnabledTime = waitTimeToLoad;
    } else if (tw::Text* label = loadingValue_T.get()) {
        label->text = prefix + std::to_string(static_cast<int>(shown() * 100.0f)) + "%";
    }
    if (tw::Image* bar = loadingBar_I.get()) bar->fillAmount = shown();
}

tw::Routine SceneLoader::loading(tw::LoadSceneMode mode) {
    co_await tw::wait::nextFrame();
    // An unknown scene name throws here and ends the routine (the engine logs it).
    const auto load = engine().loadSceneAsync(sceneName_s, mode);
    load->allowSceneActivation = false;
    const char* prefix = mode == tw::LoadSceneMode::Additive ? kAddPrefix : kReplacePrefix;
    while (!load->isDone()) {
        if (load->failed()) {
            // The scene could not be built: nothing will take over, so stop waiting for it.
            engine().log().error("loading scene " + sceneName_s + " failed");
            co_return;
        }
        showProgress(prefix);
        if (load->progress() >= kReadyProgress && autoLoadNextSceneOnComplete && waitTimeToLoad <= sceneLoaderEnabledTime)
            load->allowSceneActivation = true;
        co_await tw::wait::nextFrame();
    }
    // Replace mode took this loader away with the old scene; an added scene leaves it here.
    gameObject().setActive(false);
}

void SceneLoader::describe(tw::TypeBuilder<SceneLoader>& t) {
    using Self = SceneLoader;
    t.field("sceneName_s", &Self::sceneName_s)
        .field("loadingBar_I", &Self::loadingBar_I)
        .field("loadingValue_T", &Self::loadingValue_T)
        .field("executeInStart", &Self::executeInStart)
        .field("autoLoadNextSceneOnComplete", &Self::autoLoadNextSceneOnComplete)
        .field("waitTimeToLoad", &Self::waitTimeToLoad)
        .op("LoadScene", static_cast<void (Self::*)()>(&Self::LoadScene))
        .op("LoadScene", static_cast<void (Self::*)(const std::string&)>(&Self::LoadScene))
        .op("LoadScene", static_cast<void (Self::*)(const std::string&, tw::LoadSceneMode)>(&Self::LoadScene))
        .op("TapToContinue", &Self::TapToContinue);
}
