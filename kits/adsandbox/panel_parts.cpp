/*
 * Builds panel pieces by adding components to game objects and returning a reference for further
 * changes. The button is composed from the other two helpers: a placed box with an image and a
 * click binding, and a child object carrying the caption.
 */
#include "kits/adsandbox/panel_parts.hpp"

#include "engine/loop/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace tw::adsandbox {

RectTransform& place(GameObject& o, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 size, glm::vec2 at) {
    auto& r = o.addComponent<RectTransform>();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.sizeDelta = size;
    r.setAnchoredPosition(at);
    return r;
}

Text& label(GameObject& o, std::string text, int size) {
    auto& t = o.addComponent<Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.alignment = TextAnchor::MiddleCenter;
    // The caption lies over its button, so it must let taps through to it.
    t.raycastTarget = false;
    return t;
}

GameObject& button(Engine& e, GameObject& parent, const char* name, const char* caption, glm::vec2 at,
                   Component& owner, const char* operation) {
    GameObject& b = e.createObject(name, &parent);
    place(b, glm::vec2(1), glm::vec2(1), glm::vec2(180, 64), at);
    b.addComponent<Image>().color = glm::vec4(0.9f, 0.9f, 0.9f, 1);
    b.addComponent<Button>().onClick.bind(owner, operation);
    GameObject& text = e.createObject("Text", &b);
    // Anchors from 0 to 1 with no extra size stretch the caption over the whole button.
    place(text, glm::vec2(0), glm::vec2(1), glm::vec2(0));
    label(text, caption, 28).color = glm::vec4(0.05f, 0.05f, 0.1f, 1);
    // Hidden last, once the caption is in place; the caller has to activate it.
    b.setActive(false);
    return b;
}

}  // namespace tw::adsandbox
