/*
 * Passes analytics events to the event log according to a start-up state, which moves from
 * NotStarted through Starting to either Initialized or Failed and then stays there. Custom events
 * are checked first, ad events go straight on, and both meet in `send`, which logs, holds or drops
 * them by state. The end of initialisation settles the held events together: sent on success,
 * dropped on failure. Events may come before `initializeByteBrew` is called and are then held too.
 */
#include "kits/bytebrew/byte_brew_sdk.hpp"

#include "engine/loop/engine.hpp"
#include "kits/eventlog/analytics_event_log.hpp"
#include "kits/kitcore/kit_setup.hpp"

namespace {

constexpr const char* kService = "ByteBrew";
constexpr const char* kNotInitialised = "ByteBrew is not initialised";
constexpr std::size_t kMaxName = 100;

bool carriable(const std::string& text) { return text.find_first_of(";=") == std::string::npos; }

}  // namespace

const char* toString(ByteBrewAdTypes t) {
    switch (t) {
        case ByteBrewAdTypes::Interstitial: return "Interstitial";
        case ByteBrewAdTypes::Reward: return "Reward";
        case ByteBrewAdTypes::Banner: return "Banner";
    }
    return "?";
}

ByteBrewSdk::ByteBrewSdk(tw::Engine& engine, ByteBrewSandbox sandbox, ByteBrewKeys keys)
    : engine_(engine), log_(analyticsEventLog(engine)), sandbox_(std::move(sandbox)), keys_(std::move(keys)), worker_(engine, "bytebrew") {}

void ByteBrewSdk::initializeByteBrew() {
    // Any later call does nothing, so a failed start is not tried again.
    if (state_ != State::NotStarted) return;
    state_ = State::Starting;
    if (keys_.gameId.empty() || keys_.sdkKey.empty()) {
        // Missing keys fail inside this call: the state is already Failed on return, and no job is
        // submitted.
        finishInitialisation("no game id or SDK key in [bytebrew]");
        return;
    }
    // The (pretend) ByteBrew server checks the keys and opens a session.
    worker_.submit(sandbox_.initLatencySeconds, [this, error = sandbox_.initError]() -> KitWorker::Continuation {
        // Both lambdas keep `this` as a bare pointer, so the worker must be destroyed before the
        // members that `finishInitialisation` uses. The error text is copied.
        return [this, error] { finishInitialisation(error); };
    });
}

void ByteBrewSdk::finishInitialisation(const std::string& error) {
    // Empty text means success, so a failure must bring a message to count as one.
    if (!error.empty()) {
        state_ = State::Failed;
        engine_.log().error("ByteBrew: initialisation failed: " + error);
        held_.dropAll(log_, kService, kNotInitialised);
        return;
    }
    state_ = State::Initialized;
    held_.sendAll(log_, kService);
}

void ByteBrewSdk::newCustomEvent(const std::string& eventName) { newCustomEvent(eventName, {}); }

void ByteBrewSdk::newCustomEvent(const std::string& eventName, const ByteBrewParameters& parameters) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // A repeated key keeps its first place but takes the last value: a=1, b=2, a=3 becomes a=3,
    // b=2.
    for (const auto& [key, value] : parameters) json[key] = value;
    std::string why;
    if (eventName.empty() || eventName.size() > kMaxName || !carriable(eventName)) why = "invalid event name \"" + eventName + "\"";
    // The first problem found is the one reported: a bad name hides bad parameters, and an earlier
    // parameter hides later ones.
    for (const auto& [key, value] : parameters)
        if (why.empty() && (key.empty() || !carriable(key) || !carriable(value)))
            why = "the parameter \"" + key + "\" cannot be sent (empty key, or \";\" or \"=\" in it)";
    if (!why.empty()) {
        engine_.log().warning("ByteBrew: event \"" + eventName + "\" not sent: " + why);
        log_.drop(kService, eventName, std::move(json), why);
        return;
    }
    send(eventName, std::move(json));
}

void ByteBrewSdk::trackAdEvent(ByteBrewAdTypes adType, const std::string& adProvider, const std::string& adUnitId, double revenue,
                               const std::string& adLocation) {
    send("ad_event", {{"ad_type", toString(adType)},
                      {"ad_provider", adProvider},
                      {"ad_unit_id", adUnitId},
                      {"ad_location", adLocation},
                      {"revenue", revenue}});
}

void ByteBrewSdk::send(std::string name, nlohmann::ordered_json parameters) {
    if (state_ == State::Initialized) log_.send(kService, std::move(name), std::move(parameters));
    else if (state_ == State::Failed || !held_.hold(name, parameters)) log_.drop(kService, std::move(name), std::move(parameters), kNotInitialised);
}

nlohmann::json ByteBrewSdk::dump() const {
    // Indexed by the numeric value of `State`, so the names must stay in the enum's order and a
    // new state needs an entry here.
    static constexpr const char* kStates[] = {"NotStarted", "Starting", "Initialized", "Failed"};
    return {{"state", kStates[static_cast<int>(state_)]}, {"held", held_.size()}};
}

ByteBrewSdk& byteBrew(tw::Engine& engine) {
    return kitOf<ByteBrewSdk>(engine, "bytebrew", [&engine] {
        ByteBrewKeys keys;
        // Without a GameConfig service the keys stay empty, and initialisation then fails at once.
        if (const auto* config = engine.service<tw::GameConfig>()) keys = {config->byteBrew.gameId, config->byteBrew.sdkKey};
        return std::make_shared<ByteBrewSdk>(engine, readKitSandbox<ByteBrewSandbox>(engine, "bytebrew"), std::move(keys));
    });
}
