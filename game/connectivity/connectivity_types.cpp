/*
 * Fills the global registry with the connectivity and consent components, calling the consent
 * kit's own registration on the way. The last three types are the ones registerOfflineGuardTypes
 * adds as well, so a change to that group concerns both lists.
 */
#include "game/connectivity/connectivity_types.hpp"

#include "engine/scene/component_type.hpp"
#include "game/connectivity/check_connection_and_custom_ad.hpp"
#include "game/connectivity/check_internet_connectivity_tavik.hpp"
#include "game/connectivity/continues_internet_connectivity_controller.hpp"
#include "game/connectivity/idfa_consent_status_controller.hpp"
#include "game/connectivity/set_user_access_value_for_ad_networkds.hpp"
#include "kits/consent/consent_controller.hpp"

void registerConnectivityTypes() {
    auto& types = tw::ComponentRegistry::global();
    types.add<SetUserAccessValueForAdNetworkds>();
    types.add<IDFAConsentStatusController>();
    registerConsentTypes();
    types.add<ContinuesInternetConnectivityController>();
    types.add<CheckInternetConnectivity_Tavik>();
    types.add<CheckConnectionAndCustomAd>();
}
