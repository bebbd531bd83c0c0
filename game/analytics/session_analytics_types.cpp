/*
 * Makes the session analytics component known to the global component registry.
 */
#include "game/analytics/session_analytics_types.hpp"

#include "game/analytics/session_analytics_manager.hpp"

void registerSessionAnalyticsTypes() { tw::ComponentRegistry::global().add<SessionAnalyticsManager>(); }
