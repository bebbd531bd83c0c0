/*
 * Redraws the name, speed and handling displays only when the selection's index differs from
 * shown_, which starts at -1 so that the first update draws. Lists shorter than the index fall
 * back to an empty name or 0, and unset labels and bars are skipped.
 */
#include "game/gameflow/menus/vehicle_stats.hpp"

#include <algorithm>
#include <cmath>

#include "game/gameflow/menus/vehicle_selction.hpp"

void VehicleStats::update() {
    // Without a selection, vehicle 0 is described.
    const int index = selection ? selection->currentIndex() : 0;
    if (index == shown_) return;
    shown_ = index;
    const auto at = [index](const auto& list, auto fallback) {
        return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)] : fallback;
    };
    const float speed = at(speeds, 0.0f);
    if (nameLabel) nameLabel->text = at(names, std::string());
    // A speed of 40 against a fastest of 50 fills 0.8 of the bar; a fastest of 0 or less leaves it
    // empty instead of dividing.
    if (speedBar) speedBar->fillAmount = fastest > 0.0f ? std::clamp(speed / fastest, 0.0f, 1.0f) : 0.0f;
    if (speedLabel) speedLabel->text = std::to_string(static_cast<int>(std::lround(speed))) + " km/h";
    if (handlingBar) handlingBar->fillAmount = std::clamp(at(handling, 0.0f), 0.0f, 1.0f);
}

void VehicleStats::describe(tw::TypeBuilder<VehicleStats>& t) {
    t.field("selection", &VehicleStats::selection)
        .field("names", &VehicleStats::names)
        .field("speeds", &VehicleStats::speeds)
        .field("handling", &VehicleStats::handling)
        .field("fastest", &VehicleStats::fastest)
        .field("nameLabel", &VehicleStats::nameLabel)
        .field("speedBar", &VehicleStats::speedBar)
        .field("speedLabel", &VehicleStats::speedLabel)
        .field("handlingBar", &VehicleStats::handlingBar);
}
