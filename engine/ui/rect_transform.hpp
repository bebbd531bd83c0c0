#pragma once
// Layout of interface elements on the 1280 x 720 reference design. An element's rectangle is
// placed inside its parent's by two anchors (fractions of the parent's rectangle), a pivot (a
// fraction of its own rectangle), an anchored position (the pivot's offset from the anchors'
// reference point) and a size delta (the size beyond the anchors' span), in reference units.
// The topmost Canvas maps reference units to screen pixels (see Canvas::scaleFactor).
//
// The anchored position is the object's local position (x, y): moving the local position, as
// tweens do, moves the element. Local scale (x, y) scales the element about its pivot, and
// everything below it. Rotation is not applied to interface layout.
//
// Screen rectangles are in pixels from the bottom-left corner of the screen, y up.
#include <glm/vec2.hpp>

#include "engine/scene/component.hpp"

namespace tw {

/// The reference design that interface layouts are made for.
inline constexpr glm::vec2 kReferenceResolution{1280.0f, 720.0f};

/// An axis-aligned rectangle: its lower-left corner and its size.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    /// True when `p` lies inside or on the edge.
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

/// Where an element lies on the screen: its pivot point in screen pixels, the screen pixels per
/// reference unit along x and y, its size in reference units and its pivot.
struct UiFrame {
    glm::vec2 pivotPoint{0.0f};
    glm::vec2 scale{1.0f};
    glm::vec2 size{0.0f};
    glm::vec2 pivot{0.5f};

    /// The element's rectangle in screen pixels.
    UiRect rect() const;
};

class RectTransform : public Component {
    TW_COMPONENT(RectTransform, Component)
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    /// The pivot's offset from the anchors' reference point: the local position's x and y.
    glm::vec2 anchoredPosition() const;
    /// Sets the local position's x and y, keeping its z.
    void setAnchoredPosition(glm::vec2 p);

    /// The element's rectangle in pixels on a screen of `screenSize` pixels.
    UiRect screenRect(glm::vec2 screenSize) const;
    /// The element's size in reference units on a screen of `screenSize` pixels (the anchors'
    /// span of the parent plus `sizeDelta`).
    glm::vec2 size(glm::vec2 screenSize) const;

    static void describe(TypeBuilder<RectTransform>& t);
};

/// The layout frame of `object` on a screen of `screenSize` pixels. The topmost object carrying a
/// Canvas fills the screen (the screen less the engine's screen inset, its scale shrunk to fit,
/// when that canvas is `insideScreenInset`); objects above it do not count. An object without a
/// RectTransform fills its parent's rectangle, offset by its local position. Without any Canvas
/// above, the layout uses a default Canvas's scale.
UiFrame layoutFrame(const GameObject& object, glm::vec2 screenSize);

}  // namespace tw
