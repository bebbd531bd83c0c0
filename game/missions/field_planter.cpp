/*
 * Fills its object with a grid of crop copies on waking, giving each plant an offset computed from
 * its row and column, so the layout is the same on every run.
 */
#include "game/missions/field_planter.hpp"

#include <cmath>

#include "engine/loop/engine.hpp"

namespace {
/// A fixed pseudo-random value in -1..1 for the plant at (`row`, `column`) and `axis`.
float nudge(int row, int column, int axis) {
    // The fraction of the enlarged sine lies between 0 and 1 and is then stretched to -1..1, so
    // 0.75 becomes 0.5.
    const float s = std::sin(static_cast<float>(row) * 12.9898f + static_cast<float>(column) * 78.233f + static_cast<float>(axis) * 37.719f) * 43758.5453f;
    return (s - std::floor(s)) * 2.0f - 1.0f;
}
}  // namespace

void FieldPlanter::awake() {
    const tw::Template& plant = crop.resolve(engine().templates());
    // Ten columns 1 unit apart run from -4.5 to 4.5.
    const glm::vec2 origin(-0.5f * spacing.x * static_cast<float>(columns - 1), -0.5f * spacing.y * static_cast<float>(rows - 1));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            tw::GameObject& copy = engine().instantiate(plant, &gameObject());
            const glm::vec2 at = origin + glm::vec2(spacing.x * static_cast<float>(c), spacing.y * static_cast<float>(r)) +
                                 jitter * glm::vec2(nudge(r, c, 0), nudge(r, c, 1));
            copy.transform().setLocalPosition({at.x, 0.0f, at.y});
        }
}
