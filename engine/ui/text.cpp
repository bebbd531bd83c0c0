/*
 * Turns a string with optional rich-text tags into coloured quads, one per visible character, on a
 * simple grid where a glyph's width depends only on its size. populateMesh decodes the text, shape
 * resolves tags and line breaks, and wrap splits lines that are too wide. The lines are then
 * measured, aligned and emitted. Measuring is done in reference units, and the frame's scale is
 * applied when placing. plainText also goes through shape, so it drops the same tags, but it does
 * not wrap.
 */
#include "engine/ui/text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/ui/utf8.hpp"

namespace tw {

void Text::describe(TypeBuilder<Text>& t) {
    t.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment,
               {{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3}, {"MiddleCenter", 4},
                {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}})
        .field("supportRichText", &Text::supportRichText)
        .field("horizontalOverflow", &Text::horizontalOverflow, {{"Wrap", 0}, {"Overflow", 1}})
        .field("lineSpacing", &Text::lineSpacing);
}

namespace {

// A glyph of size 20 is therefore 12 units wide, whichever character it is.
constexpr float kCellWidth = 0.6f;  // of the font size

/// One character to lay out, with the style the rich-text tags give it.
struct Glyph {
    char32_t cp;
    glm::u8vec4 color;
    float size;
};

// Reads two digits per channel, with alpha 255 when only six are given: "ff8000" becomes 255, 128,
// 0, 255. `out` is written only on success.
bool parseHexColor(std::string_view hex, glm::u8vec4& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    unsigned channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned v = 0;
        for (std::size_t k = i; k < i + 2; ++k) {
            const char c = hex[k];
            v *= 16;
            if (c >= '0' && c <= '9') v += static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') v += static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v += static_cast<unsigned>(c - 'A' + 10);
            else return false;
        }
        channels[i / 2] = v;
    }
    out = glm::u8vec4(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

bool parseColor(std::string_view v, glm::u8vec4& out) {
    // Quotes are stripped only as a matching pair. Names are matched exactly, so "Red" is no
    // colour and its tag stays in the text.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    if (!v.empty() && v.front() == '#') return parseHexColor(v.substr(1), out);
    struct Named {
        std::string_view name;
        glm::u8vec4 color;
    };
    static constexpr Named names[] = {
        {"black", {0, 0, 0, 255}},       {"white", {255, 255, 255, 255}}, {"red", {255, 0, 0, 255}},
        {"green", {0, 128, 0, 255}},     {"lime", {0, 255, 0, 255}},      {"blue", {0, 0, 255, 255}},
        {"yellow", {255, 255, 0, 255}},  {"cyan", {0, 255, 255, 255}},    {"magenta", {255, 0, 255, 255}},
        {"orange", {255, 165, 0, 255}},  {"grey", {128, 128, 128, 255}},  {"gray", {128, 128, 128, 255}},
    };
    for (const Named& n : names)
        if (n.name == v) {
            out = n.color;
            return true;
        }
    return false;
}

/// Applies the tag `tag` (without brackets) to the style stacks; false when it is no tag.
bool applyTag(std::string_view tag, std::vector<glm::u8vec4>& colors, std::vector<float>& sizes) {
    if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") return true;  // styles the glyphs do not show
    if (tag == "/color") {
        // The bottom entry is the component's own style and must stay, because shape reads back()
        // for every glyph. A surplus closing tag is swallowed without effect.
        if (colors.size() > 1) colors.pop_back();
        return true;
    }
    if (tag == "/size") {
        if (sizes.size() > 1) sizes.pop_back();
        return true;
    }
    if (tag.starts_with("color=")) {
        glm::u8vec4 c;
        if (!parseColor(tag.substr(6), c)) return false;
        colors.push_back(c);
        return true;
    }
    if (tag.starts_with("size=")) {
        const std::string number(tag.substr(5));
        char* end = nullptr;
        const double size = std::strtod(number.c_str(), &end);
        // The whole string must be a number, so "12px" is refused. The negated range test also
        // refuses NaN, which strtod can return.
        if (number.empty() || end != number.c_str() + number.size() || !(size >= 0 && size <= 10000)) return false;
        sizes.push_back(static_cast<float>(size));
        return true;
    }
    return false;
}

/// The glyphs of `text`, split into lines; tags are styled away when `rich`.
std::vector<std::vector<Glyph>> shape(const std::vector<char32_t>& cps, bool rich, glm::u8vec4 color, float size) {
    // Starting with one line keeps lines.back() valid and gives an empty text one empty line.
    std::vector<std::vector<Glyph>> lines(1);
    // Colours and sizes have separate stacks, so their tags may close in either order.
    std::vector<glm::u8vec4> colors{color};
    std::vector<float> sizes{size};
    for (std::size_t i = 0; i < cps.size(); ++i) {
        const char32_t cp = cps[i];
        if (rich && cp == U'<') {
            // Takes everything up to the next '>' as a candidate tag. If applyTag refuses it, the
            // '<' becomes an ordinary glyph and scanning goes on with the next character, so
            // "1<2>0" is shown unchanged.
            const auto close = std::find(cps.begin() + static_cast<std::ptrdiff_t>(i), cps.end(), U'>');
            if (close != cps.end()) {
                std::string tag;
                for (auto it = cps.begin() + static_cast<std::ptrdiff_t>(i) + 1; it != close; ++it) appendUtf8(tag, *it);
                if (applyTag(tag, colors, sizes)) {
                    // Leaves i on the '>', which the loop's increment then passes.
                    i = static_cast<std::size_t>(close - cps.begin());
                    continue;
                }
            }
        }
        if (cp == U'\n') {
            lines.emplace_back();
            continue;
        }
        // Dropped so that a CR LF pair breaks the line once.
        if (cp == U'\r') continue;
        lines.back().push_back(Glyph{cp, colors.back(), sizes.back()});
    }
    return lines;
}

bool visible(char32_t cp) { return !(cp == U' ' || cp == U'\t' || cp == 0x00A0 || cp == 0x3000); }

/// `lines` broken so that none is wider than `width` reference units: at the last breaking
/// space that fits (the space itself is dropped), else before the glyph that does not fit.
/// Every line keeps at least one glyph, so a rectangle narrower than a character still ends.
std::vector<std::vector<Glyph>> wrap(const std::vector<std::vector<Glyph>>& lines, float width) {
    std::vector<std::vector<Glyph>> out;
    for (const auto& line : lines) {
        std::vector<Glyph> current;
        float used = 0;
        for (const Glyph& g : line) {
            const float w = g.size * kCellWidth;
            // Blanks never cause a break; they may run past the edge. At size 20 and width 65, "ab
            // cdef" reaches 60 with "ab cd"; the 'e' would make 72, so "ab" is emitted and "cd" is
            // carried over to become "cdef".
            if (!current.empty() && used + w > width && visible(g.cp)) {
                auto space = std::find_if(current.rbegin(), current.rend(), [](const Glyph& c) { return c.cp == U' ' || c.cp == U'\t'; });
                // A reverse iterator's base() is one past its element, hence the - 1. A space at
                // the very start is not used, as breaking there would emit an empty line.
                if (space != current.rend() && space.base() - 1 != current.begin()) {
                    const auto at = space.base() - 1;  // the space
                    std::vector<Glyph> rest(at + 1, current.end());
                    current.erase(at, current.end());
                    out.push_back(std::move(current));
                    current = std::move(rest);
                } else {
                    out.push_back(std::move(current));
                    current.clear();
                }
                used = 0;
                // Summed again because the carried glyphs may differ in size.
                for (const Glyph& c : current) used += c.size * kCellWidth;
            }
            current.push_back(g);
            used += w;
        }
        // Also emits a line with no glyphs, which keeps blank lines in the text.
        out.push_back(std::move(current));
    }
    return out;
}

}  // namespace

std::string Text::plainText() const {
    // Colour and size are dummies here, as only the characters are read.
    const auto lines = shape(decodeUtf8(text), supportRichText, glm::u8vec4(0), 0);
    std::string out;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        if (l > 0) out += '\n';
        for (const Glyph& g : lines[l]) appendUtf8(out, g.cp);
    }
    return out;
}

// Covers the Text fields that populateMesh reads; a new field that affects the mesh belongs here
// too.
void Text::appendMeshKey(std::string& key) const {
    appendKey(key, fontSize);
    appendKey(key, alignment);
    appendKey(key, supportRichText);
    appendKey(key, lineSpacing);
    appendKey(key, horizontalOverflow);
    key += text;
}

void Text::populateMesh(std::vector<UiVertex>& out, const UiFrame& frame) const {
    const float size = static_cast<float>(std::max(fontSize, 0));
    const UiRect rect = frame.rect();
    // rect() has already sorted mirrored corners, so lengths must be scaled by positive factors to
    // match it.
    const glm::vec2 scale = glm::abs(frame.scale);
    auto lines = shape(decodeUtf8(text), supportRichText, color32(), size);
    // The pixel width is divided back into reference units, the unit wrap measures in; the test on
    // scale.x avoids dividing by zero.
    if (horizontalOverflow == HorizontalWrapMode::Wrap && scale.x > 0) lines = wrap(lines, rect.size.x / scale.x);
    const float spacing = std::isfinite(lineSpacing) ? lineSpacing : 1.0f;
    // Sizes in reference units; the frame's scale turns them into pixels.
    std::vector<float> heights, widths;
    float blockHeight = 0;
    for (const auto& line : lines) {
        // An empty line takes the base size. Otherwise the tallest glyph decides, so a line wholly
        // in smaller text is also lower.
        float h = line.empty() ? size : 0.0f, w = 0;
        for (const Glyph& g : line) h = std::max(h, g.size), w += g.size * kCellWidth;
        heights.push_back(h * spacing);
        widths.push_back(w);
        blockHeight += h * spacing;
    }
    // Alignments are numbered in rows of three: MiddleRight is 5, giving column 2 and row 1.
    const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    float top = rect.max().y;  // top of the block, in pixels
    // With the centre at 360, a block of 40 units at scale 1.5 starts at 390 and ends at 330. A
    // block taller than the rectangle sticks out equally above and below.
    if (row == 1) top = rect.center().y + blockHeight * scale.y * 0.5f;
    else if (row == 2) top = rect.min.y + blockHeight * scale.y;

    for (std::size_t l = 0; l < lines.size(); ++l) {
        float x = rect.min.x;
        if (column == 1) x = rect.center().x - widths[l] * scale.x * 0.5f;
        else if (column == 2) x = rect.max().x - widths[l] * scale.x;
        // y points up, so each line moves top down. Glyphs hang from the line's top edge, which
        // lines up mixed sizes at their tops.
        const float lineTop = top;
        top -= heights[l] * scale.y;
        for (const Glyph& g : lines[l]) {
            const float w = g.size * kCellWidth * scale.x;
            // Blanks get no quad but still advance x.
            if (visible(g.cp)) addQuad(out, UiRect{{x, lineTop - g.size * scale.y}, {w, g.size * scale.y}}, g.color);
            x += w;
        }
    }
}

}  // namespace tw
