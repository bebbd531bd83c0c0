/*
 * Checks GameAnalytics events, then sends, holds or drops them through the analytics event log.
 * Progression and design events each gather a name, parameters and the first reason against them;
 * a reason leads to refuse, none to send. Events sent before initialize are held: with both keys
 * present it releases them and later ones go straight out, otherwise held and later ones are
 * dropped. Tracking authorisation is a separate path that waits on the worker and then answers a
 * listener on the main loop.
 */
#include "kits/gameanalytics/game_analytics_sdk.hpp"

#include <cctype>
#include <cstring>

#include "engine/loop/engine.hpp"
#include "kits/eventlog/analytics_event_log.hpp"
#include "kits/kitcore/kit_setup.hpp"

namespace {

constexpr const char* kService = "GameAnalytics";
// Limits custom field names as well as id parts.
constexpr std::size_t kMaxPart = 64;
constexpr std::size_t kMaxIdParts = 5;
constexpr std::size_t kMaxFields = 50;
constexpr const char* kNotInitialised = "GameAnalytics is not initialised";

// The colon is not among the accepted characters, which keeps it free as the separator between
// parts. A part of 64 characters passes, one of 65 does not.
bool validPart(const std::string& part) {
    if (part.empty() || part.size() > kMaxPart) return false;
    for (char c : part)
        if (!std::isalnum(static_cast<unsigned char>(c)) && std::strchr(" -_.()!?", c) == nullptr) return false;
    return true;
}

nlohmann::ordered_json toJson(const tw::Value& v) {
    // The overloads share one return type, as std::visit requires; monostate, meaning no value,
    // becomes null.
    struct Visit {
        nlohmann::ordered_json operator()(std::monostate) const { return nullptr; }
        nlohmann::ordered_json operator()(bool b) const { return b; }
        nlohmann::ordered_json operator()(std::int64_t i) const { return i; }
        nlohmann::ordered_json operator()(double d) const { return d; }
        nlohmann::ordered_json operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visit{}, v);
}

}  // namespace

const char* toString(GAProgressionStatus s) {
    switch (s) {
        case GAProgressionStatus::Undefined: return "Undefined";
        case GAProgressionStatus::Start: return "Start";
        case GAProgressionStatus::Complete: return "Complete";
        case GAProgressionStatus::Fail: return "Fail";
    }
    return "Undefined";
}

GameAnalyticsSdk::GameAnalyticsSdk(tw::Engine& engine, GameAnalyticsSandbox sandbox, GameAnalyticsKeys keys)
    : engine_(engine),
      log_(analyticsEventLog(engine)),
      sandbox_(std::move(sandbox)),
      keys_(std::move(keys)),
      worker_(engine, "gameanalytics") {}

// Without a Device service the platform counts as Android, so tracking requests are then turned
// away.
tw::DevicePlatform GameAnalyticsSdk::platform() const {
    const auto* device = engine_.service<tw::Device>();
    return device != nullptr ? device->platform() : tw::DevicePlatform::Android;
}

void GameAnalyticsSdk::initialize() {
    // The first call decides for good: after a failure for lack of keys, another call does not try
    // again.
    if (initialized_ || initFailed_) return;
    if (keys_.gameKey.empty() || keys_.secretKey.empty()) {
        initFailed_ = true;
        engine_.log().error("GameAnalytics: no game key or secret key in [gameanalytics]; not initialised");
        held_.dropAll(log_, kService, kNotInitialised);
        return;
    }
    initialized_ = true;
    held_.sendAll(log_, kService);
}

void GameAnalyticsSdk::requestTrackingAuthorization(GameAnalyticsATTListener& listener, std::weak_ptr<const void> listenerAlive) {
    if (platform() != tw::DevicePlatform::Ios) {
        engine_.log().warning("GameAnalytics: tracking authorisation is asked on iOS only");
        return;
    }
    ++trackingRequests_;
    const std::string answer = sandbox_.trackingAnswer;
    // The listener is captured by reference and could be gone when the answer arrives, so
    // listenerAlive must expire no later than the listener is destroyed.
    worker_.submit(sandbox_.trackingLatencySeconds, [this, answer, &listener, listenerAlive]() -> KitWorker::Continuation {
        return [this, answer, &listener, listenerAlive] {
            // Recorded before the lifetime test, so the dump shows the answer even when no
            // listener is left to hear it.
            trackingAnswer_ = answer;
            // An empty weak_ptr counts as expired too, so passing one means the listener is not
            // called.
            if (listenerAlive.expired()) return;
            if (answer == "authorized") listener.GameAnalyticsATTListenerAuthorized();
            else if (answer == "denied") listener.GameAnalyticsATTListenerDenied();
            else if (answer == "restricted") listener.GameAnalyticsATTListenerRestricted();
            else listener.GameAnalyticsATTListenerNotDetermined();
        };
    });
}

void GameAnalyticsSdk::addProgressionEvent(GAProgressionStatus status, const std::string& progression01, const std::string& progression02,
                                           const std::string& progression03, const nlohmann::json& dumpDetails) {
    std::vector<std::string> parts;
    // Empty parts are left out: Start with "world1", "level2" and "" gives the name
    // "Start:world1:level2" and the parameters progression01 and progression02.
    for (const std::string* p : {&progression01, &progression02, &progression03})
        if (!p->empty()) parts.push_back(*p);
    std::string name = toString(status);
    for (const std::string& p : parts) name += ":" + p;
    nlohmann::ordered_json parameters = {{"status", toString(status)}};
    for (std::size_t i = 0; i < parts.size(); ++i) parameters["progression0" + std::to_string(i + 1)] = parts[i];

    std::string why;
    // Only the first reason found is kept. Refusing gaps means that in an accepted event the
    // numbered parameters match the argument positions.
    if (status == GAProgressionStatus::Undefined) why = "the progression status is Undefined";
    else if (progression01.empty()) why = "progression01 is empty";
    else if (progression02.empty() && !progression03.empty()) why = "progression03 is set without progression02";
    for (const std::string& p : parts)
        if (why.empty() && !validPart(p)) why = "invalid progression part \"" + p + "\"";
    if (!why.empty()) {
        refuse(name, std::move(parameters), why);
        return;
    }
    // Keys are added below, so anything but an object is replaced by an empty one. "status" and
    // "progression" overwrite caller entries of the same name.
    nlohmann::json details = dumpDetails.is_object() ? dumpDetails : nlohmann::json::object();
    details["status"] = toString(status);
    details["progression"] = parts;
    send(std::move(name), std::move(parameters), std::move(details));
}

void GameAnalyticsSdk::addDesignEvent(const std::string& eventId, const GameAnalyticsFields& customFields) {
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const auto& [key, value] : customFields) parameters[key] = toJson(value);
    std::string why;
    std::size_t parts = 0, from = 0;
    // Takes one part per round: "a:b" gives "a" (from 0, colon at 1), then "b" (from 2, no colon),
    // so parts ends at 2. A trailing colon leaves an empty last part, which validPart refuses, as
    // it does an empty id.
    for (;;) {
        const std::size_t colon = eventId.find(':', from);
        ++parts;
        if (!validPart(eventId.substr(from, colon == std::string::npos ? std::string::npos : colon - from))) {
            why = "invalid design event id \"" + eventId + "\"";
            break;
        }
        if (colon == std::string::npos) break;
        from = colon + 1;
    }
    if (why.empty() && parts > kMaxIdParts) why = "a design event id has at most 5 parts";
    if (why.empty() && customFields.size() > kMaxFields) why = "more than 50 custom fields";
    for (const auto& field : customFields)
        if (why.empty() && (field.first.empty() || field.first.size() > kMaxPart)) why = "invalid custom field name \"" + field.first + "\"";
    if (!why.empty()) {
        refuse(eventId, std::move(parameters), why);
        return;
    }
    send(eventId, std::move(parameters), nullptr);
}

void GameAnalyticsSdk::send(std::string name, nlohmann::ordered_json parameters, nlohmann::json details) {
    // hold gets the arguments unmoved because the drop needs them when it returns false. After a
    // failed initialisation it is not tried, since no later call would release the event.
    if (initialized_) {
        log_.send(kService, std::move(name), std::move(parameters), std::move(details));
    } else if (initFailed_ || !held_.hold(name, parameters, details)) {
        log_.drop(kService, std::move(name), std::move(parameters), kNotInitialised, std::move(details));
    }
}

// Drops the event at once, whether or not initialize has run, so an invalid event is never held.
void GameAnalyticsSdk::refuse(const std::string& name, nlohmann::ordered_json parameters, const std::string& why) {
    engine_.log().warning("GameAnalytics: event \"" + name + "\" not sent: " + why);
    log_.drop(kService, name, std::move(parameters), why);
}

nlohmann::json GameAnalyticsSdk::dump() const {
    return {{"initialized", initialized_},
            {"held", held_.size()},
            {"platform", tw::toString(platform())},
            {"trackingRequests", trackingRequests_},
            {"trackingAnswer", trackingAnswer_.empty() ? nlohmann::json(nullptr) : nlohmann::json(trackingAnswer_)}};
}

GameAnalyticsSdk& gameAnalytics(tw::Engine& engine) {
    return kitOf<GameAnalyticsSdk>(engine, "gameanalytics", [&engine] {
        GameAnalyticsKeys keys;
        if (const auto* config = engine.service<tw::GameConfig>()) keys = {config->gameAnalytics.gameKey, config->gameAnalytics.secretKey};
        return std::make_shared<GameAnalyticsSdk>(engine, readKitSandbox<GameAnalyticsSandbox>(engine, "gameanalytics"), std::move(keys));
    });
}
