#include "game/remote/height_and_width_matcher.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/rect_transform.hpp"

void HeightAndWidthMatcher::describe(tw::TypeBuilder<HeightAndWidthMatcher>&) {}

void HeightAndWidthMatcher::update() {
    if (isSetted) return;
    if (!_image) {
        auto* own = gameObject().getComponent<tw::Image>();
        if (own == nullptr) return;  // tried again next frame
        _image = own;
    }
    auto* rect = _image->gameObject().getComponent<tw::RectTransform>();
    tw::Transform* parent = _image->transform().parent();
    const tw::RectTransform* parentRect = parent != nullptr ? parent->gameObject().getComponent<tw::RectTransform>() : nullptr;
    // The picture keeps its aspect by its rectangle: a square element as wide as the row is high.
    if (rect != nullptr && parentRect != nullptr) rect->sizeDelta.x = parentRect->sizeDelta.y;
    isSetted = true;
}
