/*
 * Turns a vertex's place along one axis into a colour: modifyMesh measures the mesh on that axis,
 * then asks colorAt for each vertex. The fields that decide the result are also written by
 * appendMeshKey, so a new one has to be added there as well.
 */
#include "game/gameflow/menus/text_gradient.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.hpp"
#include "engine/ui/ui_graphic.hpp"

namespace {
/// A designer-set channel as an 8-bit value.
float channel(float c) { return std::isnan(c) ? 0.0f : std::clamp(std::trunc(c), 0.0f, 255.0f); }
}  // namespace

glm::u8vec4 TextGradient::colorAt(float t) const {
    glm::u8vec4 out;
    for (int i = 0; i < 4; ++i) {
        const float end = channel(EndColor[i]);
        // Start 255, end 0 and t 0.5 give 127.5, stored as 127. Both ends are clamped to a byte
        // first, so the result fits as long as the caller keeps t within 0 to 1.
        out[i] = static_cast<std::uint8_t>(end + (channel(StartColor[i]) - end) * t);
    }
    return out;
}

void TextGradient::modifyMesh(std::vector<tw::UiVertex>& vertices) {
    if (!isActiveAndEnabled() || vertices.empty()) return;
    const int axis = GradientType == Type::Vertical ? 1 : 0;
    const auto [lo, hi] = std::minmax_element(vertices.begin(), vertices.end(),
                                              [axis](const tw::UiVertex& a, const tw::UiVertex& b) { return a.position[axis] < b.position[axis]; });
    const float smallest = lo->position[axis];
    const float extent = hi->position[axis] - smallest;
    for (tw::UiVertex& v : vertices) {
        // Halfway along with Offset 0.25, t is 0.5 - 0.25 = 0.25, nearer EndColor. A flat mesh
        // skips the division by zero.
        const float t = extent > 0.0f ? (v.position[axis] - smallest) / extent - Offset : 0.0f;
        // std::clamp lets NaN through, and converting NaN to an integer is undefined, so it
        // becomes 0 first.
        v.color = colorAt(std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f));
    }
}

void TextGradient::appendMeshKey(std::string& key) const {
    tw::appendKey(key, GradientType);
    tw::appendKey(key, Offset);
    tw::appendKey(key, StartColor);
    tw::appendKey(key, EndColor);
}

void TextGradient::describe(tw::TypeBuilder<TextGradient>& t) {
    t.field("GradientType", &TextGradient::GradientType, {{"Vertical", 0}, {"Horizontal", 1}})
        .field("Offset", &TextGradient::Offset)
        .field("StartColor", &TextGradient::StartColor)
        .field("EndColor", &TextGradient::EndColor);
}
