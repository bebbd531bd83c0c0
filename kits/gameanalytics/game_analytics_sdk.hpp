#pragma once
// The GameAnalytics kit: our stand-in for the GameAnalytics SDK. Events go through the
// analytics event log (service "GameAnalytics", analytics/gameanalytics.jsonl).
//
// - `initialize` starts the SDK with the game key and secret key of game.toml's
//   [gameanalytics] table (the secret is never logged or written); without keys it stays
//   uninitialised and says so in the log. Events sent before it is initialised are held (up
//   to 100) and sent once it is; beyond that, and when it cannot initialise, they are dropped.
// - Progression events: a status (Start, Complete, Fail) and one to three parts, sent as the
//   event "Start:part1:part2:part3" with the parameters status and progression01..03; the
//   dump entry also carries "status", "progression" (the parts) and what the caller adds.
// - Design events: an id of one to five parts joined by ":" and optional custom fields (text
//   keys, values of any type), sent as the event id with the fields as its parameters.
// - Parts and id parts are 1 to 64 letters, digits, spaces and - _ . ( ) ! ?; an event that
//   breaks the rules is dropped with a warning.
// - The iOS tracking-authorisation prompt: asked only when the Device runs iOS; answered after
//   the sandbox's latency with the sandbox's answer, on the main loop. Elsewhere the request is
//   refused with a warning and never answered.
//
// Main thread.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/value.hpp"
#include "engine/platform/device.hpp"
#include "kits/eventlog/held_events.hpp"
#include "kits/gameanalytics/game_analytics_att_listener.hpp"
#include "kits/gameanalytics/game_analytics_sandbox.hpp"
#include "kits/kitcore/kit_worker.hpp"

namespace tw {
class Engine;
}
class AnalyticsEventLog;

enum class GAProgressionStatus { Undefined, Start, Complete, Fail };
const char* toString(GAProgressionStatus s);

/// Custom fields of a design event, in order.
using GameAnalyticsFields = std::vector<std::pair<std::string, tw::Value>>;

struct GameAnalyticsKeys {
    std::string gameKey;
    std::string secretKey;
};

class GameAnalyticsSdk {
public:
    GameAnalyticsSdk(tw::Engine& engine, GameAnalyticsSandbox sandbox, GameAnalyticsKeys keys);

    /// Starts the SDK (once); see above.
    void initialize();
    bool isInitialized() const { return initialized_; }

    /// Asks the iOS tracking prompt; `listener` hears the answer on the main loop unless
    /// `listenerAlive` (the listener's lifetime token) has expired by then.
    void requestTrackingAuthorization(GameAnalyticsATTListener& listener, std::weak_ptr<const void> listenerAlive);

    /// Sends a progression event; `progression02` and `progression03` may be empty.
    /// `dumpDetails` (an object) is shown with the event in the state dump only, never sent.
    void addProgressionEvent(GAProgressionStatus status, const std::string& progression01, const std::string& progression02 = "",
                             const std::string& progression03 = "", const nlohmann::json& dumpDetails = nullptr);
    /// Sends a design event with optional custom fields.
    void addDesignEvent(const std::string& eventId, const GameAnalyticsFields& customFields = {});

    /// State and counts, for the "gameanalytics" dump section.
    nlohmann::json dump() const;

    /// How many events are held before initialisation.
    static constexpr std::size_t kHeld = 100;

private:
    /// The Device's platform; Android without a Device.
    tw::DevicePlatform platform() const;
    void send(std::string name, nlohmann::ordered_json parameters, nlohmann::json details);
    void refuse(const std::string& name, nlohmann::ordered_json parameters, const std::string& why);

    tw::Engine& engine_;
    AnalyticsEventLog& log_;
    GameAnalyticsSandbox sandbox_;
    GameAnalyticsKeys keys_;
    bool initialized_ = false;
    bool initFailed_ = false;
    HeldEvents held_{kHeld};
    int trackingRequests_ = 0;
    std::string trackingAnswer_;  // the last answer given
    KitWorker worker_;            // last: stopped first
};

/// The GameAnalytics kit of `engine`: made on first use from the configuration
/// (`[gameanalytics]`, `[sandbox.gameanalytics]`), with its
/// "gameanalytics" dump section. Throws tw::ConfigError for a bad sandbox table.
GameAnalyticsSdk& gameAnalytics(tw::Engine& engine);
