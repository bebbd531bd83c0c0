#pragma once
// A text input field. Its text is valid UTF-8 of at most `characterLimit` characters (code
// points; 0 for no limit); a single-line field drops line breaks, and control characters are
// dropped. A change invokes onValueChanged with the new text; ending the edit invokes onEndEdit
// with the text. The optional `textComponent` shows the text and `placeholder` is enabled
// while the text is empty.
//
// Code sets the text with setText (always). The player's typing arrives as the operations
// "SetText" (replace the whole text), "Type" (append), "Backspace" (remove the last character)
// and "EndEdit"; they are ignored while the field is not interactable or not active and enabled.
#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/ui_event.hpp"
#include "engine/ui/text.hpp"

namespace tw {

class InputField : public Component {
    TW_COMPONENT(InputField, Component)
public:
    int characterLimit = 0;
    bool multiLine = false;
    bool interactable = true;
    Ref<Text> textComponent;
    Ref<UiGraphic> placeholder;
    UiEvent onValueChanged;
    UiEvent onEndEdit;

    const std::string& text() const { return text_; }
    /// Sets the text (cleaned and cut to the limit); invokes onValueChanged when it changed.
    void setText(const std::string& text) { set(text, true); }
    void setTextWithoutNotify(const std::string& text) { set(text, false); }

    /// The player's typing; see the top of this file.
    void typeText(const std::string& text);
    void appendText(const std::string& text);
    void backspace();
    void endEdit();

    static void describe(TypeBuilder<InputField>& t);

protected:
    void awake() override;

private:
    bool acceptsInput() const { return interactable && isActiveAndEnabled(); }
    std::string clean(const std::string& text) const;
    void set(const std::string& text, bool notify);
    void updateDisplay();

    std::string text_;
};

}  // namespace tw
