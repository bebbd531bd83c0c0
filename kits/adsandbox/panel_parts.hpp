#pragma once
// Small builders the sandbox panels share: a placed rectangle, a centred label, a button that
// calls an operation of its owner.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace tw {
class Component;
class Engine;
class GameObject;
class RectTransform;
class Text;
}  // namespace tw

namespace tw::adsandbox {

/// Gives `o` a RectTransform with these anchors, size and anchored position.
RectTransform& place(GameObject& o, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 size, glm::vec2 at = {});
/// Gives `o` a Text that does not catch taps.
Text& label(GameObject& o, std::string text, int size);
/// Makes a light button `name` under `parent`, anchored at the top right, its click calling
/// `operation` on `owner`; it starts hidden.
GameObject& button(Engine& e, GameObject& parent, const char* name, const char* caption, glm::vec2 at,
                   Component& owner, const char* operation);

}  // namespace tw::adsandbox
