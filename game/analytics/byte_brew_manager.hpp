#pragma once
// ByteBrew for the run: initialised when the component starts, then custom events and ad
// impressions forwarded to it.
#include <string>

#include "game/gameflow/base/singleton.hpp"
#include "kits/bytebrew/byte_brew_sdk.hpp"

/// The ad networks as ByteBrew names them.
enum class AdNetworkProviderByteBrew { Admob = 0, Max = 1 };
/// "Admob" or "Max".
const char* toString(AdNetworkProviderByteBrew p);

class ByteBrewManager : public Singleton<ByteBrewManager> {
    TW_COMPONENT(ByteBrewManager, Singleton<ByteBrewManager>)
public:
    /// A custom event without parameters.
    void SendCustomEvent(const std::string& eventName);
    /// A custom event with text parameters.
    void SendCustomEvent(const std::string& eventName, const ByteBrewParameters& eventParameters);
    /// An ad event: the ad type, the provider's name, the ad unit, the revenue and the location.
    void TrackAdImpression(ByteBrewAdTypes adType, AdNetworkProviderByteBrew adNetworkProviderByteBrew, const std::string& unitId,
                           double revenue, const std::string& adLocationString);

    static void describe(tw::TypeBuilder<ByteBrewManager>& t);

protected:
    /// Initialises ByteBrew.
    void start() override;
};
