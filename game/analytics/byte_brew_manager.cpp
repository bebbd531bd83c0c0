/*
 * Forwards custom events and ad impressions to the ByteBrew kit, which start() initialises. Each
 * method asks the engine for the kit again and makes its call inside sdkCall, so the manager
 * stores nothing between calls.
 */
#include "game/analytics/byte_brew_manager.hpp"

#include "game/util/sdk_call.hpp"

// Any value other than Max reads "Admob", even one cast from a number outside the enum.
const char* toString(AdNetworkProviderByteBrew p) { return p == AdNetworkProviderByteBrew::Max ? "Max" : "Admob"; }

void ByteBrewManager::start() {
    sdkCall([this] { byteBrew(engine()).initializeByteBrew(); });
}

void ByteBrewManager::SendCustomEvent(const std::string& eventName) {
    sdkCall([&] { byteBrew(engine()).newCustomEvent(eventName); });
}

void ByteBrewManager::SendCustomEvent(const std::string& eventName, const ByteBrewParameters& eventParameters) {
    sdkCall([&] { byteBrew(engine()).newCustomEvent(eventName, eventParameters); });
}

void ByteBrewManager::TrackAdImpression(ByteBrewAdTypes adType, AdNetworkProviderByteBrew adNetworkProviderByteBrew,
                                        const std::string& unitId, double revenue, const std::string& adLocationString) {
    sdkCall([&] { byteBrew(engine()).trackAdEvent(adType, toString(adNetworkProviderByteBrew), unitId, revenue, adLocationString); });
}

void ByteBrewManager::describe(tw::TypeBuilder<ByteBrewManager>& t) {
    // The cast picks the overload without parameters, since the bare name is ambiguous.
    t.op("SendCustomEvent", static_cast<void (ByteBrewManager::*)(const std::string&)>(&ByteBrewManager::SendCustomEvent))
        .op("TrackAdImpression", &ByteBrewManager::TrackAdImpression);
}
