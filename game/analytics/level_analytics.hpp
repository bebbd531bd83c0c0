#pragma once
// Level progression events: a level started, completed or failed, each with a mode, an
// environment and a level number (the HUD sends mode 0 and environment 0). The events are
// kept per engine (the newest 1000) and shown in the state dump's "analytics" section, one
// entry per event: its name, status, the three numbers and the progression parts "ModeNo0",
// "EnvironmentNo0", "LevelNo4".
#include <cstdint>
#include <deque>
#include <string>

#include <nlohmann/json.hpp>

namespace tw {
class Engine;
}

/// One recorded progression event.
struct LevelProgressEvent {
    std::string event;   // "LevelStartEvent", "LevelCompleteEvent", "LevelFailEvent"
    std::string status;  // "Start", "Complete", "Fail"
    int mode = 0;
    int environment = 0;
    int level = 0;
    std::int64_t frame = 0;  // the frame it was sent in
};

class LevelAnalytics {
public:
    explicit LevelAnalytics(tw::Engine& engine) : engine_(engine) {}

    /// Records a level start.
    void LevelStartEvent(int modeNo, int environmentNo, int levelNo);
    /// Records a level completion.
    void LevelCompleteEvent(int modeNo, int environmentNo, int levelNo);
    /// Records a failed level.
    void LevelFailEvent(int modeNo, int environmentNo, int levelNo);

    /// The recorded events, oldest first.
    const std::deque<LevelProgressEvent>& events() const { return events_; }
    /// The events as the dump's "analytics" section.
    nlohmann::json dump() const;

    /// How many events are kept.
    static constexpr std::size_t kKept = 1000;

private:
    void record(const char* event, const char* status, int mode, int environment, int level);

    tw::Engine& engine_;
    std::deque<LevelProgressEvent> events_;
};

/// The level analytics of `engine`, made (and its dump section added) on first use.
LevelAnalytics& levelAnalytics(tw::Engine& engine);
