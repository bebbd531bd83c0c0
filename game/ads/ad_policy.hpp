#pragma once
// The ad policy as the game's screens see it: the switches the server sets for this app. The
// policy component derives from this type (through Singleton<Policy, AdPolicy>), so screens find
// it by type (liveService<AdPolicy>) and never by its name.
#include "engine/scene/component.hpp"

class AdPolicy : public tw::Component {
    TW_COMPONENT(AdPolicy, tw::Component)
public:
    /// Whether the studio's own promotions (more games, cross-promotion views) may be shown.
    virtual bool showCustomNativeAds() const = 0;
};
