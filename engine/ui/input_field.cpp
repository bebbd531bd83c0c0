/*
 * Keeps an edited string within the field's limits and mirrors it to the display. Typing and
 * deleting first check that the field accepts input, then share the setter path: clean, compare,
 * store, refresh the display and only then notify, so a listener that reads the field back finds
 * the new text.
 */
#include "engine/ui/input_field.hpp"

#include "engine/ui/utf8.hpp"

namespace tw {

void InputField::describe(TypeBuilder<InputField>& t) {
    t.field("text", &InputField::text_)
        .field("characterLimit", &InputField::characterLimit)
        .field("multiLine", &InputField::multiLine)
        .field("interactable", &InputField::interactable)
        .field("textComponent", &InputField::textComponent)
        .field("placeholder", &InputField::placeholder)
        .field("onValueChanged", &InputField::onValueChanged)
        .field("onEndEdit", &InputField::onEndEdit)
        .op("SetText", &InputField::typeText)
        .op("Type", &InputField::appendText)
        .op("Backspace", &InputField::backspace)
        .op("EndEdit", &InputField::endEdit);
}

// The described field binds text_ directly, so a loaded value is cleaned here, without notifying.
void InputField::awake() {
    text_ = clean(text_);
    updateDisplay();
}

std::string InputField::clean(const std::string& text) const {
    std::string out;
    std::size_t count = 0;
    for (char32_t cp : decodeUtf8(text, false)) {
        // The limit counts kept characters, not bytes: with a limit of 3, a single-line field
        // turns "a\tbcd" into "abc", as the skipped tab is not counted. A negative limit means no
        // limit.
        if (characterLimit > 0 && count == static_cast<std::size_t>(characterLimit)) break;
        const bool lineBreak = cp == U'\n';
        if ((cp < 0x20 && !(lineBreak && multiLine)) || cp == 0x7F) continue;
        appendUtf8(out, cp);
        ++count;
    }
    return out;
}

void InputField::set(const std::string& text, bool notify) {
    std::string cleaned = clean(text);
    const bool changed = cleaned != text_;
    text_ = std::move(cleaned);
    updateDisplay();
    if (notify && changed) onValueChanged.invoke(Value(text_));
}

void InputField::typeText(const std::string& text) {
    if (acceptsInput()) setText(text);
}

void InputField::appendText(const std::string& text) {
    if (acceptsInput()) setText(text_ + text);
}

void InputField::backspace() {
    if (!acceptsInput() || text_.empty()) return;
    // UTF-8 continuation bytes look like 10xxxxxx. For a final "é" (C3 A9) the loop steps from A9
    // back to C3, so both bytes go.
    std::size_t end = text_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;  // start of the last character
    setText(text_.substr(0, end));
}

void InputField::endEdit() {
    if (acceptsInput()) onEndEdit.invoke(Value(text_));
}

void InputField::updateDisplay() {
    if (Text* t = textComponent.get()) t->text = text_;
    if (UiGraphic* p = placeholder.get()) p->setEnabled(text_.empty());
}

}  // namespace tw
