/*
 * Acts as a guarded trigger: WaitToAdLoad, registered by name in describe, returns without a ping
 * when the network is missing, no checker instance exists or a check is already running.
 */
#include "game/ads/ads_calling_manager_pandrel_dep.hpp"

#include "game/connectivity/check_internet_connectivity_tavik.hpp"
#include "game/util/internet_available.hpp"

void AdsCallingManagerPandrelDep::describe(tw::TypeBuilder<AdsCallingManagerPandrelDep>& t) {
    t.op("WaitToAdLoad", &AdsCallingManagerPandrelDep::WaitToAdLoad);
}

void AdsCallingManagerPandrelDep::WaitToAdLoad() {
    if (!internetAvailable(engine())) return;
    CheckInternetConnectivity_Tavik* checker = CheckInternetConnectivity_Tavik::_instance.get();
    if (checker == nullptr || checker->isBusy()) return;
    checker->CheckInternetConnection([](bool, const std::shared_ptr<tw::Ping>&) {});
}
