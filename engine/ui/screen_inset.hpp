#pragma once
// The edges of the screen that something drawn over the interface covers for the moment (ad
// banners along the top, a phone's notch): a safe area. Canvases that opt in
// (Canvas::insideScreenInset) lay their content out inside the screen less this inset; the others
// keep the whole screen. The engine holds one inset, all zero until someone who knows what covers
// the screen sets it.
#include <glm/vec2.hpp>

#include "engine/ui/rect_transform.hpp"

namespace tw {

class Engine;

/// Widths of the covered bands along each edge, in screen pixels.
struct ScreenInset {
    float top = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;
    float right = 0.0f;

    /// The rectangle of a `screenSize` screen left uncovered. Negative or non-finite widths count
    /// as 0, and bands wider than the screen leave an empty rectangle at the screen's edge rather
    /// than a negative one.
    UiRect area(glm::vec2 screenSize) const;
    friend bool operator==(const ScreenInset&, const ScreenInset&) = default;
};

/// The engine's inset now (all zero when never set).
ScreenInset screenInset(const Engine& engine);
/// Sets the engine's inset; every layout made after this uses it.
void setScreenInset(Engine& engine, ScreenInset inset);

}  // namespace tw
