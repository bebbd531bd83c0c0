#pragma once
// The loading screen of every change between the game's main scenes, placed inactive in the
// scene that is left. Its caller sets `sceneName_s` and shows its object; enabling resets the
// clock and, with `executeInStart`, the first start begins loading. The next scene loads in
// the background while the bar and the percentage follow the time the screen has been shown
// (not the real progress), and it takes over only once it is ready, `waitTimeToLoad` has
// passed and, unless `autoLoadNextSceneOnComplete`, the player has tapped to continue.
//
// The clock is clamped at `waitTimeToLoad` and the label is not rewritten while it is at the
// limit, so the label keeps the last value below it (99 at ordinary frame rates) while the bar
// is full. A scene added alongside (additive mode) hides the loader once it is loaded.
#include <string>

#include "engine/loop/engine.hpp"
#include "engine/routine/routine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

class SceneLoader : public tw::Component {
    TW_COMPONENT(SceneLoader, tw::Component)
public:
    /// The scene to load.
    std::string sceneName_s;
    /// The progress bar (a filled image); optional.
    tw::Ref<tw::Image> loadingBar_I;
    /// The percentage label; optional.
    tw::Ref<tw::Text> loadingValue_T;
    /// Start loading when the loader first starts.
    bool executeInStart = false;
    /// Let the new scene take over without a tap.
    bool autoLoadNextSceneOnComplete = false;
    /// Minimum time the screen is shown, in seconds; also the scale of bar and percentage.
    float waitTimeToLoad = 5.0f;

    /// Loads `sceneName_s`, replacing the current scenes.
    void LoadScene();
    /// Loads `sceneName`, replacing the current scenes.
    void LoadScene(const std::string& sceneName);
    /// Loads `sceneName` in `loadSceneMode` (replace, or add to the loaded scenes).
    void LoadScene(const std::string& sceneName, tw::LoadSceneMode loadSceneMode);
    /// Lets the new scene take over as soon as it is ready and the time has passed.
    void TapToContinue() { autoLoadNextSceneOnComplete = true; }

    /// Scaled seconds since the loader was last enabled, capped at `waitTimeToLoad` while loading.
    float enabledTime() const { return sceneLoaderEnabledTime; }

    static void describe(tw::TypeBuilder<SceneLoader>& t);

protected:
    void onEnable() override { sceneLoaderEnabledTime = 0.0f; }
    void start() override;
    void update() override;

private:
    tw::Routine loading(tw::LoadSceneMode mode);
    /// Writes the label and the bar for the current clock (step 1 and 2 of each loading frame).
    void showProgress(const char* prefix);

    float sceneLoaderEnabledTime = 0.0f;
};
