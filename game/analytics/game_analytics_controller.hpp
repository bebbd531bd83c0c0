#pragma once
// Level progression and design events to GameAnalytics, for the whole run. When created it
// becomes the registered instance (a newer controller replaces an older one) and keeps its
// object across scenes; its base starts GameAnalytics when it first runs (after the tracking
// prompt on iOS).
//
// The level events are progression events with the parts "ModeNo" + modeNo, "EnvironmentNo" +
// environmentNo and "LevelNo" + levelNo (decimal): the HUD sends mode 0, environment 0 and the
// level, so level 4 reads "ModeNo0", "EnvironmentNo0", "LevelNo4".
#include <string>

#include "engine/core/ref.hpp"
#include "game/connectivity/idfa_consent_status_controller.hpp"
#include "kits/gameanalytics/game_analytics_sdk.hpp"

class GameAnalyticsController : public IDFAConsentStatusController {
    TW_COMPONENT(GameAnalyticsController, IDFAConsentStatusController)
public:
    /// The registered instance; when there is none, the first one in the loaded scenes (which
    /// becomes the registered one). Null when none exists.
    static GameAnalyticsController* Instance();

    /// Progression event Start for the mode, environment and level.
    void LevelStartEvent(int modeNo, int environmentNo, int levelNo);
    /// Progression event Complete.
    void LevelCompleteEvent(int modeNo, int environmentNo, int levelNo);
    /// Progression event Fail.
    void LevelFailEvent(int modeNo, int environmentNo, int levelNo);
    /// Design event with the id `message`.
    void SendCustomEvent(const std::string& message);
    /// Design event with the id `message` and the custom fields `dic`.
    void SendCustomEvent(const std::string& message, const GameAnalyticsFields& dic);

    static void describe(tw::TypeBuilder<GameAnalyticsController>& t);

protected:
    /// Becomes the instance and keeps its object across scenes.
    void awake() override;
    void onDestroy() override;

private:
    void progression(const char* event, GAProgressionStatus status, int modeNo, int environmentNo, int levelNo);

    static inline tw::Ref<GameAnalyticsController> instance_;
};
