#pragma once
// Shows a cross-promotion element (its object's first child) each time its object is enabled,
// when the device reports a network and the ad policy allows the studio's own promotions.
// Otherwise the child keeps the state it had.
#include "engine/scene/component.hpp"

class CheckConnectionAndCustomAd : public tw::Component {
    TW_COMPONENT(CheckConnectionAndCustomAd, tw::Component)
public:
    /// True when the device reports any network reachability.
    bool IsInternetAvailable() const;

    static void describe(tw::TypeBuilder<CheckConnectionAndCustomAd>&) {}

protected:
    void onEnable() override;
};
