#include "game/connectivity/connectivity_types.hpp"

#include "game/connectivity/idfa_consent_status_controller.hpp"
#include "game/connectivity/set_user_access_value_for_ad_networkds.hpp"
#include "kits/consent/consent_controller.hpp"

void registerConnectivityTypes() {
    auto& types = tw::ComponentRegistry::global();
    types.add<SetUserAccessValueForAdNetworkds>();
    types.add<IDFAConsentStatusController>();
    registerConsentTypes();
}
