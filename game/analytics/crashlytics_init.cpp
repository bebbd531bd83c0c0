/*
 * Brings Firebase up in two steps: awake() sets the consent flags and starts the dependency check,
 * and dependenciesChecked() does the rest once the answer arrives. Code that reads `app` between
 * the two steps must expect null. Each step logs a std::exception instead of letting it out.
 */
#include "game/analytics/crashlytics_init.hpp"

#include <exception>

#include "engine/platform/device.hpp"

void CrashlyticsInit::awake() {
    Singleton::awake();
    try {
        FirebaseSdk& sdk = firebase(engine());
        sdk.analytics().setConsent({{FirebaseConsentType::AdUserData, FirebaseConsentStatus::Granted},
                                    {FirebaseConsentType::AnalyticsStorage, FirebaseConsentStatus::Granted},
                                    {FirebaseConsentType::AdPersonalization, FirebaseConsentStatus::Granted},
                                    {FirebaseConsentType::AdStorage, FirebaseConsentStatus::Granted}});
        // The answer comes later, so nothing after this call may assume that `app` is set.
        sdk.checkAndFixDependenciesAsync(poster().wrap([this](DependencyStatus status) { dependenciesChecked(status); }));
    } catch (const std::exception& e) {
        engine().log().error(e.what());
    }
}

void CrashlyticsInit::dependenciesChecked(DependencyStatus status) {
    tw::PlatformLog& log = engine().log();
    if (status != DependencyStatus::Available) {
        log.error(std::string("Could not resolve all Firebase dependencies: ") + toString(status) +
                  "\nThe Firebase SDK is not safe to use here.");
        return;
    }
    try {
        FirebaseSdk& sdk = firebase(engine());
        // Assigned first, so `app` stays set even if a later call throws; the steps after the
        // throwing one, the permission request included, are then skipped.
        app = sdk.defaultInstance();
        sdk.crashlytics().setReportUncaughtExceptionsAsFatal(true);
        sdk.crashlytics().setCrashlyticsCollectionEnabled(true);
        // Messaging calls back on its own thread: these only write to the (thread-safe) log.
        sdk.messaging().addTokenReceivedListener([out = engine().sharedLog()](const std::string&) { out->info("Received Registration Token"); });
        sdk.messaging().addMessageReceivedListener(
            [out = engine().sharedLog()](const FirebaseMessage& m) { out->info("Received a new message from: " + m.from); });
        askNotificationPermission();
    } catch (const std::exception& e) {
        log.error(e.what());
    }
}

void CrashlyticsInit::askNotificationPermission() {
    auto* device = engine().service<tw::Device>();
    // Without a device service there is nothing to ask, so the request is dropped silently.
    if (device == nullptr) return;
    if (device->hasPermission(kNotificationPermission)) {
        engine().log().info("permission granted!!");
        return;
    }
    // Builds a callback that logs the permission's name followed by `text`. It holds the shared
    // log and not `this`, so it does not depend on this component still existing. `text` is kept
    // as a bare pointer, so pass string literals only.
    auto said = [out = engine().sharedLog()](const char* text) {
        return [out, text](const std::string& name) { out->info(name + text); };
    };
    tw::PermissionCallbacks callbacks;
    callbacks.denied = said(" PermissionCallbacks_PermissionDenied");
    callbacks.granted = said(" PermissionCallbacks_PermissionGranted");
    callbacks.deniedAndDontAskAgain = said(" PermissionDeniedAndDontAskAgain");
    device->requestPermission(kNotificationPermission, std::move(callbacks));
}
