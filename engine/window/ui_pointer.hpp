#pragma once
// The pointer (mouse or finger) on the interface: what it presses, drags and types into. A press
// goes to the topmost raycast-target graphic under it and then to the nearest pointer-aware
// object above that graphic (a button, a toggle): pointerDown now, pointerUp on release, and a
// click when the release is over the same object. A press on a slider moves it to the pointer
// and drags it; a press on an input field gives it the keyboard until a press elsewhere or
// Return ends the edit. Positions are in screen pixels from the bottom-left.
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/ref.hpp"
#include "engine/scene/game_object.hpp"

namespace tw {

class Engine;
class InputField;
class Slider;

class UiPointer {
public:
    explicit UiPointer(Engine& engine) : engine_(engine) {}

    void press(glm::vec2 point, glm::vec2 screen);
    void move(glm::vec2 point, glm::vec2 screen);
    void release(glm::vec2 point, glm::vec2 screen);

    /// Typing for the focused input field (ignored without one).
    void typeText(const std::string& text);
    void backspace();
    /// Return: ends the edit of the focused field.
    void submit();

    /// The object pressed and not yet released, or null.
    GameObject* pressed() const { return pressed_.get(); }
    /// The pointer-aware object under the pointer, or null.
    GameObject* hovered() const { return hovered_.get(); }
    InputField* focused() const { return focused_.get(); }

private:
    void drag(glm::vec2 point, glm::vec2 screen);
    void unfocus();

    Engine& engine_;
    Ref<GameObject> pressed_, hovered_;
    Ref<Slider> dragging_;
    Ref<InputField> focused_;
};

/// Sends a click (only) to every pointer-aware component of `target` that is enabled on an
/// active object.
void pointerClick(GameObject& target);

}  // namespace tw
