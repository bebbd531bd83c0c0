#pragma once
// The Firebase kit: our stand-in for the Firebase SDK (its app, Analytics, Crashlytics and
// Messaging), with its own worker thread.
//
// Nothing of it works before the dependency check has answered Available: the check completes
// later, on the kit's thread, after the sandbox's latency, and answers Available or the named
// failure the sandbox sets; its continuation is handed back to the main loop through the
// main-loop queue. Only then does the default app exist. The kit's files live in the data
// directory: firebase/messaging_token, crashes/ (crash reports) and the analytics/ lines.
//
// Main thread, except where a part says otherwise.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "kits/firebase/crashlytics.hpp"
#include "kits/firebase/dependency_status.hpp"
#include "kits/firebase/firebase_analytics.hpp"
#include "kits/firebase/firebase_app.hpp"
#include "kits/firebase/firebase_messaging.hpp"
#include "kits/firebase/firebase_sandbox.hpp"
#include "kits/kitcore/kit_worker.hpp"

namespace tw {
class Engine;
}

struct FirebaseSetup {
    FirebaseSandbox sandbox;
    FirebaseOptions options;
    std::optional<std::filesystem::path> dataDir;  // none: no files (and no crash reports)
    std::string version;                           // the game's version, written into crash reports
};

class FirebaseSdk {
public:
    FirebaseSdk(tw::Engine& engine, FirebaseSetup setup);
    ~FirebaseSdk();
    FirebaseSdk(const FirebaseSdk&) = delete;
    FirebaseSdk& operator=(const FirebaseSdk&) = delete;

    /// Checks (and where it can, fixes) the dependencies and calls `continuation` with the
    /// answer on the main loop. With Available the default app exists by then.
    void checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
    /// The default app; null until a dependency check has answered Available.
    FirebaseApp* defaultInstance() { return app_.get(); }
    const FirebaseApp* defaultInstance() const { return app_.get(); }
    /// The last answer of the dependency check, if one came.
    std::optional<DependencyStatus> dependencyStatus() const { return status_; }

    FirebaseAnalytics& analytics() { return analytics_; }
    Crashlytics& crashlytics() { return crashlytics_; }
    FirebaseMessaging& messaging() { return messaging_; }

    tw::Engine& engine() { return engine_; }
    KitWorker& worker() { return worker_; }
    /// Where the registration token is kept; none without a data directory.
    std::optional<std::filesystem::path> messagingTokenFile() const;

    /// The "firebase" section of the dump.
    nlohmann::json dump() const;

private:
    tw::Engine& engine_;
    FirebaseSetup setup_;
    std::optional<DependencyStatus> status_;
    int checks_ = 0;
    std::unique_ptr<FirebaseApp> app_;
    FirebaseAnalytics analytics_;
    Crashlytics crashlytics_;
    FirebaseMessaging messaging_;
    KitWorker worker_;  // last: stopped first
};

/// The Firebase kit of `engine`: made on first use from the configuration (`[firebase]`,
/// `[sandbox.firebase]`, the app's version) and the data directory, with its "firebase" dump
/// section. Throws tw::ConfigError for a bad sandbox table.
FirebaseSdk& firebase(tw::Engine& engine);
