#pragma once
// What the cross-promotion components share about their downloads and links: the engine's HTTP
// client, reading a finished request as one of the promotion files, and opening a link.
#include <optional>
#include <string>
#include <string_view>

#include "engine/loop/engine.hpp"
#include "engine/platform/http_client.hpp"

/// `address` as requested: an address without a scheme ("links.json") is taken relative to the
/// configuration's cross-promotion base address (servers.cross_promotion_base_url); one with a
/// scheme, or any address in a run without configuration, stands as it is.
std::string promotionAddress(const tw::Engine& engine, const std::string& address);

/// The engine's HTTP client; throws SceneSetupError when the run has none.
tw::HttpClient& promotionHttp(tw::Engine& engine);

/// The file a finished text request brought, read by `parse`; nothing, with the request's
/// error text or the reason the body is unreadable in `error`, otherwise.
template <class Parse>
auto readPromotionFile(const tw::HttpRequest& request, Parse parse, std::string& error) -> decltype(parse(std::string_view{}, &error)) {
    if (!request.succeeded()) {
        error = request.error();
        return std::nullopt;
    }
    auto file = parse(request.text(), &error);
    if (!file) error = request.url() + ": " + error;
    return file;
}

/// Opens a promoted game's link through the engine's link opener (http, https and market links
/// only; anything else is refused and logged there). False when refused or not opened.
bool openPromotionLink(tw::Engine& engine, std::string_view url);
