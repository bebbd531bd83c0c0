/*
 * Turns a designer's banner choice into an SDK size. Fixed formats map directly, while adaptive
 * ones first convert a share of the screen from pixels to dp.
 */
#include "game/ads/banner_size.hpp"

#include <cmath>

int bannerWidthDp(double percent, int screenWidthPixels, double dpi) {
    // Written as a negation so that NaN is replaced too, not only zero and negative values.
    if (!(dpi > 0)) dpi = 160;
    // In that order, as the width is defined: a share of the pixels, then pixels to dp.
    return static_cast<int>(std::trunc(percent / 100.0 * screenWidthPixels / dpi * 160.0));
}

tw::admob::AdSize bannerAdSize(BannerSize size, double screenPercentage, int screenWidthPixels, double dpi) {
    using tw::admob::AdSize;
    switch (size) {
        case BannerSize::Banner: return AdSize::banner();
        case BannerSize::AdaptiveHalfCenter:
            return AdSize::landscapeAnchoredAdaptive(bannerWidthDp(screenPercentage, screenWidthPixels, dpi));
        case BannerSize::MediumRectangle: return AdSize::mediumRectangle();
        case BannerSize::IABBanner: return AdSize::iabBanner();
        case BannerSize::Leaderboard: return AdSize::leaderboard();
        case BannerSize::AdaptiveBanner: break;
    }
    // The full width goes through the same conversion: 2400 px at 480 dpi gives 800 dp.
    return AdSize::landscapeAnchoredAdaptive(bannerWidthDp(100, screenWidthPixels, dpi));
}
