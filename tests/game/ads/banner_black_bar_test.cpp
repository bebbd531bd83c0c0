// The black bars behind the AdMob banners: laid out once from the banner views the AdMob
// controller holds, in dual and single mode, on the reference screen and on a larger one; bars
// whose banner view does not exist go, and so do both when the banners come from MAX.
#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/ads/banner_black_bar_canvas_controller.hpp"
#include "tests/game/ads/ad_policy_fixture.hpp"

namespace tw::testing {
namespace {

// What one bar image should look like after layout. Corner and size are compared only when shown
// is true, so a hidden bar needs no further values.
struct Bar {
    bool shown;
    glm::vec2 corner{0.0f};  // anchors and pivot
    glm::vec2 size{0.0f};    // reference units
};

// One case of the layout table: the policy settings, banner heights and screen fed in, and the two
// bars expected out. In single mode the right image carries the one centred bar and the left one
// stays hidden.
struct Layout {
    const char* name;
    BannerCountType count;
    bool mediated;
    std::optional<float> first, second;  // banner heights in pixels; none: no view
    glm::ivec2 screen;
    Bar right, left;
};

class BannerBlackBars : public AdPolicyTest {
protected:
    /// The bars' canvas with its controller, laid out in the next frame.
    BannerBlackBarCanvasController& makeBars() {
        // A new canvas for each call, with both images assigned before the next frame runs the
        // layout; the caller has to advance a frame before checking anything.
        GameObject& root = liveScene().createObject("CanvasBlackBar");
        root.addComponent<Canvas>();
        auto& bars = root.addComponent<BannerBlackBarCanvasController>();
        for (const char* side : {"RightImage", "LeftImage"}) {
            GameObject& image = engine.createObject(side, &root);
            image.addComponent<RectTransform>();
            (std::string(side) == "RightImage" ? bars.rightImage : bars.leftImage) = image.addComponent<Image>();
        }
        return bars;
    }
    // Checks one bar against its expected values. The fatal assertion ends this helper only, not
    // the calling test, so the other side is still checked after a mismatch.
    static void expectBar(const Ref<Image>& image, const Bar& bar, const char* side) {
        SCOPED_TRACE(side);
        ASSERT_EQ(image->gameObject().activeSelf(), bar.shown);
        if (!bar.shown) return;
        const RectTransform& rect = *image->gameObject().getComponent<RectTransform>();
        // Both anchors and the pivot on the same point, with no offset, pin the bar to that point
        // of the screen, and sizeDelta is then its whole size.
        EXPECT_EQ(rect.anchorMin, bar.corner);
        EXPECT_EQ(rect.anchorMax, bar.corner);
        EXPECT_EQ(rect.pivot, bar.corner);
        EXPECT_EQ(rect.anchoredPosition(), glm::vec2(0.0f));
        EXPECT_FLOAT_EQ(rect.sizeDelta.x, bar.size.x);
        EXPECT_FLOAT_EQ(rect.sizeDelta.y, bar.size.y);
    }
};

TEST_F(BannerBlackBars, AreLaidOutBehindTheBannerViewsThatExist) {
    const glm::vec2 topRight(1, 1), topLeft(0, 1), topCentre(0.5f, 1);
    const Bar off{false};
    // Sizes are in reference units, so a larger screen divides them. A 50 pixel banner gives 50 +
    // 5 = 55 at 1280x720, and a 100 pixel one gives (100 + 5) / 2 = 52.5 at 2560x1440. The dual
    // width of 925 pixels halves to 462.5 in the same way, and the single width becomes (30 + 0.55
    // * 2560) / 2 = 719.
    const Layout layouts[] = {
        {"two banners", BannerCountType::DualBanner, false, 50, 90, {1280, 720}, {true, topRight, {925, 55}}, {true, topLeft, {925, 95}}},
        {"two banners, the second view missing", BannerCountType::DualBanner, false, 50, std::nullopt, {1280, 720}, {true, topRight, {925, 55}}, off},
        {"two banners through MAX: no AdMob views", BannerCountType::DualBanner, true, std::nullopt, std::nullopt, {1280, 720}, off, off},
        {"two banners on a screen twice as large", BannerCountType::DualBanner, false, 100, 100, {2560, 1440}, {true, topRight, {462.5f, 52.5f}},
         {true, topLeft, {462.5f, 52.5f}}},
        {"one MAX banner", BannerCountType::SingleBanner, true, 50, std::nullopt, {1280, 720}, off, off},
        // 30 + 55 % of 1280 pixels wide.
        {"one AdMob banner", BannerCountType::SingleBanner, false, 50, std::nullopt, {1280, 720}, {true, topCentre, {734, 55}}, off},
        {"one AdMob banner on a screen twice as large", BannerCountType::SingleBanner, false, 100, std::nullopt, {2560, 1440},
         {true, topCentre, {719, 52.5f}}, off},
        {"one AdMob banner without its view", BannerCountType::SingleBanner, false, std::nullopt, std::nullopt, {1280, 720}, off, off},
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.name);
        // Policy, banner heights and screen size must all be in place before the bars are made,
        // because the layout runs once and ignores later changes.
        policy->bannerCountType = l.count;
        policy->doShowMediatedBanner = l.mediated;
        admob.firstBannerHeight = l.first;
        admob.secondBannerHeight = l.second;
        device->setScreenSize(l.screen.x, l.screen.y);
        auto& bars = makeBars();
        advance(kStep);
        expectBar(bars.rightImage, l.right, "right");
        expectBar(bars.leftImage, l.left, "left");
        // Each case gets its own canvas; one reused from the case before would keep its old
        // layout.
        engine.destroy(bars.gameObject());
    }
}

TEST_F(BannerBlackBars, AreNotLaidOutAgainWhenTheBannersAreMadeAgain) {
    admob.firstBannerHeight = 50;
    admob.secondBannerHeight = 50;
    auto& bars = makeBars();
    advance(kStep);
    // A second layout would turn this height into 120 + 5 = 125. The bar has to stay at 55 even
    // though its object is switched off and on again.
    admob.firstBannerHeight = 120;
    bars.gameObject().setActive(false);
    bars.gameObject().setActive(true);
    advance(kStep);
    EXPECT_FLOAT_EQ(bars.rightImage->gameObject().getComponent<RectTransform>()->sizeDelta.y, 55);
}

}  // namespace
}  // namespace tw::testing
