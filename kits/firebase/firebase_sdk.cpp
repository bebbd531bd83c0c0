/*
 * Ties the app, analytics, crash reporting and messaging to one engine and one worker. A
 * dependency check waits on the worker, then a step on the main loop records the answer, creates
 * the app if needed, tells messaging and calls the caller back. Analytics and messaging test
 * defaultInstance(), so that step is what opens them for use.
 */
#include "kits/firebase/firebase_sdk.hpp"

#include "engine/loop/engine.hpp"
#include "kits/eventlog/analytics_event_log.hpp"
#include "kits/kitcore/kit_setup.hpp"

namespace {

std::optional<std::filesystem::path> below(const std::optional<std::filesystem::path>& dir, const char* name) {
    return dir ? std::optional<std::filesystem::path>(*dir / name) : std::nullopt;
}

}  // namespace

// The initialisers read setup_ because setup has been moved from; setup_ must stay declared before
// the members built from it.
FirebaseSdk::FirebaseSdk(tw::Engine& engine, FirebaseSetup setup)
    : engine_(engine),
      setup_(std::move(setup)),
      analytics_(*this, analyticsEventLog(engine)),
      crashlytics_(*this, analyticsEventLog(engine), below(setup_.dataDir, "crashes"), setup_.version),
      messaging_(*this),
      worker_(engine, "firebase") {}

FirebaseSdk::~FirebaseSdk() = default;

void FirebaseSdk::checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    ++checks_;
    const DependencyStatus answer = setup_.sandbox.dependencyStatus;
    // The outer function runs on the worker after the latency; the one it returns runs on the main
    // loop, where status_ and app_ are used.
    worker_.submit(setup_.sandbox.dependencyLatencySeconds, [this, answer, continuation = std::move(continuation)]() -> KitWorker::Continuation {
        return [this, answer, continuation] {
            status_ = answer;
            // The app is made once: further Available answers keep it, and a later failure changes
            // status_ without removing it. The continuation comes last so that it finds the app in
            // place.
            if (answer == DependencyStatus::Available && !app_) {
                app_ = std::make_unique<FirebaseApp>(setup_.options);
                messaging_.appReady();
            }
            if (continuation) continuation(answer);
        };
    });
}

std::optional<std::filesystem::path> FirebaseSdk::messagingTokenFile() const {
    return setup_.dataDir ? std::optional<std::filesystem::path>(*setup_.dataDir / "firebase" / "messaging_token") : std::nullopt;
}

nlohmann::json FirebaseSdk::dump() const {
    return {{"dependencyStatus", status_ ? nlohmann::json(toString(*status_)) : nlohmann::json(nullptr)},
            {"dependencyChecks", checks_},
            {"app", app_ ? nlohmann::json(app_->name()) : nlohmann::json(nullptr)},
            {"projectId", setup_.options.projectId},
            {"analytics", analytics_.dump()},
            {"crashlytics", crashlytics_.dump()},
            {"messaging", messaging_.dump()}};
}

FirebaseSdk& firebase(tw::Engine& engine) {
    return kitOf<FirebaseSdk>(engine, "firebase", [&engine] {
        FirebaseSetup setup;
        // Without a configuration service the options and version stay empty.
        if (const auto* config = engine.service<tw::GameConfig>()) {
            setup.options = {config->firebase.projectId, config->firebase.appId, config->firebase.apiKey, config->firebase.messagingSenderId};
            setup.version = config->app.version;
        }
        setup.sandbox = readKitSandbox<FirebaseSandbox>(engine, "firebase");
        setup.dataDir = kitDataDirectory(engine);
        return std::make_shared<FirebaseSdk>(engine, std::move(setup));
    });
}
