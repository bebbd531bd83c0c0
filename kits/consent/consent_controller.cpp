/*
 * Passes calls from scene components and scripts to the engine's consent service, which holds the
 * state; the component keeps none.
 */
#include "kits/consent/consent_controller.hpp"

#include <memory>

#include "engine/loop/engine.hpp"
#include "engine/platform/game_config.hpp"
#include "kits/consent/consent_form.hpp"

ConsentStatus ConsentController::consentStatus() const { return consentInformation(engine()).consentStatus(); }

bool ConsentController::canRequestAds() const { return consentInformation(engine()).canRequestAds(); }

void ConsentController::gatherConsent(const ConsentRequestParameters& request, ConsentCallback done) {
    consentInformation(engine()).gatherConsent(request, std::move(done));
}

void ConsentController::GatherConsent() {
    tw::Engine& e = engine();
    ConsentRequestParameters request;
    // Without a configuration service the list of test devices stays empty.
    if (const auto* config = e.service<tw::GameConfig>()) request.testDeviceHashedIds = config->admob.testDevices;
    // Holds the engine and the log but not this component, so the outcome is still logged when the
    // component goes before the answer.
    gatherConsent(request, [&e, log = e.sharedLog()](const std::optional<std::string>& error) {
        if (error) log->error("Consent gathering failed: " + *error);
        else log->info(std::string("Consent gathering finished: ") + toString(consentInformation(e).consentStatus()));
    });
}

void registerConsentTypes() {
    auto& types = tw::ComponentRegistry::global();
    types.add<ConsentController>();
    types.add<ConsentForm>();
}
