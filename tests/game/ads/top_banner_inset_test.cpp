// The screens' top inset below the banners: the tallest of the AdMob and MAX banners on screen
// along the top and the black bars shown behind them; it follows the banners being hidden,
// shown again and destroyed, and a game screen opted into the inset lays out below them while
// the black bars' own canvas keeps the whole screen.
#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen_inset.hpp"
#include "game/ads/banner_black_bar_canvas_controller.hpp"
#include "game/ads/top_banner_inset.hpp"
#include "tests/game/ads/ad_policy_fixture.hpp"
#include "tests/game/ads/admob_controller_fixture.hpp"

namespace tw::testing {
namespace {

/// The black-bar template as the content builds it: a canvas with the two bars and their layout.
void buildBlackBars(GameObject& root) {
    root.addComponent<Canvas>().sortingOrder = 900;
    auto& layout = root.addComponent<BannerBlackBarCanvasController>();
    for (const char* side : {"RightImage", "LeftImage"}) {
        GameObject& bar = root.engine().createObject(side, &root);
        bar.addComponent<RectTransform>();
        (std::string(side) == "RightImage" ? layout.rightImage : layout.leftImage) = bar.addComponent<Image>();
    }
}

/// A title at the top centre of `canvas`.
RectTransform& topTitle(Engine& engine, Canvas& canvas) {
    auto& title = engine.createObject("Title", &canvas.gameObject()).addComponent<RectTransform>();
    title.anchorMin = title.anchorMax = title.pivot = glm::vec2(0.5f, 1);
    title.sizeDelta = {400, 80};
    return title;
}

struct Sources {
    const char* name;
    float admobTop, maxTop;              // what the networks report on screen along the top
    bool barsShown;                      // the policy's black bars
    std::optional<float> first, second;  // the AdMob views the bars are laid out for
    BannerCountType count;
    bool mediated;
    float expectTop;
};

class TopBannerInsetSources : public AdPolicyTest {
protected:
    TopBannerInsetSources() { engine.templates().add(Template{"CanvasBlackBar", buildBlackBars}); }
};

TEST_F(TopBannerInsetSources, TheInsetIsTheDeepestOfTheTopBannersAndTheBarsShown) {
    const Sources cases[] = {
        {"nothing at the top", 0, 0, false, std::nullopt, std::nullopt, BannerCountType::DualBanner, false, 0},
        {"AdMob's banners", 50, 0, false, std::nullopt, std::nullopt, BannerCountType::DualBanner, false, 50},
        {"MAX's banners", 0, 50, false, std::nullopt, std::nullopt, BannerCountType::DualBanner, true, 50},
        {"the bars behind two views, one taller", 0, 0, true, 50, 90, BannerCountType::DualBanner, false, 95},
        {"a banner taller than its bar's layout", 120, 0, true, 50, 50, BannerCountType::DualBanner, false, 120},
        {"the bars off behind one MAX banner", 0, 50, true, 90, std::nullopt, BannerCountType::SingleBanner, true, 50},
    };
    for (const Sources& c : cases) {
        SCOPED_TRACE(c.name);
        admob.topBannersHeight = c.admobTop;
        max.topBannersHeight = c.maxTop;
        admob.firstBannerHeight = c.first;
        admob.secondBannerHeight = c.second;
        policy->bannerCountType = c.count;
        policy->doShowMediatedBanner = c.mediated;
        auto& inset = make<TopBannerInset>("TopBannerInset");
        if (c.barsShown) policy->ShowBlackBarBannerCanvas();
        advance(2 * kStep);
        EXPECT_FLOAT_EQ(screenInset(engine).top, c.expectTop);
        // Off, it gives the screen back.
        inset.setEnabled(false);
        EXPECT_FLOAT_EQ(screenInset(engine).top, 0.0f);
        engine.destroy(inset.gameObject());
        policy->DestroyBlackBarBannerCanvas();
        advance(kStep);
    }
}

class TopBannerInsetWithAdmob : public AdmobControllerTest {
protected:
    TopBannerInsetWithAdmob() { engine.templates().add(Template{"CanvasBlackBar", buildBlackBars}); }
    float top() const { return screenInset(engine).top; }
    static constexpr glm::vec2 kScreen{2400, 1080};
};

TEST_F(TopBannerInsetWithAdmob, FollowsTheBannersAsTheyAreHiddenShownAndDestroyed) {
    settings.format(adsandbox::AdFormat::Banner).fillRate = 0;  // no fill, as without a network
    initialised();
    make<TopBannerInset>("TopBannerInset");
    auto& menu = make<Canvas>("Menu");
    menu.insideScreenInset = true;
    RectTransform& title = topTitle(engine, menu);
    policy->bannerCountType = BannerCountType::DualBanner;
    frames(1);
    EXPECT_FLOAT_EQ(top(), 0.0f);
    EXPECT_FLOAT_EQ(title.screenRect(kScreen).max().y, 1080.0f);

    // The banners do not fill, but their bars are up at once and cover the top: 150 pixels
    // (50 dp at 480 dpi) and 5 more.
    ctl->RequestBannerAd();
    frames(2);
    EXPECT_FALSE(ctl->bannerView->loaded());
    EXPECT_FLOAT_EQ(top(), 155.0f);
    EXPECT_FLOAT_EQ(title.screenRect(kScreen).max().y, 1080.0f - 155.0f);
    // The bars' canvas keeps the whole screen: they stand at its top edge.
    const GameObject& bars = *policy->canvasBlackBarInstantiateObject;
    EXPECT_FLOAT_EQ(bars.findChild("RightImage")->getComponent<Image>()->screenRect(kScreen).max().y, 1080.0f);

    const struct {
        const char* step;
        void (AdmobAdsController::*call)();
        float expectTop;
    } steps[] = {
        {"hidden", &AdmobAdsController::HideBannerAd, 0},
        {"shown again", &AdmobAdsController::ShowBannerAd, 155},
        {"destroyed", &AdmobAdsController::DestroyBannerAd, 0},
        {"made again", &AdmobAdsController::ShowBannerAd, 155},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        (ctl->*s.call)();
        frames(2);
        EXPECT_FLOAT_EQ(top(), s.expectTop);
        EXPECT_FLOAT_EQ(title.screenRect(kScreen).max().y, 1080.0f - s.expectTop);
    }
}

TEST_F(TopBannerInsetWithAdmob, TheAdmobReadoutCountsFilledBannersAtTheTopOnly) {
    initialised();
    policy->bannerCountType = BannerCountType::SingleBanner;
    const struct {
        const char* name;
        admob::AdPosition position;
        float expectLoaded;
    } cases[] = {{"at the top", admob::AdPosition::Top, 150}, {"at the bottom", admob::AdPosition::Bottom, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ctl->adPosition_InSingleMode = c.position;
        ctl->RequestBannerAd();
        EXPECT_FLOAT_EQ(admobReadouts(engine)->topBannersHeightInPixels(), 0.0f) << "counted before it filled";
        pass(1);
        ASSERT_TRUE(ctl->bannerView->loaded());
        EXPECT_FLOAT_EQ(admobReadouts(engine)->topBannersHeightInPixels(), c.expectLoaded);
        ctl->HideBannerAd();
        EXPECT_FLOAT_EQ(admobReadouts(engine)->topBannersHeightInPixels(), 0.0f) << "counted while hidden";
        ctl->DestroyBannerAd();
        frames(1);
    }
}

}  // namespace
}  // namespace tw::testing
