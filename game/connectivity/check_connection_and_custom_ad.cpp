/*
 * Gates a promotion child behind two tests made in onEnable, the network first and the ad policy
 * second.
 */
#include "game/connectivity/check_connection_and_custom_ad.hpp"

#include "engine/scene/game_object.hpp"
#include "game/ads/ad_policy.hpp"
#include "game/gameflow/base/service_lookup.hpp"
#include "game/util/internet_available.hpp"

bool CheckConnectionAndCustomAd::IsInternetAvailable() const { return internetAvailable(engine()); }

void CheckConnectionAndCustomAd::onEnable() {
    if (!IsInternetAvailable()) return;
    const AdPolicy* policy = liveService<AdPolicy>(engine());
    if (policy == nullptr || !policy->showCustomNativeAds()) return;
    // Index 0 is fixed, so reordering the object's children changes what is shown.
    gameObject().child(0).setActive(true);
}
