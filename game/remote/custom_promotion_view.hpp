#pragma once
// A cross-promotion view (an icon ad, a native-style panel). Views derive from this type, so
// that Data_Container::CloseAllCustomPromotions finds every one of them by type.
#include "engine/scene/component.hpp"

class CustomPromotionView : public tw::Component {
    TW_COMPONENT(CustomPromotionView, tw::Component)
public:
    /// Hides the view's icon, close button and label objects.
    virtual void HideCustomPromotion() = 0;
};
