// Interface layout: anchors, pivot, size and position on the reference design and other
// screens, scaling by the canvas, and the local position that tweens move.
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace tw::testing {
namespace {

// Checks where interface rectangles land in screen pixels, with y growing upward from the bottom
// edge. Tests build elements under one shared root canvas, set anchors, pivot, size and position,
// then compare the computed rectangle with hand-worked numbers. Later tests go through the parent
// chain, where position and scale carry over to children, and through the canvas scale that turns
// reference units into pixels.
class LayoutTest : public UiTest {
protected:
    // The base constructor has already created the scene, so the canvas can be made in the
    // initializer list.
    LayoutTest() : canvas(make<Canvas>("Canvas")) {}

    // Without a parent the element hangs directly under the shared canvas, so its anchors refer to
    // the whole screen.
    RectTransform& element(const std::string& name, GameObject* parent = nullptr) {
        return make<RectTransform>(name, parent ? parent : &canvas.gameObject());
    }

    Canvas& canvas;
};

// Compares with a small tolerance because the scaled results come from float arithmetic.
void expectRect(const UiRect& r, glm::vec2 min, glm::vec2 size) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3);
    EXPECT_NEAR(r.min.y, min.y, 1e-3);
    EXPECT_NEAR(r.size.x, size.x, 1e-3);
    EXPECT_NEAR(r.size.y, size.y, 1e-3);
}

struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
    glm::vec2 screen;
    glm::vec2 expectMin, expectSize;
};

// Each row can be worked by hand: anchor point plus position, minus pivot times size, all scaled.
// The centred box gives 640 - 0.5 * 100 = 590 and 360 - 0.5 * 50 = 335. With stretched anchors
// sizeDelta is added to the anchored span, so 1280 - 40 = 1240. On the 2340 wide screen the scale
// is 2340 / 1280 = 1.828125, hence 182.8125.
TEST_F(LayoutTest, AnchorsPivotSizeAndPositionPlaceTheRectangle) {
    const LayoutCase cases[] = {
        {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, kScreen, {590, 335}, {100, 50}},
        {"moved by the local position", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {200, -100}, kScreen, {790, 235}, {100, 50}},
        {"top-right corner, pivot 1,1", {1, 1}, {1, 1}, {1, 1}, {925, 40}, {0, 0}, kScreen, {355, 680}, {925, 40}},
        {"top centre, pivot 0.5,1", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {200, 40}, {0, 0}, kScreen, {540, 680}, {200, 40}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, kScreen, {20, 10}, {1240, 700}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {0, 0}, kScreen, {0, 0}, {1280, 100}},
        {"twice the reference", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 0}, {2560, 1440}, {1200, 670}, {200, 100}},
        {"wider screen scales by width", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0}, {2340, 1080}, {0, 0}, {182.8125f, 182.8125f}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& rt = element(c.name);
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.sizeDelta = c.sizeDelta;
        rt.setAnchoredPosition(c.position);
        expectRect(rt.screenRect(c.screen), c.expectMin, c.expectSize);
    }
}

TEST_F(LayoutTest, AnchoredPositionIsTheLocalPosition) {
    RectTransform& rt = element("Button");
    // The depth of 5 has no place in the two-dimensional anchored position; the later checks show
    // that writing the position keeps it.
    rt.transform().setLocalPosition({30, 40, 5});
    EXPECT_EQ(rt.anchoredPosition(), glm::vec2(30, 40));
    rt.setAnchoredPosition({-1, 2});
    EXPECT_EQ(rt.transform().localPosition(), glm::vec3(-1, 2, 5));
    // Assigning through the reflected field must end in the same local position as the setter,
    // since no separate copy may drift from the transform.
    const Field* f = RectTransform::staticType().findField("anchoredPosition");
    ASSERT_NE(f, nullptr);
    f->assign(rt, FieldValue{glm::vec2(7, 8)});
    EXPECT_EQ(rt.transform().localPosition(), glm::vec3(7, 8, 5));
}

TEST_F(LayoutTest, ChildrenFollowTheirParentAndItsScale) {
    RectTransform& panel = element("Panel");
    panel.sizeDelta = {400, 200};
    panel.setAnchoredPosition({100, 0});
    panel.transform().setLocalScale({0.5f, 0.5f, 1});
    RectTransform& child = element("Child", &panel.gameObject());
    child.anchorMin = {1, 1};
    child.anchorMax = {1, 1};
    child.pivot = {1, 1};
    child.sizeDelta = {100, 40};
    // Panel: centre (740, 360), drawn 200 x 100; the child sits in its upper-right corner.
    expectRect(panel.screenRect(kScreen), {640, 310}, {200, 100});
    // The panel's upper-right corner is (840, 410) and the inherited scale halves the child to 50
    // x 20, so its minimum is (790, 390).
    expectRect(child.screenRect(kScreen), {790, 390}, {50, 20});
}

TEST_F(LayoutTest, ObjectWithoutRectTransformFillsItsParent) {
    RectTransform& panel = element("Panel");
    panel.sizeDelta = {300, 100};
    GameObject& plain = object("Plain", &panel.gameObject());
    expectRect(layoutFrame(plain, kScreen).rect(), {490, 310}, {300, 100});
    // Only the topmost canvas fills the screen; one below it is laid out like any element.
    auto& nested = make<Canvas>("Nested", &panel.gameObject());
    EXPECT_EQ(Canvas::rootOf(nested.gameObject()), &canvas);
    expectRect(layoutFrame(nested.gameObject(), kScreen).rect(), {490, 310}, {300, 100});
}

TEST_F(LayoutTest, CanvasScaleBlendsWidthAndHeightRatios) {
    const glm::vec2 screen{2560, 720};  // twice as wide, as high
    canvas.matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(canvas.scaleFactor(screen), 2.0f);
    canvas.matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(canvas.scaleFactor(screen), 1.0f);
    // The blend is geometric, 2^0.5 * 1^0.5, and not the average of 1.5.
    canvas.matchWidthOrHeight = 0.5f;
    EXPECT_FLOAT_EQ(canvas.scaleFactor(screen), std::sqrt(2.0f));
    // A screen without area falls back to a scale of 1, which avoids a zero scale.
    EXPECT_FLOAT_EQ(canvas.scaleFactor({0, 0}), 1.0f);
}

}  // namespace
}  // namespace tw::testing
