/*
 * Completes relative addresses and fetches the engine services that the promotion components need.
 */
#include "game/remote/promotion_download.hpp"

#include "engine/core/errors.hpp"
#include "engine/platform/game_config.hpp"
#include "engine/platform/link_opener.hpp"

std::string promotionAddress(const tw::Engine& engine, const std::string& address) {
    // An empty address stays empty instead of turning into the bare base address.
    if (address.empty() || address.find("://") != std::string::npos) return address;
    const auto* config = engine.service<tw::GameConfig>();
    if (config == nullptr || config->servers.crossPromotionBaseUrl.empty()) return address;
    // Plain joining: no slash is added, so the base or the address has to bring the one between
    // them.
    return config->servers.crossPromotionBaseUrl + address;
}

tw::HttpClient& promotionHttp(tw::Engine& engine) { return tw::require(engine.service<tw::HttpClient>(), "HttpClient service"); }

bool openPromotionLink(tw::Engine& engine, std::string_view url) {
    return tw::require(engine.service<tw::LinkOpener>(), "LinkOpener service").open(url);
}
