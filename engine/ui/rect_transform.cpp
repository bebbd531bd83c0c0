#include "engine/ui/rect_transform.hpp"

#include <algorithm>
#include <vector>

#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/screen_inset.hpp"

namespace tw {

// A negative scale swaps the two corners, so they are sorted to keep the size positive. On one
// axis, pivot point 300, pivot 0.5, size 100 and scale -2 give a = 400 and b = 200, hence a
// minimum of 200 and a size of 200.
UiRect UiFrame::rect() const {
    const glm::vec2 a = pivotPoint - scale * (pivot * size);
    const glm::vec2 b = pivotPoint + scale * ((glm::vec2(1.0f) - pivot) * size);
    const glm::vec2 lo = glm::min(a, b);
    return UiRect{lo, glm::max(a, b) - lo};
}

glm::vec2 RectTransform::anchoredPosition() const {
    const glm::vec3 p = transform().localPosition();
    return {p.x, p.y};
}

void RectTransform::setAnchoredPosition(glm::vec2 p) {
    const glm::vec3 old = transform().localPosition();
    transform().setLocalPosition({p.x, p.y, old.z});
}

UiRect RectTransform::screenRect(glm::vec2 screenSize) const { return layoutFrame(gameObject(), screenSize).rect(); }

glm::vec2 RectTransform::size(glm::vec2 screenSize) const { return layoutFrame(gameObject(), screenSize).size; }

void RectTransform::describe(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("sizeDelta", &RectTransform::sizeDelta);
    // The anchored position lives in the transform; the field reads and writes it there.
    Field f;
    f.name = "anchoredPosition";
    f.type = field_detail::typeOf<glm::vec2>();
    // The casts are unchecked: they rely on the field being used only with a RectTransform.
    f.assign = [](Component& c, const FieldValue& v) {
        static_cast<RectTransform&>(c).setAnchoredPosition(field_detail::expect<glm::vec2>(v, "a vec2"));
    };
    f.get = [](const Component& c) -> Value { return field_detail::show(static_cast<const RectTransform&>(c).anchoredPosition()); };
    t.addField(std::move(f));
}

namespace {

/// A screen rectangle as the parent of a root canvas's layout (the whole screen without a Canvas).
UiFrame screenFrame(const UiRect& area, float scale) { return UiFrame{area.center(), glm::vec2(scale), area.size / scale, glm::vec2(0.5f)}; }

/// `object`'s frame inside its parent's frame.
UiFrame placeIn(const UiFrame& parent, const GameObject& object) {
    const auto* rt = object.getComponent<RectTransform>();
    // Without a RectTransform an object fills its parent.
    const glm::vec2 anchorMin = rt ? rt->anchorMin : glm::vec2(0.0f);
    const glm::vec2 anchorMax = rt ? rt->anchorMax : glm::vec2(1.0f);
    const glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);
    const glm::vec2 sizeDelta = rt ? rt->sizeDelta : glm::vec2(0.0f);
    const glm::vec3 local = object.transform().localPosition();
    const glm::vec3 scale = object.transform().localScale();

    const glm::vec2 parentLow = -parent.pivot * parent.size;  // parent units, from the parent's pivot
    // The pivot picks the point between the anchors. In a parent 400 wide with pivot 0.5, anchors
    // 0 and 1 give -200 for pivot 0 and 0 for pivot 0.5.
    const glm::vec2 reference = parentLow + parent.size * (anchorMin + (anchorMax - anchorMin) * pivot);
    const glm::vec2 offset = reference + glm::vec2(local.x, local.y);
    UiFrame f;
    f.pivotPoint = parent.pivotPoint + parent.scale * offset;
    f.scale = parent.scale * glm::vec2(scale.x, scale.y);
    // Anchors 0 and 1 with a sizeDelta of -20 make a child 380 wide in a parent of 400. Equal
    // anchors leave sizeDelta alone as the size.
    f.size = parent.size * (anchorMax - anchorMin) + sizeDelta;
    f.pivot = pivot;
    return f;
}

}  // namespace

UiFrame layoutFrame(const GameObject& object, glm::vec2 screenSize) {
    const Canvas* root = Canvas::rootOf(object);
    std::vector<const GameObject*> chain;  // from `object` up to, not including, the root canvas
    for (const GameObject* o = &object; o != nullptr && (root == nullptr || o != &root->gameObject()); o = o->parent())
        chain.push_back(o);
    float scale = root ? root->scaleFactor(screenSize) : Canvas::scaleFactor(screenSize, kReferenceResolution, 0.0f);
    UiRect area{glm::vec2(0.0f), screenSize};
    if (root != nullptr && root->insideScreenInset) {
        area = screenInset(object.engine()).area(screenSize);
        // What the canvas shows of its reference layout on the whole screen, shrunk to fit the
        // uncovered part: nothing laid out for the whole screen falls off the covered edges.
        const float fit = screenSize.x > 0 && screenSize.y > 0 ? std::min(area.size.x / screenSize.x, area.size.y / screenSize.y) : 1.0f;
        if (fit > 0.0f) scale *= fit;
    }
    UiFrame frame = screenFrame(area, scale);  // the root canvas is the screen (or its uncovered part) itself
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) frame = placeIn(frame, **it);
    return frame;
}

}  // namespace tw
