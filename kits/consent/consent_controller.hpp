#pragma once
// The consent component of the consent kit, placed in a scene: the game's way to the consent
// service (consent_information.hpp) for components that hold it by type. It asks the two
// questions (the status; whether ads may be requested) and gathers consent; GatherConsent
// without arguments, for scripts and QA, asks as an adult user without a debug geography, with
// the configuration's AdMob test devices, and writes the outcome to the platform log.
#include "engine/scene/component.hpp"
#include "kits/consent/consent_information.hpp"

class ConsentController : public tw::Component {
    TW_COMPONENT(ConsentController, tw::Component)
public:
    /// What is known about the user's consent.
    ConsentStatus consentStatus() const;
    /// Whether ads may be requested.
    bool canRequestAds() const;
    /// Gathers consent with `request` and calls `done` on the main loop, as the service does.
    void gatherConsent(const ConsentRequestParameters& request, ConsentCallback done);
    /// Gathers consent as above and logs "Consent gathering finished: " with the status, or
    /// "Consent gathering failed: " with the error.
    void GatherConsent();

    static void describe(tw::TypeBuilder<ConsentController>& t) { t.op("GatherConsent", &ConsentController::GatherConsent); }
};

/// Adds the consent kit's component types to tw::ComponentRegistry::global().
void registerConsentTypes();
