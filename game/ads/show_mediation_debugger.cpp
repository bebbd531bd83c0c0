#include "game/ads/show_mediation_debugger.hpp"

#include <string>

#include "engine/core/errors.hpp"
#include "engine/loop/engine.hpp"
#include "game/ads/ad_network_readouts.hpp"
#include "kits/adsandbox/sandbox_debugger_panel.hpp"

void ShowMediationDebugger::describe(tw::TypeBuilder<ShowMediationDebugger>& t) {
    t.field("_button", &ShowMediationDebugger::_button).op("ShowMediationDebuggerClicked", &ShowMediationDebugger::ShowMediationDebuggerClicked);
}

void ShowMediationDebugger::awake() {
    if (!_button) _button = tw::require(gameObject().getComponent<tw::Button>(), "a Button for ShowMediationDebugger");
    // The button may outlive this component: a click after its end opens nothing.
    _button->onClick.addListener([self = tw::Ref<ShowMediationDebugger>(this)] {
        if (ShowMediationDebugger* alive = self.get()) alive->ShowMediationDebuggerClicked();
    });
}

void ShowMediationDebugger::ShowMediationDebuggerClicked() {
    tw::Engine& e = engine();
    // One screen for the run, kept with the other kept objects.
    auto* panel = e.findObjectOfType<tw::adsandbox::SandboxDebuggerPanel>();
    if (panel == nullptr) {
        tw::GameObject& holder = e.createObject("MediationDebugger");
        e.dontDestroyOnLoad(holder);
        panel = &holder.addComponent<tw::adsandbox::SandboxDebuggerPanel>();
    }
    // The network is looked up at every refresh: the screen outlives this button and may
    // outlive the network.
    panel->open([&e] {
        const MaxReadouts* max = maxReadouts(e);
        return max != nullptr ? max->mediationDebuggerText() : std::string(kNoMaxNetwork);
    });
}
