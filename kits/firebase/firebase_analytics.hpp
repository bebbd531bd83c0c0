#pragma once
// Firebase Analytics of the Firebase kit: events with parameters, sent through the analytics
// event log (service "Firebase", analytics/firebase.jsonl) once the default app exists.
//
// As the real service does, it refuses what it could not accept: an event before the app
// exists, a name that is not 1 to 40 letters, digits and underscores starting with a letter,
// or that starts with a reserved prefix ("firebase_", "google_", "ga_"), more than 25
// parameters, a parameter name of the same kinds, or a text value over 100 characters; and
// while analytics storage consent is denied. A refused event is recorded as dropped, with the
// reason, and a warning is logged. Main thread.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

class FirebaseSdk;
class AnalyticsEventLog;

enum class FirebaseConsentType { AdUserData, AnalyticsStorage, AdPersonalization, AdStorage };
enum class FirebaseConsentStatus { Granted, Denied };

/// One event parameter: a name and an integer, a number or a text.
struct FirebaseParameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
};

class FirebaseAnalytics {
public:
    FirebaseAnalytics(FirebaseSdk& sdk, AnalyticsEventLog& log) : sdk_(sdk), log_(log) {}

    /// Sets the consent flags given (the others keep theirs; all start granted).
    void setConsent(const std::map<FirebaseConsentType, FirebaseConsentStatus>& consent);
    FirebaseConsentStatus consent(FirebaseConsentType type) const;
    /// Logs the event `name` with `parameters`, in their order.
    void logEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters = {});

    /// The consent flags, for the dump.
    nlohmann::json dump() const;

private:
    /// Why `name` and `parameters` cannot be sent; empty when they can.
    static std::string refusal(const std::string& name, const std::vector<FirebaseParameter>& parameters);

    FirebaseSdk& sdk_;
    AnalyticsEventLog& log_;
    std::map<FirebaseConsentType, FirebaseConsentStatus> consent_;
    // Whether the consent flags were ever set.
    bool consentSet_ = false;
};

const char* toString(FirebaseConsentType t);
const char* toString(FirebaseConsentStatus s);
