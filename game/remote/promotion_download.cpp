#include "game/remote/promotion_download.hpp"

#include "engine/core/errors.hpp"
#include "engine/platform/link_opener.hpp"

tw::HttpClient& promotionHttp(tw::Engine& engine) { return tw::require(engine.service<tw::HttpClient>(), "HttpClient service"); }

bool openPromotionLink(tw::Engine& engine, std::string_view url) {
    return tw::require(engine.service<tw::LinkOpener>(), "LinkOpener service").open(url);
}
