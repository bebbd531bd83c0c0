/*
 * Shows a block of live text on a full-screen panel that is built on first use and afterwards
 * hidden and reused. The stored source doubles as the open flag: open() sets it, Close() empties
 * it, and update() does nothing without it. The text lives in the "Body" child, which update()
 * writes and shownText() reads back, so both depend on that name.
 */
#include "kits/adsandbox/sandbox_debugger_panel.hpp"

#include "engine/loop/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "kits/adsandbox/panel_parts.hpp"

namespace tw::adsandbox {

GameObject& SandboxDebuggerPanel::panel() {
    if (GameObject* existing = root_.get()) return *existing;
    Engine& e = engine();
    GameObject& root = e.createObject("SandboxDebugger");
    e.dontDestroyOnLoad(root);
    // One above the test ad panel's default order of 30000, so the debugger covers an ad that is
    // up.
    root.addComponent<Canvas>().sortingOrder = 30001;
    place(root, glm::vec2(0), glm::vec2(1), glm::vec2(0));
    root.addComponent<Image>().color = glm::vec4(0.08f, 0.08f, 0.1f, 0.97f);
    GameObject& body = e.createObject("Body", &root);
    place(body, glm::vec2(0), glm::vec2(1), glm::vec2(-80, -160), glm::vec2(0, -40));
    label(body, "", 20).alignment = TextAnchor::UpperLeft;
    button(e, root, "Close", "Close", glm::vec2(-110, -50), *this, "Close").setActive(true);
    root_ = root;
    return root;
}

void SandboxDebuggerPanel::open(Source source) {
    source_ = std::move(source);
    panel().setActive(true);
    // Fills the text at once, so a reopened panel does not show its old text until the next frame.
    update();
}

void SandboxDebuggerPanel::Close() {
    source_ = {};
    if (GameObject* root = root_.get()) root->setActive(false);
}

bool SandboxDebuggerPanel::isOpen() const { return static_cast<bool>(source_); }

std::string SandboxDebuggerPanel::shownText() const {
    GameObject* root = root_.get();
    if (root == nullptr) return {};
    for (const auto& child : root->children())
        if (child->name() == "Body") return child->getComponent<Text>()->text;
    return {};
}

void SandboxDebuggerPanel::update() {
    GameObject* root = root_.get();
    if (!source_ || root == nullptr) return;
    for (const auto& child : root->children())
        if (child->name() == "Body") child->getComponent<Text>()->text = source_();
}

// The panel is a separate root kept across scenes, so it would outlive this component unless
// destroyed here.
void SandboxDebuggerPanel::onDestroy() {
    if (GameObject* root = root_.get()) engine().destroy(*root);
}

}  // namespace tw::adsandbox
