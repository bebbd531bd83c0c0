#include "game/ads/top_banner_inset.hpp"

#include <algorithm>

#include "engine/loop/engine.hpp"
#include "engine/platform/device.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/screen_inset.hpp"
#include "game/ads/ad_network_readouts.hpp"
#include "game/ads/banner_black_bar_canvas_controller.hpp"
#include "game/ads/show_ads_controller.hpp"

float TopBannerInset::coveredTopPixels(glm::vec2 screenSize) const {
    tw::Engine& e = engine();
    float top = 0;
    if (const AdmobReadouts* admob = admobReadouts(e)) top = std::max(top, admob->topBannersHeightInPixels());
    if (const MaxReadouts* max = maxReadouts(e)) top = std::max(top, max->topBannersHeightInPixels());
    if (const ShowAdsController* policy = ShowAdsController::Instance()) {
        const tw::GameObject* bars = policy->canvasBlackBarInstantiateObject.get();
        if (bars != nullptr && bars->activeInHierarchy())
            if (const auto* layout = bars->getComponent<BannerBlackBarCanvasController>())
                top = std::max(top, layout->coveredDepthFromTop(screenSize));
    }
    return top;
}

void TopBannerInset::lateUpdate() {
    setTop(coveredTopPixels(glm::vec2(tw::screenPixels(engine()))));
}

void TopBannerInset::onDisable() { setTop(0); }

void TopBannerInset::setTop(float pixels) {
    tw::ScreenInset inset = tw::screenInset(engine());
    inset.top = pixels;
    tw::setScreenInset(engine(), inset);
}
