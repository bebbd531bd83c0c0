#include "game/analytics/analytics_types.hpp"

#include "game/analytics/byte_brew_manager.hpp"
#include "game/analytics/crashlytics_init.hpp"
#include "game/analytics/game_analytics_controller.hpp"

void registerAnalyticsTypes() {
    auto& types = tw::ComponentRegistry::global();
    types.add<CrashlyticsInit>();
    types.add<GameAnalyticsController>();
    types.add<ByteBrewManager>();
}
