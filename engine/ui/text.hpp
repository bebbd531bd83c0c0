#pragma once
// A text label: `text` drawn in one line per "\n", at `fontSize` reference units per line,
// placed in the element's rectangle by `alignment`. With `horizontalOverflow` Wrap, a line
// wider than the rectangle breaks at its last space that fits (a word wider than the whole
// line breaks between characters); with Overflow it runs on past the rectangle. Every character cell is
// 0.6 × fontSize wide; the mesh has one quad per visible character (white space only
// advances). With `supportRichText`, the tags <b>, <i>, <size=N> and <color=#RRGGBB[AA]> or
// <color=name> (and their closing tags) style the text and are not drawn; other text in angle
// brackets is drawn as it stands.
#include <string>

#include "engine/debug/dumped_text.hpp"
#include "engine/ui/ui_graphic.hpp"

namespace tw {

/// What a line wider than its rectangle does.
enum class HorizontalWrapMode { Wrap, Overflow };

/// Where a text sits in its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public UiGraphic, public DumpedText {
    TW_COMPONENT(Text, UiGraphic)
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Overflow;
    /// Line height as a multiple of the line's largest font size.
    float lineSpacing = 1.0f;

    /// The text without its rich-text tags (the text itself when rich text is off).
    std::string plainText() const;
    /// `text` as written, tags included.
    const std::string& dumpedText() const override { return text; }

    static void describe(TypeBuilder<Text>& t);

protected:
    void populateMesh(std::vector<UiVertex>& out, const UiFrame& frame) const override;
    void appendMeshKey(std::string& key) const override;
};

}  // namespace tw
