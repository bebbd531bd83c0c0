/*
 * Keeps a bounded in-memory history of level events for each engine and turns it into JSON when
 * the state dump asks. The public level methods supply the name and status text, and record() adds
 * the current frame number. Callers get the object from levelAnalytics(), which creates it once
 * and hands it to the engine.
 */
#include "game/analytics/level_analytics.hpp"

#include <memory>

#include "engine/debug/state_dump.hpp"
#include "engine/loop/engine.hpp"

void LevelAnalytics::LevelStartEvent(int modeNo, int environmentNo, int levelNo) {
    record("LevelStartEvent", "Start", modeNo, environmentNo, levelNo);
}

void LevelAnalytics::LevelCompleteEvent(int modeNo, int environmentNo, int levelNo) {
    record("LevelCompleteEvent", "Complete", modeNo, environmentNo, levelNo);
}

void LevelAnalytics::LevelFailEvent(int modeNo, int environmentNo, int levelNo) {
    record("LevelFailEvent", "Fail", modeNo, environmentNo, levelNo);
}

void LevelAnalytics::record(const char* event, const char* status, int mode, int environment, int level) {
    events_.push_back({event, status, mode, environment, level, engine_.time().frameCount()});
    // Each call adds one event, so removing one is enough: the 1001st entry pushes out the oldest
    // and leaves 1000.
    if (events_.size() > kKept) events_.pop_front();
}

nlohmann::json LevelAnalytics::dump() const {
    nlohmann::json out = nlohmann::json::array();
    for (const LevelProgressEvent& e : events_) {
        // The inner braces of "progression" hold three plain strings and not name-value pairs, so
        // they become a JSON array.
        out.push_back({{"event", e.event},
                       {"status", e.status},
                       {"mode", e.mode},
                       {"environment", e.environment},
                       {"level", e.level},
                       {"progression",
                        {"ModeNo" + std::to_string(e.mode), "EnvironmentNo" + std::to_string(e.environment),
                         "LevelNo" + std::to_string(e.level)}},
                       {"frame", e.frame}});
    }
    return out;
}

LevelAnalytics& levelAnalytics(tw::Engine& engine) {
    if (auto* a = engine.service<LevelAnalytics>()) return *a;
    auto a = std::make_shared<LevelAnalytics>(engine);
    engine.provide<LevelAnalytics>(a);
    LevelAnalytics* raw = a.get();
    // The section borrows the object through a bare pointer, so the engine must keep this service
    // for as long as the section can run.
    tw::stateDump(engine).addSection("analytics", [raw] { return raw->dump(); });
    return *raw;
}
