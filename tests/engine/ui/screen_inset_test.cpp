// The screen inset: canvases that opt in fit their layout into the screen less the inset; the
// others, and every canvas while no inset is set, keep the whole screen; pointer hits follow the
// moved layout; bad or oversized bands never make a negative area.
#include <cmath>
#include <limits>

#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen_inset.hpp"
#include "engine/ui/ui_layer.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace tw::testing {
namespace {

void expectRect(const UiRect& r, glm::vec2 min, glm::vec2 size) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3);
    EXPECT_NEAR(r.min.y, min.y, 1e-3);
    EXPECT_NEAR(r.size.x, size.x, 1e-3);
    EXPECT_NEAR(r.size.y, size.y, 1e-3);
}

class ScreenInsetLayout : public UiTest {
protected:
    RectTransform& element(Canvas& root, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 sizeDelta) {
        auto& rt = make<RectTransform>(name, &root.gameObject());
        rt.anchorMin = anchorMin;
        rt.anchorMax = anchorMax;
        rt.pivot = pivot;
        rt.sizeDelta = sizeDelta;
        return rt;
    }
};

struct InsetCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta;
    glm::vec2 screen;
    ScreenInset inset;
    glm::vec2 expectMin, expectSize;  // inside the inset
};

TEST_F(ScreenInsetLayout, AnOptedInCanvasFitsItsLayoutBelowTheTopBandAndTheOthersKeepTheWholeScreen) {
    const ScreenInset banners{55, 0, 0, 0};
    // The reference layout shrunk to the 665 of 720 rows left: the 1280 x 720 design fits, with
    // room to spare at the sides.
    constexpr float f = 665.0f / 720.0f;
    constexpr float f2 = 1330.0f / 1440.0f;  // the same on a screen twice as large
    const InsetCase cases[] = {
        {"title at the top centre", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {400, 80}, kScreen, banners, {640 - 200 * f, 665 - 80 * f}, {400 * f, 80 * f}},
        {"button at the top right", {1, 1}, {1, 1}, {1, 1}, {200, 60}, kScreen, banners, {1280 - 200 * f, 665 - 60 * f}, {200 * f, 60 * f}},
        {"background stretched over the canvas", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, kScreen, banners, {0, 0}, {1280, 665}},
        {"centred panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, kScreen, banners, {640 - 50 * f, 332.5f - 50 * f}, {100 * f, 100 * f}},
        {"bottom strip stays at the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, kScreen, banners, {0, 0}, {1280, 100 * f}},
        // A band in pixels on a screen twice as large (scale 2).
        {"top right on a screen twice as large", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {2560, 1440}, {110, 0, 0, 0}, {2560 - 200 * f2, 1330 - 100 * f2},
         {200 * f2, 100 * f2}},
        {"every edge covered", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, kScreen, {10, 20, 30, 40}, {30, 20}, {1210, 690}},
    };
    for (const InsetCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& inside = make<Canvas>(std::string("Inside ") + c.name);
        inside.insideScreenInset = true;
        auto& whole = make<Canvas>(std::string("Whole ") + c.name);
        RectTransform& moved = element(inside, "Element", c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta);
        RectTransform& kept = element(whole, "Element", c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta);
        setScreenInset(engine, ScreenInset{});
        const UiRect before = kept.screenRect(c.screen);
        expectRect(moved.screenRect(c.screen), before.min, before.size);  // no inset: nothing moves
        setScreenInset(engine, c.inset);
        expectRect(moved.screenRect(c.screen), c.expectMin, c.expectSize);
        expectRect(kept.screenRect(c.screen), before.min, before.size);  // not opted in: the whole screen
        setScreenInset(engine, ScreenInset{});
        expectRect(moved.screenRect(c.screen), before.min, before.size);  // the band gone: back in place
    }
}

TEST_F(ScreenInsetLayout, AnEngineWithoutAnInsetSetHasNone) {
    EXPECT_EQ(screenInset(engine), ScreenInset{});
    auto& inside = make<Canvas>("Inside");
    inside.insideScreenInset = true;
    RectTransform& title = element(inside, "Title", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {400, 80});
    expectRect(title.screenRect(kScreen), {440, 640}, {400, 80});
}

TEST_F(ScreenInsetLayout, PointerHitsFollowTheMovedLayout) {
    auto& inside = make<Canvas>("Menu");
    inside.insideScreenInset = true;
    RectTransform& button = element(inside, "Sound", {0, 1}, {0, 1}, {0, 1}, {200, 60});  // 0..200 x 660..720 on the whole screen
    button.gameObject().addComponent<Image>();
    auto& banners = make<Canvas>("Banners");
    banners.sortingOrder = 950;
    setScreenInset(engine, ScreenInset{55, 0, 0, 0});
    // Now from 0 to about 185 across and from about 610 to 665 up: a press in the band misses
    // it, one below the band hits it.
    EXPECT_EQ(uiRaycast(engine, {100, 690}, kScreen), nullptr);
    EXPECT_EQ(uiRaycast(engine, {100, 620}, kScreen), &button.gameObject());
}

TEST_F(ScreenInsetLayout, TheUncoveredAreaIsNeverNegative) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct AreaCase {
        const char* name;
        ScreenInset inset;
        glm::vec2 expectMin, expectSize;
    };
    const AreaCase cases[] = {
        {"no inset", {}, {0, 0}, {1280, 720}},
        {"negative and non-finite bands count as none", {-20, nan, inf, -inf}, {0, 0}, {1280, 720}},
        {"a top band taller than the screen", {900, 0, 0, 0}, {0, 0}, {1280, 0}},
        {"bands that overlap", {0, 500, 700, 700}, {700, 500}, {0, 220}},
    };
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectRect(c.inset.area(kScreen), c.expectMin, c.expectSize);
    }
}

}  // namespace
}  // namespace tw::testing
