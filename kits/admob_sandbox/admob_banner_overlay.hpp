#pragma once
// Draws the AdMob sandbox's banners over the game, as the SDK's own banner views would be: the
// root object "AdmobBanners" (kept across scenes, drawn above the game's canvases) holds one
// test banner per view that is loaded and visible, at its position and its size in pixels
// (mapped to the 1280 x 720 reference layout by the screen's width), labelled with its unit and
// size ("/AdmobBanners/Banner1" for the first view made, and so on). Updated every frame.
#include <map>
#include <memory>

#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"

namespace tw::admob {

class AdmobBannerView;
class MobileAdsSandbox;

class AdmobBannerOverlay : public Component {
    TW_COMPONENT(AdmobBannerOverlay, Component)
public:
    /// The canvas order the banners are drawn at (above the game's canvases and the black bars,
    /// below full-screen test ads).
    int sortingOrder = 950;

    /// Draws the banners of `sdk` (main thread; it must outlive this component's use of it).
    void drawBannersOf(MobileAdsSandbox& sdk) { sdk_ = &sdk; }
    /// How many banners are on screen now.
    int bannersShown() const;

    void lateUpdate() override;
    void onDestroy() override;

    static void describe(TypeBuilder<AdmobBannerOverlay>& t) { t.field("sortingOrder", &AdmobBannerOverlay::sortingOrder); }

private:
    GameObject& root();

    MobileAdsSandbox* sdk_ = nullptr;
    Ref<GameObject> root_;
    int made_ = 0;
    std::map<const AdmobBannerView*, Ref<GameObject>> drawn_;
};

}  // namespace tw::admob
