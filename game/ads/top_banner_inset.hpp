#pragma once
// Keeps the game's screens clear of the banners along the top edge: every frame it sets the
// engine's top screen inset (engine/ui/screen_inset.hpp) to how far down the top banners and
// their black backing bars now reach, so that the canvases laid out inside the inset start below
// them, and back to 0 when nothing covers the top. What counts:
//   - the AdMob banner views shown with a filled ad at a top position, and the MAX banners shown
//     (read through the networks' readouts, so no load is started);
//   - the bars of the policy's black-bar canvas while it is shown (they stay up while a banner
//     has no ad yet, and go when the banners are hidden or destroyed).
// It lives with the run-long services; while it is disabled or gone the top inset is 0.
#include <glm/vec2.hpp>

#include "engine/scene/component.hpp"

class TopBannerInset : public tw::Component {
    TW_COMPONENT(TopBannerInset, tw::Component)
public:
    /// How far down from the top edge of a `screenSize` screen, in pixels, the top banners and
    /// the shown black bars reach now; 0 when none is on screen.
    float coveredTopPixels(glm::vec2 screenSize) const;

    static void describe(tw::TypeBuilder<TopBannerInset>&) {}

protected:
    void lateUpdate() override;
    void onDisable() override;

private:
    void setTop(float pixels);
};
