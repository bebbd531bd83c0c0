#pragma once
// The root of an interface: the topmost object carrying a Canvas fills the screen, and its
// graphics are drawn in the canvas's sorting order (higher on top). The canvas scales reference
// units to screen pixels so that a layout made for `referenceResolution` fits any screen. A canvas
// that opts in with `insideScreenInset` lays out in the screen less the engine's screen inset
// (screen_inset.hpp) instead of the whole screen.
#include <glm/vec2.hpp>

#include "engine/scene/component.hpp"
#include "engine/ui/rect_transform.hpp"

namespace tw {

class Canvas : public Component {
    TW_COMPONENT(Canvas, Component)
public:
    /// Canvases with a higher order are drawn over those with a lower one.
    int sortingOrder = 0;
    /// The screen size the layout was designed for, in reference units.
    glm::vec2 referenceResolution = kReferenceResolution;
    /// 0 scales by the width ratio, 1 by the height ratio, between them a geometric blend.
    float matchWidthOrHeight = 0.0f;
    /// When on (as a root canvas), the layout fills the screen less the engine's screen inset, and
    /// what the canvas shows on the whole screen is shrunk to fit there (the scale times the
    /// smaller of the width and height shares left uncovered): the content keeps clear of what
    /// covers the screen's edges and none of it falls off. Off (the default), the canvas fills
    /// the whole screen whatever the inset.
    bool insideScreenInset = false;

    /// Screen pixels per reference unit on a screen of `screenSize` pixels: the width and height
    /// ratios to the reference blended by `matchWidthOrHeight` on a logarithmic scale. 1 when a
    /// size is not positive.
    float scaleFactor(glm::vec2 screenSize) const { return scaleFactor(screenSize, referenceResolution, matchWidthOrHeight); }
    /// The same for a given reference size and match (clamped to 0..1).
    static float scaleFactor(glm::vec2 screenSize, glm::vec2 reference, float match);

    /// The topmost Canvas on `object` or its ancestors, or null.
    static Canvas* rootOf(const GameObject& object);

    static void describe(TypeBuilder<Canvas>& t) {
        t.field("sortingOrder", &Canvas::sortingOrder)
            .field("referenceResolution", &Canvas::referenceResolution)
            .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
            .field("insideScreenInset", &Canvas::insideScreenInset);
    }
};

}  // namespace tw
