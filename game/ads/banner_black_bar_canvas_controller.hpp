#pragma once
// The black backing bars behind the AdMob banners, on the policy's black-bar template: laid out
// once, when the bars first appear, from the banner views the AdMob controller holds then.
//
//   two banners      both images on: `rightImage` at the top right behind the first banner and
//                    `leftImage` at the top left behind the second, each 925 pixels wide and
//                    5 pixels taller than its banner; an image whose banner view does not exist
//                    goes
//   one MAX banner   both images off
//   one AdMob banner `rightImage` at the top centre, 30 pixels wider than the half-centre banner
//                    (`screenPercentage` of the screen width) and 5 taller; `leftImage` off;
//                    both off without a banner view
//
// Sizes are screen pixels, placed in the canvas's reference units (the same on the 1280 x 720
// reference screen). Banners made again later do not lay the bars out again.
#include <glm/vec2.hpp>

#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/image.hpp"

class BannerBlackBarCanvasController : public tw::Component {
    TW_COMPONENT(BannerBlackBarCanvasController, tw::Component)
public:
    tw::Ref<tw::Image> rightImage;
    tw::Ref<tw::Image> leftImage;

    /// Width in pixels of each bar behind two banners, and what every bar adds to its banner.
    static constexpr float kDualBarWidth = 925;
    static constexpr float kBarExtraHeight = 5;
    static constexpr float kSingleBarExtraWidth = 30;

    /// How far down from the top edge of a `screenSize` screen (in pixels) the bars now shown
    /// reach; 0 when none is shown.
    float coveredDepthFromTop(glm::vec2 screenSize) const;

    static void describe(tw::TypeBuilder<BannerBlackBarCanvasController>& t);

protected:
    void start() override;
};
