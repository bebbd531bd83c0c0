#pragma once
// The consent form of the consent kit: a full-screen interface panel over the game, kept across
// scene loads, until the user answers it. It is drawn in the window like any interface and is
// found by path in headless runs, so a script answers it with `click`:
//
//   /ConsentForm/Panel/Consent        the user agrees
//   /ConsentForm/Panel/DoNotConsent   the user declines
//
// Either answer goes to the consent service and removes the form.
#include <string>

#include "engine/scene/component.hpp"

namespace tw {
class Engine;
}
class ConsentInformation;

class ConsentForm : public tw::Component {
    TW_COMPONENT(ConsentForm, tw::Component)
public:
    /// The name of the form's root object.
    static constexpr const char* kRootName = "ConsentForm";

    /// The user agrees.
    void Consent() { answer(true); }
    /// The user declines.
    void DoNotConsent() { answer(false); }

    /// Stops answering the service (it is going away); the form's buttons then only close it.
    void detach() { service_ = nullptr; }

    /// Builds the form as a kept root object of `engine` that answers `service`.
    static ConsentForm& show(tw::Engine& engine, ConsentInformation& service);

    static void describe(tw::TypeBuilder<ConsentForm>& t) {
        t.op("Consent", &ConsentForm::Consent).op("DoNotConsent", &ConsentForm::DoNotConsent);
    }

protected:
    void onDestroy() override;

private:
    void answer(bool consented);

    ConsentInformation* service_ = nullptr;
    bool answered_ = false;
};
