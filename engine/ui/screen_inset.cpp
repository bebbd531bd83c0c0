#include "engine/ui/screen_inset.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/loop/engine.hpp"

namespace tw {

namespace {
float band(float width) { return std::isfinite(width) && width > 0.0f ? width : 0.0f; }
}  // namespace

UiRect ScreenInset::area(glm::vec2 screenSize) const {
    const glm::vec2 screen = glm::max(screenSize, glm::vec2(0.0f));
    const float x0 = std::min(band(left), screen.x);
    const float y0 = std::min(band(bottom), screen.y);
    const float x1 = std::max(x0, screen.x - band(right));
    const float y1 = std::max(y0, screen.y - band(top));
    return UiRect{{x0, y0}, {x1 - x0, y1 - y0}};
}

ScreenInset screenInset(const Engine& engine) {
    const ScreenInset* inset = engine.service<ScreenInset>();
    return inset != nullptr ? *inset : ScreenInset{};
}

void setScreenInset(Engine& engine, ScreenInset inset) {
    if (ScreenInset* held = engine.service<ScreenInset>()) {
        *held = inset;
        return;
    }
    engine.provide<ScreenInset>(std::make_shared<ScreenInset>(inset));
}

}  // namespace tw
