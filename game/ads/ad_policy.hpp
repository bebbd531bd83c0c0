#pragma once
// The ad policy as the game's screens and services see it: the switches the server sets for
// this app, and the reachability report the services go by. The
// policy component derives from this type (through Singleton<Policy, AdPolicy>), so screens find
// it by type (liveService<AdPolicy>) and never by its name.
#include "engine/scene/component.hpp"

class AdPolicy : public tw::Component {
    TW_COMPONENT(AdPolicy, tw::Component)
public:
    /// Whether the studio's own promotions (more games, cross-promotion views) may be shown.
    virtual bool showCustomNativeAds() const = 0;
    /// Whether the device reports network reachability: the services send nothing without it.
    virtual bool IsInternetAvailable() const = 0;
};
