#pragma once
// A button that opens the MAX SDK's mediation debugger screen: the sandbox's debugger panel
// ("/SandboxDebugger", with its close button) showing the MAX network's state, refreshed every
// frame while open. Without a MAX network that offers its debugger the screen says so.
#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/button.hpp"

class ShowMediationDebugger : public tw::Component {
    TW_COMPONENT(ShowMediationDebugger, tw::Component)
public:
    /// The button; the one on this object when not set.
    tw::Ref<tw::Button> _button;

    /// What the screen shows while no MAX network offers its debugger.
    static constexpr const char* kNoMaxNetwork = "The MAX SDK is not in this run.";

    /// Opens the mediation debugger screen.
    void ShowMediationDebuggerClicked();

    static void describe(tw::TypeBuilder<ShowMediationDebugger>& t);

protected:
    void awake() override;
};
