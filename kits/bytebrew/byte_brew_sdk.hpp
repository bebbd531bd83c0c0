#pragma once
// The ByteBrew kit: our stand-in for the ByteBrew SDK. Events go through the analytics event
// log (service "ByteBrew", analytics/bytebrew.jsonl).
//
// - `initializeByteBrew` starts the SDK with the game id and SDK key of game.toml's
//   [bytebrew] table (the key is never logged or written). It completes on the kit's thread
//   after the sandbox's latency, or fails with the sandbox's error text (logged); without keys
//   it fails at once. Events sent before it completes are held (up to 100) and sent once it
//   has; when it fails, or beyond that, they are dropped.
// - Custom events: a name (1 to 100 characters) with or without text parameters (sent in their
//   order). ByteBrew carries parameters as "key=value;" text, so keys and values may not hold
//   ";" or "=", and keys may not be empty; such an event is dropped with a warning.
// - Ad events: "ad_event" with the ad type, the provider, the ad unit id, the location and the
//   revenue.
//
// Main thread.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "kits/bytebrew/byte_brew_sandbox.hpp"
#include "kits/eventlog/held_events.hpp"
#include "kits/kitcore/kit_worker.hpp"

namespace tw {
class Engine;
}
class AnalyticsEventLog;

enum class ByteBrewAdTypes { Interstitial, Reward, Banner };
const char* toString(ByteBrewAdTypes t);

/// Text parameters of a custom event, in order.
using ByteBrewParameters = std::vector<std::pair<std::string, std::string>>;

struct ByteBrewKeys {
    std::string gameId;
    std::string sdkKey;
};

class ByteBrewSdk {
public:
    ByteBrewSdk(tw::Engine& engine, ByteBrewSandbox sandbox, ByteBrewKeys keys);

    /// Starts the SDK (once); see above.
    void initializeByteBrew();
    bool isByteBrewInitialized() const { return state_ == State::Initialized; }

    /// A custom event without parameters.
    void newCustomEvent(const std::string& eventName);
    /// A custom event with text parameters.
    void newCustomEvent(const std::string& eventName, const ByteBrewParameters& parameters);
    /// An ad event.
    void trackAdEvent(ByteBrewAdTypes adType, const std::string& adProvider, const std::string& adUnitId, double revenue,
                      const std::string& adLocation);

    /// State and counts, for the "bytebrew" dump section.
    nlohmann::json dump() const;

    static constexpr std::size_t kHeld = 100;

private:
    enum class State { NotStarted, Starting, Initialized, Failed };
    void send(std::string name, nlohmann::ordered_json parameters);
    void finishInitialisation(const std::string& error);

    tw::Engine& engine_;
    AnalyticsEventLog& log_;
    ByteBrewSandbox sandbox_;
    ByteBrewKeys keys_;
    State state_ = State::NotStarted;
    HeldEvents held_{kHeld};
    KitWorker worker_;  // last: stopped first
};

/// The ByteBrew kit of `engine`: made on first use from the configuration (`[bytebrew]`,
/// `[sandbox.bytebrew]`), with its "bytebrew" dump section. Throws tw::ConfigError for a bad
/// sandbox table.
ByteBrewSdk& byteBrew(tw::Engine& engine);
