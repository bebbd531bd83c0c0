/*
 * Finds the engine's network registry, or makes an empty one and provides it as a service.
 */
#include "game/ads/ad_networks.hpp"

#include <memory>

#include "engine/loop/engine.hpp"

AdNetworks& AdNetworks::of(tw::Engine& engine) {
    if (AdNetworks* networks = engine.service<AdNetworks>()) return *networks;
    auto networks = std::make_shared<AdNetworks>();
    engine.provide<AdNetworks>(networks);
    return *networks;
}
