/*
 * Sends level progression and design events to GameAnalytics and keeps one controller reachable
 * through Instance(). The three level methods differ only in name and status and meet in
 * progression(), which builds the text parts. All controllers share instance_: awake() sets it,
 * onDestroy() clears it, and Instance() fills it again by a search when it is empty.
 */
#include "game/analytics/game_analytics_controller.hpp"

#include "engine/loop/engine.hpp"
#include "game/util/sdk_call.hpp"

GameAnalyticsController* GameAnalyticsController::Instance() {
    if (GameAnalyticsController* registered = instance_.get()) return registered;
    const tw::Engine* engine = tw::Engine::currentOrNull();
    if (engine == nullptr) return nullptr;
    for (GameAnalyticsController* candidate : engine->findObjectsOfType<GameAnalyticsController>()) {
        // The search may still list a controller already marked destroyed; registering that one
        // would hand callers a dying object.
        if (candidate->destroyed()) continue;
        instance_ = candidate;
        break;
    }
    // Still null here when the search met no live controller, so callers must check the result.
    return instance_.get();
}

void GameAnalyticsController::awake() {
    // Set without a check, so the last controller to wake wins. The older one is not destroyed
    // here; Instance() just stops returning it.
    instance_ = this;
    // Detached before it is marked to persist, so the object does not hang on a parent that goes
    // away with its scene.
    gameObject().setParent(nullptr);
    engine().dontDestroyOnLoad(gameObject());
}

void GameAnalyticsController::onDestroy() {
    // An older controller can be destroyed after a newer one took over; without this test it would
    // clear the newer one's registration.
    if (instance_.get() == this) instance_.reset();
}

void GameAnalyticsController::LevelStartEvent(int modeNo, int environmentNo, int levelNo) {
    progression("LevelStartEvent", GAProgressionStatus::Start, modeNo, environmentNo, levelNo);
}

void GameAnalyticsController::LevelCompleteEvent(int modeNo, int environmentNo, int levelNo) {
    progression("LevelCompleteEvent", GAProgressionStatus::Complete, modeNo, environmentNo, levelNo);
}

void GameAnalyticsController::LevelFailEvent(int modeNo, int environmentNo, int levelNo) {
    progression("LevelFailEvent", GAProgressionStatus::Fail, modeNo, environmentNo, levelNo);
}

void GameAnalyticsController::progression(const char* event, GAProgressionStatus status, int modeNo, int environmentNo, int levelNo) {
    // The dump names the operation and its numbers beside what GameAnalytics receives.
    const nlohmann::json shown = {{"event", event}, {"mode", modeNo}, {"environment", environmentNo}, {"level", levelNo}};
    sdkCall([&] {
        gameAnalytics(engine()).addProgressionEvent(status, "ModeNo" + std::to_string(modeNo), "EnvironmentNo" + std::to_string(environmentNo),
                                                    "LevelNo" + std::to_string(levelNo), shown);
    });
}

void GameAnalyticsController::SendCustomEvent(const std::string& message) {
    sdkCall([&] { gameAnalytics(engine()).addDesignEvent(message); });
}

void GameAnalyticsController::SendCustomEvent(const std::string& message, const GameAnalyticsFields& dic) {
    sdkCall([&] { gameAnalytics(engine()).addDesignEvent(message, dic); });
}

void GameAnalyticsController::describe(tw::TypeBuilder<GameAnalyticsController>& t) {
    t.op("LevelStartEvent", &GameAnalyticsController::LevelStartEvent)
        .op("LevelCompleteEvent", &GameAnalyticsController::LevelCompleteEvent)
        .op("LevelFailEvent", &GameAnalyticsController::LevelFailEvent)
        .op("SendCustomEvent", static_cast<void (GameAnalyticsController::*)(const std::string&)>(&GameAnalyticsController::SendCustomEvent));
}
