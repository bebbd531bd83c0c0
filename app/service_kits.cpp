/*
 * Asks for each kit once, so that it exists before the game uses it, and turns the two kinds of
 * settings error into the returned message.
 */
#include "app/service_kits.hpp"

#include "engine/loop/engine.hpp"
#include "engine/platform/game_config.hpp"
#include "kits/bytebrew/byte_brew_sdk.hpp"
#include "kits/consent/consent_information.hpp"
#include "kits/eventlog/analytics_event_log.hpp"
#include "kits/firebase/firebase_sdk.hpp"
#include "kits/gameanalytics/game_analytics_sdk.hpp"
#include "kits/admob_sandbox/admob_sandbox_kit.hpp"

namespace tw {

std::string provideServiceKits(Engine& engine, bool headless) {
    // The first error ends the sequence, so the kits after the failing one are not made.
    try {
        analyticsEventLog(engine);
        consentInformation(engine);
        firebase(engine);
        gameAnalytics(engine);
        byteBrew(engine);
        admob::admobSandbox(engine).setAdsCloseByThemselves(headless);
    } catch (const ConfigError& e) {
        return e.what();
    } catch (const adsandbox::SandboxSettingsError& e) {
        return e.what();
    }
    return {};
}

}  // namespace tw
