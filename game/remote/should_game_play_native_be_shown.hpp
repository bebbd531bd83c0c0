#pragma once
// Shows the in-play cross-promotion panel when it is enabled and the ad policy allows the
// studio's promotions, and hides it otherwise.
#include "engine/scene/component.hpp"

class ShouldGamePlayNativeBeShown : public tw::Component {
    TW_COMPONENT(ShouldGamePlayNativeBeShown, tw::Component)
public:
    /// The object holding an in-play cross-promotion view.
    tw::Ref<tw::GameObject> customGamePlayNativePanel;

    /// Hides the panel.
    void HideIcons();

    static void describe(tw::TypeBuilder<ShouldGamePlayNativeBeShown>& t);

protected:
    void onEnable() override;
};
