#pragma once
// What the ad components placed in scenes read of the two network controllers beside the
// policy's calls (ad_networks.hpp): state they look at without asking the network for anything,
// so that no load is started by looking. A network controller offers them by deriving from the
// interface next to its network interface (`class AdmobAdsController : ..., public
// AdmobAdNetwork, public AdmobReadouts`); the scene components find them on the network
// registered in AdNetworks. A network that does not offer them counts as having no banner views,
// no banner on screen, no interstitial held and none in progress. Main thread only.
#include <optional>
#include <string>

#include "game/ads/ad_networks.hpp"

/// The AdMob controller's two banner views: `bannerView` and `bannerView_2`.
enum class AdmobBannerView { First, Second };

class AdmobReadouts {
public:
    virtual ~AdmobReadouts() = default;
    /// The height in screen pixels of banner view `view`; empty when that view does not exist.
    virtual std::optional<float> bannerHeightInPixels(AdmobBannerView view) const = 0;
    /// The controller's `screenPercentage`: the width of the single half-centre banner as a
    /// share of the screen width, in percent (55 by default). (Named apart from the field, which
    /// the controller that offers it holds under that name.)
    virtual float singleBannerScreenPercentage() const = 0;
    /// True when the SDK is initialised and an interstitial is loaded that the SDK says can be
    /// shown. Starts no load.
    virtual bool holdsShowableInterstitial() const = 0;
    /// The height in screen pixels of the tallest banner on screen along the top edge of the
    /// screen (a view that exists, is shown and holds a filled ad, at a top position); 0 when
    /// there is none.
    virtual float topBannersHeightInPixels() const = 0;
};

class MaxReadouts {
public:
    virtual ~MaxReadouts() = default;
    /// The MAX controller's `isInterstitialInProgress`: an interstitial is on screen.
    virtual bool isInterstitialInProgress() const = 0;
    /// What the MAX SDK's mediation debugger screen shows now (the SDK's initialisation, every ad
    /// unit's state, the last events).
    virtual std::string mediationDebuggerText() const = 0;
    /// The height in screen pixels of the tallest banner shown along the top edge of the screen;
    /// 0 when there is none.
    virtual float topBannersHeightInPixels() const = 0;
};

/// The registered AdMob network's readouts; null when there is no network or it offers none.
inline const AdmobReadouts* admobReadouts(tw::Engine& engine) {
    return dynamic_cast<const AdmobReadouts*>(AdNetworks::of(engine).admob());
}

/// The registered MAX network's readouts; null when there is no network or it offers none.
inline const MaxReadouts* maxReadouts(tw::Engine& engine) { return dynamic_cast<const MaxReadouts*>(AdNetworks::of(engine).max()); }
