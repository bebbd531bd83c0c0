#pragma once
// Starts Firebase for the run: Analytics' consent flags (all granted), the dependency check,
// and once the dependencies are available the default app (`app`), Crashlytics (uncaught
// exceptions reported as fatal, collection on), Messaging's callbacks (which only write to the
// log) and the request for the permission to post notifications. When the dependencies are not
// available `app` stays empty for the whole run and no Firebase event is sent. Its log texts go
// straight to the platform log.
#include "game/gameflow/base/singleton.hpp"
#include "kits/firebase/firebase_sdk.hpp"

class CrashlyticsInit : public Singleton<CrashlyticsInit> {
    TW_COMPONENT(CrashlyticsInit, Singleton<CrashlyticsInit>)
public:
    /// The permission asked for once Firebase is up.
    static constexpr const char* kNotificationPermission = "android.permission.POST_NOTIFICATIONS";

    /// The default Firebase app; empty until the dependencies are reported available.
    FirebaseApp* app = nullptr;

    static void describe(tw::TypeBuilder<CrashlyticsInit>&) {}

protected:
    /// The creation step, the consent flags and the dependency check.
    void awake() override;

private:
    /// The dependency check's continuation, on the main loop.
    void dependenciesChecked(DependencyStatus status);
    void askNotificationPermission();
};
