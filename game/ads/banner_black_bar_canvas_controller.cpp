#include "game/ads/banner_black_bar_canvas_controller.hpp"

#include <algorithm>
#include <optional>

#include "engine/loop/engine.hpp"
#include "engine/platform/device.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/ads/ad_network_readouts.hpp"
#include "game/ads/show_ads_controller.hpp"

namespace {

/// Puts `image` at the corner `corner` of its canvas (anchors and pivot there, no offset),
/// `pixels` large on the screen.
void place(tw::Image& image, glm::vec2 corner, glm::vec2 pixels, glm::vec2 screen) {
    tw::GameObject& object = image.gameObject();
    tw::RectTransform* rect = object.getComponent<tw::RectTransform>();
    if (rect == nullptr) rect = &object.addComponent<tw::RectTransform>();
    const tw::Canvas* canvas = tw::Canvas::rootOf(object);
    // Without a root canvas the scale comes from the reference resolution instead, so the division
    // below still has a factor to use.
    const float scale = canvas != nullptr ? canvas->scaleFactor(screen) : tw::Canvas::scaleFactor(screen, tw::kReferenceResolution, 0.0f);
    // With both anchors on one point, sizeDelta is the full size rather than a difference from the
    // parent, and the matching pivot makes the bar grow inwards from the screen edge.
    rect->anchorMin = rect->anchorMax = rect->pivot = corner;
    rect->setAnchoredPosition(glm::vec2(0.0f));
    // At a scale factor of 1.5, a bar 925 pixels wide becomes about 616.7 canvas units.
    rect->sizeDelta = pixels / scale;
}

}  // namespace

void BannerBlackBarCanvasController::describe(tw::TypeBuilder<BannerBlackBarCanvasController>& t) {
    t.field("rightImage", &BannerBlackBarCanvasController::rightImage).field("leftImage", &BannerBlackBarCanvasController::leftImage);
}

float BannerBlackBarCanvasController::coveredDepthFromTop(glm::vec2 screenSize) const {
    float depth = 0;
    for (const tw::Ref<tw::Image>* bar : {&rightImage, &leftImage}) {
        const tw::Image* image = bar->get();
        if (image == nullptr || !image->enabled() || !image->gameObject().activeInHierarchy()) continue;
        depth = std::max(depth, screenSize.y - image->screenRect(screenSize).min.y);
    }
    return depth;
}

void BannerBlackBarCanvasController::start() {
    const ShowAdsController* policy = ShowAdsController::Instance();
    // Without a policy both images keep the state the scene gave them.
    if (policy == nullptr) return;
    tw::GameObject& right = rightImage->gameObject();
    tw::GameObject& left = leftImage->gameObject();
    const AdmobReadouts* admob = admobReadouts(engine());
    auto height = [admob](AdmobBannerView view) { return admob != nullptr ? admob->bannerHeightInPixels(view) : std::nullopt; };
    glm::vec2 screen = tw::kReferenceResolution;
    if (const tw::Device* device = engine().service<tw::Device>())
        screen = glm::vec2(static_cast<float>(device->screenWidth()), static_cast<float>(device->screenHeight()));

    if (policy->bannerCountType == BannerCountType::DualBanner) {
        right.setActive(true);
        left.setActive(true);
        // Each side is decided separately, so one missing banner view does not remove the other
        // bar.
        if (const std::optional<float> first = height(AdmobBannerView::First))
            place(*rightImage, glm::vec2(1, 1), glm::vec2(kDualBarWidth, *first + kBarExtraHeight), screen);
        else
            right.setActive(false);
        if (const std::optional<float> second = height(AdmobBannerView::Second))
            place(*leftImage, glm::vec2(0, 1), glm::vec2(kDualBarWidth, *second + kBarExtraHeight), screen);
        else
            left.setActive(false);
        return;
    }
    // A mediated banner is treated like a missing AdMob view, so one path switches both images
    // off.
    const std::optional<float> first = policy->doShowMediatedBanner ? std::nullopt : height(AdmobBannerView::First);
    left.setActive(false);
    right.setActive(first.has_value());
    if (!first) return;
    // A height exists only if `admob` was not null, so it can be used here unchecked. With 55 % of
    // a 2400 pixel screen the width is 30 + 1320 = 1350.
    const float width = kSingleBarExtraWidth + admob->singleBannerScreenPercentage() / 100.0f * screen.x;
    place(*rightImage, glm::vec2(0.5f, 1), glm::vec2(width, *first + kBarExtraHeight), screen);
}
