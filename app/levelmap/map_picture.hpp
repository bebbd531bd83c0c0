#pragma once
// A picture to draw a top-down map on: world points on the water plane (x to the right, z up the
// picture) are mapped onto pixels by a fixed scale and offset, and the drawing operations blend
// their colour over what is there (alpha 1 covers it).
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/platform/picture.hpp"

namespace tw {

class MapPicture {
public:
    /// A picture of `size` pixels showing the world from `worldMin` (bottom-left) on, at
    /// `pixelsPerUnit`, filled with `background`.
    MapPicture(glm::ivec2 size, glm::vec2 worldMin, float pixelsPerUnit, glm::vec4 background);

    const Picture& picture() const { return picture_; }
    float pixelsPerUnit() const { return scale_; }
    /// Where the world point `p` falls, in pixels from the top-left.
    glm::vec2 toPixels(glm::vec2 p) const;

    /// Fills the convex polygon of world points `corners` (in either winding).
    void fillPolygon(const std::vector<glm::vec2>& corners, glm::vec4 colour);
    /// A line between two world points, `widthPx` pixels wide.
    void line(glm::vec2 a, glm::vec2 b, float widthPx, glm::vec4 colour);
    /// The same, drawn in dashes of `dashPx` pixels with gaps as long.
    void dashedLine(glm::vec2 a, glm::vec2 b, float widthPx, float dashPx, glm::vec4 colour);
    /// A filled disc around a world point, its radius in pixels.
    void disc(glm::vec2 centre, float radiusPx, glm::vec4 colour);
    /// `text` (digits, capital letters, space) centred on a world point, in blocks of `blockPx`
    /// pixels (a character is 3 blocks wide and 5 high, one block apart).
    void text(glm::vec2 centre, std::string_view text, int blockPx, glm::vec4 colour);
    /// How wide `text` is drawn, in pixels.
    static int textWidth(std::string_view text, int blockPx);

private:
    /// Blends `colour` over the pixel at (x, y) from the top-left; outside the picture nothing.
    void blend(int x, int y, glm::vec4 colour);
    /// Fills the convex polygon of pixel points.
    void fillPixels(const std::vector<glm::vec2>& points, glm::vec4 colour);

    Picture picture_;
    glm::vec2 worldMin_;
    float scale_;
};

}  // namespace tw
