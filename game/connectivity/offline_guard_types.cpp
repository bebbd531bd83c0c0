/*
 * Adds the offline guard, the ping test and the promotion gate to the global registry, a subset of
 * what registerConnectivityTypes adds, without the consent components.
 */
#include "game/connectivity/offline_guard_types.hpp"

#include "engine/scene/component_type.hpp"
#include "game/connectivity/check_connection_and_custom_ad.hpp"
#include "game/connectivity/check_internet_connectivity_tavik.hpp"
#include "game/connectivity/continues_internet_connectivity_controller.hpp"

void registerOfflineGuardTypes() {
    auto& types = tw::ComponentRegistry::global();
    types.add<ContinuesInternetConnectivityController>();
    types.add<CheckInternetConnectivity_Tavik>();
    types.add<CheckConnectionAndCustomAd>();
}
