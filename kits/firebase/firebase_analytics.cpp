/*
 * Filters game events before they reach the shared analytics event log. logEvent checks in turn
 * that the default app exists, that analytics storage consent is not denied and that refusal finds
 * no fault with names and sizes; the first failure becomes the reason. A passing event is sent and
 * a failing one dropped with a warning, both with the same parameter JSON. Consent is kept in a
 * map that holds only the flags set so far.
 */
#include "kits/firebase/firebase_analytics.hpp"

#include <cctype>

#include "engine/loop/engine.hpp"
#include "kits/eventlog/analytics_event_log.hpp"
#include "kits/firebase/firebase_sdk.hpp"

namespace {

constexpr const char* kService = "Firebase";
constexpr std::size_t kMaxNameLength = 40;
constexpr std::size_t kMaxParameters = 25;
constexpr std::size_t kMaxTextLength = 100;

// Checks event and parameter names alike. The casts to unsigned char are needed because the ctype
// functions have undefined behaviour for negative char values.
bool validName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameLength || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    // rfind from position 0 can match only at the start, so "ga_level" is refused while
    // "mega_level" passes.
    for (const char* reserved : {"firebase_", "google_", "ga_"})
        if (name.rfind(reserved, 0) == 0) return false;
    return true;
}

nlohmann::ordered_json parametersJson(const std::vector<FirebaseParameter>& parameters) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // The ordered object keeps the caller's order; a repeated name overwrites the earlier value in
    // its first place.
    for (const FirebaseParameter& p : parameters) std::visit([&](const auto& v) { out[p.name] = v; }, p.value);
    return out;
}

}  // namespace

const char* toString(FirebaseConsentType t) {
    switch (t) {
        case FirebaseConsentType::AdUserData: return "ad_user_data";
        case FirebaseConsentType::AnalyticsStorage: return "analytics_storage";
        case FirebaseConsentType::AdPersonalization: return "ad_personalization";
        case FirebaseConsentType::AdStorage: return "ad_storage";
    }
    return "?";
}

const char* toString(FirebaseConsentStatus s) { return s == FirebaseConsentStatus::Granted ? "granted" : "denied"; }

void FirebaseAnalytics::setConsent(const std::map<FirebaseConsentType, FirebaseConsentStatus>& consent) {
    for (const auto& [type, status] : consent) consent_[type] = status;
    // An empty map changes no flag but still marks consent as set.
    consentSet_ = true;
}

FirebaseConsentStatus FirebaseAnalytics::consent(FirebaseConsentType type) const {
    auto it = consent_.find(type);
    // A type that was never set counts as granted.
    return it == consent_.end() ? FirebaseConsentStatus::Granted : it->second;
}

std::string FirebaseAnalytics::refusal(const std::string& name, const std::vector<FirebaseParameter>& parameters) {
    if (!validName(name)) return "invalid event name \"" + name + "\"";
    if (parameters.size() > kMaxParameters) return "more than 25 parameters";
    for (const FirebaseParameter& p : parameters) {
        if (!validName(p.name)) return "invalid parameter name \"" + p.name + "\"";
        // get_if yields null for integers and doubles, so the limit applies to texts alone: a size
        // of 100 passes, 101 is refused.
        if (const auto* text = std::get_if<std::string>(&p.value); text != nullptr && text->size() > kMaxTextLength)
            return "the value of \"" + p.name + "\" is longer than 100 characters";
    }
    return {};
}

void FirebaseAnalytics::logEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) {
    std::string why;
    if (sdk_.defaultInstance() == nullptr) why = "Firebase is not initialised";
    else if (consent(FirebaseConsentType::AnalyticsStorage) == FirebaseConsentStatus::Denied) why = "analytics storage consent is denied";
    else why = refusal(name, parameters);
    if (!why.empty()) {
        sdk_.engine().log().warning("Firebase Analytics: event \"" + name + "\" not logged: " + why);
        log_.drop(kService, name, parametersJson(parameters), why);
        return;
    }
    log_.send(kService, name, parametersJson(parameters));
}

nlohmann::json FirebaseAnalytics::dump() const {
    nlohmann::json consent = nlohmann::json::object();
    // Asks consent() rather than the map, so flags that were never set appear too.
    for (FirebaseConsentType t : {FirebaseConsentType::AdUserData, FirebaseConsentType::AnalyticsStorage,
                                  FirebaseConsentType::AdPersonalization, FirebaseConsentType::AdStorage})
        consent[toString(t)] = toString(this->consent(t));
    return {{"consent", consent}, {"consentSet", consentSet_}};
}
