#pragma once
// A cross-promotion view (an icon ad, a native-style panel). Views implement this next to their
// component base, so that Data_Container::CloseAllCustomPromotions can hide every one of them.
class CustomPromotionView {
public:
    virtual ~CustomPromotionView() = default;
    /// Hides the view's icon, close button and label objects.
    virtual void HideCustomPromotion() = 0;
};
