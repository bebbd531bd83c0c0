#pragma once
// A sandbox SDK's debugger screen: the root object "SandboxDebugger" (kept across scenes,
// drawn above the game) showing the text its source gives (a network's state of every unit and
// its last events: MobileAdsSandbox::debuggerText, MaxSandbox::debuggerText), refreshed every
// frame while open, with a close button ("/SandboxDebugger/Close").
#include <functional>
#include <string>

#include "engine/scene/component.hpp"

namespace tw::adsandbox {

class SandboxDebuggerPanel : public Component {
    TW_COMPONENT(SandboxDebuggerPanel, Component)
public:
    using Source = std::function<std::string()>;

    /// Opens the screen on `source` (main thread); an open screen switches to it.
    void open(Source source);
    /// Closes the screen (its close button's operation).
    void Close();
    bool isOpen() const;
    /// The text on the screen now.
    std::string shownText() const;

    void update() override;
    void onDestroy() override;

    static void describe(TypeBuilder<SandboxDebuggerPanel>& t) { t.op("Close", &SandboxDebuggerPanel::Close); }

private:
    GameObject& panel();

    Source source_;
    Ref<GameObject> root_;
};

}  // namespace tw::adsandbox
