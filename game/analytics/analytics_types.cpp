/*
 * Makes the analytics components known to the engine's global component registry.
 * registerAnalyticsTypes() makes one add call per type and keeps no state of its own; it starts
 * none of the services.
 */
#include "game/analytics/analytics_types.hpp"

#include "game/analytics/ads_analytics_controller.hpp"
#include "game/analytics/byte_brew_manager.hpp"
#include "game/analytics/crashlytics_init.hpp"
#include "game/analytics/game_analytics_controller.hpp"
#include "game/analytics/movra_analysis_manager.hpp"
#include "game/analytics/session_analytics_manager.hpp"

void registerAnalyticsTypes() {
    auto& types = tw::ComponentRegistry::global();
    types.add<CrashlyticsInit>();
    types.add<GameAnalyticsController>();
    types.add<ByteBrewManager>();
    types.add<AdsAnalyticsController>();
    types.add<SessionAnalyticsManager>();
    types.add<MovraAnalysisManager>();
}
