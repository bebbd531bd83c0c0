#include "engine/ui/image.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tw {

void Image::describe(TypeBuilder<Image>& t) {
    t.field("sprite", &Image::sprite)
        .field("imageType", &Image::imageType, {{"Simple", 0}, {"Filled", 1}})
        .field("fillMethod", &Image::fillMethod, {{"Horizontal", 0}, {"Vertical", 1}, {"Radial", 2}})
        .field("fillAmount", &Image::fillAmount)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise);
}

void Image::appendMeshKey(std::string& key) const {
    appendKey(key, imageType);
    appendKey(key, fillMethod);
    appendKey(key, fillAmount);
    appendKey(key, fillOrigin);
    appendKey(key, fillClockwise);
    key += sprite;
}

namespace {

/// The point of the rectangle's edge in the direction `angle` (radians, clockwise from up),
/// as a fraction of the rectangle: the edge of the unit square the direction meets.
glm::vec2 edgePoint(double angle) {
    const glm::dvec2 d{std::sin(angle), std::cos(angle)};
    const double m = std::max(std::abs(d.x), std::abs(d.y));
    return glm::vec2(0.5 + 0.5 * d.x / m, 0.5 + 0.5 * d.y / m);
}

}  // namespace

void Image::populateMesh(std::vector<UiVertex>& out, const UiFrame& frame) const {
    const UiRect rect = frame.rect();
    const glm::u8vec4 c = color32();
    if (imageType == Type::Simple) {
        addQuad(out, rect, c);
        return;
    }
    const float amount = std::isnan(fillAmount) ? 0.0f : std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    const bool fromEnd = fillOrigin == 1;
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            const glm::vec2 lo{fromEnd ? 1.0f - amount : 0.0f, 0.0f}, hi{fromEnd ? 1.0f : amount, 1.0f};
            addQuad(out, UiRect{rect.min + rect.size * lo, rect.size * (hi - lo)}, c, lo, hi);
            return;
        }
        case FillMethod::Vertical: {
            const glm::vec2 lo{0.0f, fromEnd ? 1.0f - amount : 0.0f}, hi{1.0f, fromEnd ? 1.0f : amount};
            addQuad(out, UiRect{rect.min + rect.size * lo, rect.size * (hi - lo)}, c, lo, hi);
            return;
        }
        case FillMethod::Radial: break;
    }
    // A sweep around the centre, cut where it passes a corner so that each piece is a triangle
    // (a quad whose last two vertices coincide) with one straight edge on the border.
    constexpr double quarter = std::numbers::pi / 2;
    const double start = quarter * (2 - std::clamp(fillOrigin, 0, 3));  // bottom, right, top, left
    const double sweep = amount * 4 * quarter * (fillClockwise ? 1 : -1);
    std::vector<double> cuts{0.0};
    for (int k = -8; k <= 8; ++k) {  // corners lie at odd multiples of 45 degrees
        const double corner = quarter * (k + 0.5) - start;
        constexpr double slack = 1e-9;  // a corner where the sweep starts or ends needs no cut
        if (corner * sweep > 0 && std::abs(corner) > slack && std::abs(corner) < std::abs(sweep) - slack) cuts.push_back(corner);
    }
    cuts.push_back(sweep);
    std::sort(cuts.begin(), cuts.end(), [&](double a, double b) { return std::abs(a) < std::abs(b); });
    auto vertex = [&](glm::vec2 f) { return UiVertex{rect.min + rect.size * f, c, f}; };
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const UiVertex a = vertex(edgePoint(start + cuts[i])), b = vertex(edgePoint(start + cuts[i + 1]));
        out.insert(out.end(), {vertex(glm::vec2(0.5f)), a, b, b});
    }
}

}  // namespace tw
