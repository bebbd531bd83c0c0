/*
 * Holds GameAnalytics back on iOS until the tracking prompt is answered, and initialises it
 * straight from start elsewhere.
 */
#include "game/connectivity/idfa_consent_status_controller.hpp"

#include "engine/loop/engine.hpp"
#include "engine/platform/device.hpp"
#include "game/util/sdk_call.hpp"
#include "kits/gameanalytics/game_analytics_sdk.hpp"

void IDFAConsentStatusController::start() {
    const auto* device = engine().service<tw::Device>();
    // Without a device service the platform is unknown and is treated as not iOS, so no prompt is
    // requested.
    if (device != nullptr && device->platform() == tw::DevicePlatform::Ios) {
        sdkCall([this] { gameAnalytics(engine()).requestTrackingAuthorization(*this, lifetime().watch()); });
        return;
    }
    startGameAnalytics();
}

void IDFAConsentStatusController::startGameAnalytics() {
    sdkCall([this] { gameAnalytics(engine()).initialize(); });
}
