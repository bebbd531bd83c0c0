/*
 * Builds the consent panel out of plain interface objects and carries the user's answer to the
 * consent service. A button press calls Consent or DoNotConsent by name, both end in answer(), and
 * that reports to the service and destroys the form's root object. If the object is destroyed by
 * another route, onDestroy() reports a close instead. answered_ decides between the two reports,
 * so the service hears at most one of them.
 */
#include "kits/consent/consent_form.hpp"

#include "engine/loop/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "kits/consent/consent_information.hpp"

namespace {

// Over every canvas of the game.
constexpr int kFormSortingOrder = 30000;

constexpr const char* kTitle = "Your privacy";
constexpr const char* kBody =
    "Tidewater and its advertising partners would like to use data from this device, such as its "
    "advertising identifier and how you play, to show you personalised ads and to measure them. "
    "You can say no and still play with ads that are not personalised.";

tw::GameObject& element(tw::GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
    tw::GameObject& o = parent.scene().createObject(name, &parent);
    o.transform().setLocalPosition({position, 0.0f});
    o.addComponent<tw::RectTransform>().sizeDelta = size;
    return o;
}

tw::Text& label(tw::GameObject& parent, const std::string& name, const std::string& text, glm::vec2 position, glm::vec2 size,
                int fontSize, glm::vec4 colour) {
    tw::Text& t = element(parent, name, position, size).addComponent<tw::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.alignment = tw::TextAnchor::MiddleCenter;
    t.horizontalOverflow = tw::HorizontalWrapMode::Wrap;
    t.color = colour;
    // Keeps the text out of pointer hits, so a caption does not cover the button it lies on.
    t.raycastTarget = false;
    return t;
}

void button(tw::GameObject& panel, ConsentForm& form, const std::string& name, const std::string& caption, glm::vec2 position,
            glm::vec4 colour, glm::vec4 textColour) {
    tw::GameObject& o = element(panel, name, position, {300, 76});
    o.addComponent<tw::Image>().color = colour;
    // The object's name is also the name of the operation to call, so it has to match one
    // registered in ConsentForm::describe().
    o.addComponent<tw::Button>().onClick.bind(form, name);
    label(o, "Label", caption, {0, 0}, {300, 76}, 28, textColour);
}

}  // namespace

ConsentForm& ConsentForm::show(tw::Engine& engine, ConsentInformation& service) {
    tw::GameObject& root = engine.persistentScene().createObject(kRootName);
    root.setActive(false);  // built whole, then woken together
    root.addComponent<tw::Canvas>().sortingOrder = kFormSortingOrder;
    auto& form = root.addComponent<ConsentForm>();
    form.service_ = &service;

    tw::GameObject& shade = element(root, "Shade", {0, 0}, {0, 0});
    tw::RectTransform* shadeRect = shade.getComponent<tw::RectTransform>();
    // Anchors at opposite corners with a zero size delta stretch the shade over the whole canvas.
    shadeRect->anchorMin = {0, 0};
    shadeRect->anchorMax = {1, 1};
    shade.addComponent<tw::Image>().color = {0.0f, 0.0f, 0.0f, 0.7f};

    tw::GameObject& panel = element(root, "Panel", {0, 0}, {820, 500});
    panel.addComponent<tw::Image>().color = {0.96f, 0.97f, 0.98f, 1.0f};
    const glm::vec4 ink{0.08f, 0.1f, 0.14f, 1.0f};
    label(panel, "Title", kTitle, {0, 180}, {740, 60}, 40, ink);
    label(panel, "Body", kBody, {0, 40}, {740, 200}, 24, ink);
    button(panel, form, "DoNotConsent", "Do not consent", {-170, -170}, {0.82f, 0.85f, 0.9f, 1.0f}, ink);
    button(panel, form, "Consent", "Consent", {170, -170}, {0.1f, 0.42f, 0.85f, 1.0f}, {1, 1, 1, 1});
    root.setActive(true);
    return form;
}

void ConsentForm::answer(bool consented) {
    // A second press before the object is gone changes nothing.
    if (answered_) return;
    // Set before the destroy, because onDestroy() would otherwise report a close after the answer.
    answered_ = true;
    if (service_ != nullptr) service_->formAnswered(consented);
    engine().destroy(gameObject());
}

// After detach() there is no service left to tell.
void ConsentForm::onDestroy() {
    if (!answered_ && service_ != nullptr) service_->formClosed();
}
