/*
 * Paints simple shapes and block lettering into an RGBA pixel buffer from world coordinates.
 * Positions are world points, while widths, radii and dash lengths are pixels, so strokes keep
 * their thickness at any scale. Polygons and lines end up in one scanline fill, and dashes are
 * short lines. Discs and letters pick their pixels themselves. All of them write through one
 * blending step that also clips to the picture, so shapes may reach past its edges, and the order
 * of calls decides what lies on top.
 */
#include "app/levelmap/map_picture.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>

namespace tw {
namespace {

/// A character of the map's small font: five rows of three blocks, the top row first, each row
/// written as three bits from the left.
struct Glyph {
    char c;
    std::array<std::uint8_t, 5> rows;
};

constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}}, {'4', {5, 5, 7, 1, 1}},
    {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}}, {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}},
    {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}}, {'C', {7, 4, 4, 4, 7}}, {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 6, 4, 7}},
    {'F', {7, 4, 6, 4, 4}}, {'G', {7, 4, 5, 5, 7}}, {'H', {5, 5, 7, 5, 5}}, {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 7}},
    {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}}, {'O', {7, 5, 5, 5, 7}},
    {'P', {7, 5, 7, 4, 4}}, {'Q', {7, 5, 5, 7, 1}}, {'R', {7, 5, 6, 5, 5}}, {'S', {7, 4, 7, 1, 7}}, {'T', {7, 2, 2, 2, 2}},
    {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}}, {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}}, {'Y', {5, 5, 2, 2, 2}},
    {'Z', {7, 1, 2, 4, 7}}, {'/', {1, 1, 2, 4, 4}}, {'-', {0, 0, 7, 0, 0}},
};

// Characters missing from the table, such as a space or a small letter, give null, which the
// caller must check.
const Glyph* glyphOf(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

}  // namespace

MapPicture::MapPicture(glm::ivec2 size, glm::vec2 worldMin, float pixelsPerUnit, glm::vec4 background)
    : worldMin_(worldMin), scale_(pixelsPerUnit) {
    // At least one pixel each way, so the buffer is never empty.
    picture_.width = std::max(size.x, 1);
    picture_.height = std::max(size.y, 1);
    picture_.rgba.assign(static_cast<std::size_t>(picture_.width) * static_cast<std::size_t>(picture_.height) * 4, 0);
    for (std::size_t i = 0; i < picture_.rgba.size(); i += 4) {
        for (int c = 0; c < 3; ++c) picture_.rgba[i + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(std::lround(std::clamp(background[c], 0.0f, 1.0f) * 255.0f));
        // The background's alpha is ignored: the picture starts opaque, and blending leaves this
        // byte alone.
        picture_.rgba[i + 3] = 255;
    }
}

glm::vec2 MapPicture::toPixels(glm::vec2 p) const {
    // World y grows upwards but pixel rows grow downwards, hence the flip. With worldMin (0, 0),
    // scale 2 and height 100, the point (10, 20) lands on (20, 60).
    return {(p.x - worldMin_.x) * scale_, static_cast<float>(picture_.height) - (p.y - worldMin_.y) * scale_};
}

void MapPicture::blend(int x, int y, glm::vec4 colour) {
    // Callers pass unclipped coordinates and rely on this test to stay within the buffer.
    if (x < 0 || y < 0 || x >= picture_.width || y >= picture_.height) return;
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture_.width) + static_cast<std::size_t>(x)) * 4;
    const float a = std::clamp(colour.a, 0.0f, 1.0f);
    for (int c = 0; c < 3; ++c) {
        const float under = static_cast<float>(picture_.rgba[i + static_cast<std::size_t>(c)]) / 255.0f;
        const float over = std::clamp(colour[c], 0.0f, 1.0f);
        // A straight mix in the stored colour values: white at alpha 0.5 over black gives 127.5,
        // rounded to 128.
        picture_.rgba[i + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(std::lround((under + (over - under) * a) * 255.0f));
    }
}

void MapPicture::fillPixels(const std::vector<glm::vec2>& points, glm::vec4 colour) {
    if (points.size() < 3) return;
    float top = points[0].y, bottom = points[0].y;
    for (const glm::vec2 p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    const int y1 = std::min(picture_.height - 1, static_cast<int>(std::ceil(bottom)));
    for (int y = y0; y <= y1; ++y) {
        // The span of the row's centre line inside the polygon: where the edges cross it.
        const float row = static_cast<float>(y) + 0.5f;
        // The span starts inside out, so a row that no edge crosses is recognised by left > right.
        float left = 1e9f, right = -1e9f;
        for (std::size_t k = 0; k < points.size(); ++k) {
            const glm::vec2 a = points[k], b = points[(k + 1) % points.size()];
            // An edge counts when its ends lie on different sides of the row. This skips level
            // edges, which would divide by zero below, and treats a corner exactly on the row
            // consistently.
            if ((a.y <= row) == (b.y <= row)) continue;
            const float x = a.x + (row - a.y) / (b.y - a.y) * (b.x - a.x);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        if (left > right) continue;
        // Rounding picks the pixels whose centres lie in the span: 2.3 to 5.6 fills columns 2 to
        // 5. Polygons sharing an edge therefore don't blend the same pixel twice along it.
        const int x0 = std::max(0, static_cast<int>(std::lround(left)));
        const int x1 = std::min(picture_.width - 1, static_cast<int>(std::lround(right)) - 1);
        for (int x = x0; x <= x1; ++x) blend(x, y, colour);
    }
}

void MapPicture::fillPolygon(const std::vector<glm::vec2>& corners, glm::vec4 colour) {
    // The flip to pixels reverses the winding, which doesn't matter to the fill.
    std::vector<glm::vec2> points;
    points.reserve(corners.size());
    for (const glm::vec2 c : corners) points.push_back(toPixels(c));
    // A footprint thinner than a pixel still shows as one pixel wide.
    fillPixels(points, colour);
    if (points.size() >= 3) {
        glm::vec2 lo = points[0], hi = points[0];
        for (const glm::vec2 p : points) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        if (hi.x - lo.x < 1.0f || hi.y - lo.y < 1.0f) blend(static_cast<int>((lo.x + hi.x) * 0.5f), static_cast<int>((lo.y + hi.y) * 0.5f), colour);
    }
}

void MapPicture::line(glm::vec2 a, glm::vec2 b, float widthPx, glm::vec4 colour) {
    const glm::vec2 pa = toPixels(a), pb = toPixels(b);
    const glm::vec2 along = pb - pa;
    const float length = glm::length(along);
    // With no length there is no direction to widen across, so a dot is drawn. It gets the world
    // point a, as disc converts to pixels itself.
    if (length < 1e-3f) return disc(a, widthPx * 0.5f, colour);
    // A perpendicular of half the width, with the full width held to at least one pixel, gives the
    // four corners of the stroke.
    const glm::vec2 across = glm::vec2(-along.y, along.x) / length * (std::max(widthPx, 1.0f) * 0.5f);
    fillPixels({pa + across, pb + across, pb - across, pa - across}, colour);
}

void MapPicture::dashedLine(glm::vec2 a, glm::vec2 b, float widthPx, float dashPx, glm::vec4 colour) {
    // The length is measured in pixels to match dashPx. A dash length of zero or less would keep
    // the loop below from advancing, so it gives a solid line.
    const float length = glm::length(b - a) * scale_;
    if (length < 1e-3f || dashPx <= 0.0f) return line(a, b, widthPx, colour);
    // Each step covers a dash and a gap, and the last dash is cut at the end: length 7 with dashes
    // of 3 gives 0 to 3 and 6 to 7.
    for (float from = 0.0f; from < length; from += 2.0f * dashPx) {
        const float to = std::min(from + dashPx, length);
        line(a + (b - a) * (from / length), a + (b - a) * (to / length), widthPx, colour);
    }
}

void MapPicture::disc(glm::vec2 centre, float radiusPx, glm::vec4 colour) {
    const glm::vec2 c = toPixels(centre);
    const float r = std::max(radiusPx, 0.5f);
    // The loops cover the disc's bounding square, and a pixel is painted when its centre lies
    // within the radius.
    for (int y = static_cast<int>(std::floor(c.y - r)); y <= static_cast<int>(std::ceil(c.y + r)); ++y)
        for (int x = static_cast<int>(std::floor(c.x - r)); x <= static_cast<int>(std::ceil(c.x + r)); ++x) {
            const glm::vec2 d = glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - c;
            if (glm::dot(d, d) <= r * r) blend(x, y, colour);
        }
}

int MapPicture::textWidth(std::string_view text, int blockPx) {
    // A character takes three blocks plus a gap, and the last gap is left off: two characters at
    // block 4 take 32 - 4 = 28 pixels.
    return text.empty() ? 0 : static_cast<int>(text.size()) * 4 * blockPx - blockPx;
}

void MapPicture::text(glm::vec2 centre, std::string_view text, int blockPx, glm::vec4 colour) {
    const glm::vec2 c = toPixels(centre);
    const int block = std::max(blockPx, 1);
    const int left = static_cast<int>(std::lround(c.x)) - textWidth(text, block) / 2;
    const int top = static_cast<int>(std::lround(c.y)) - 5 * block / 2;
    for (std::size_t n = 0; n < text.size(); ++n) {
        const Glyph* g = glyphOf(text[n]);
        // An unknown character still takes up its cell, since x0 follows from the index n.
        if (g == nullptr) continue;
        const int x0 = left + static_cast<int>(n) * 4 * block;
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col) {
                // The mask starts at the highest of the three bits, so column 0 is the left one.
                if ((g->rows[static_cast<std::size_t>(row)] & (4 >> col)) == 0) continue;
                for (int y = 0; y < block; ++y)
                    for (int x = 0; x < block; ++x) blend(x0 + col * block + x, top + row * block + y, colour);
            }
    }
}

}  // namespace tw
