#include "engine/platform/http_client.hpp"

#include "engine/loop/engine.hpp"

namespace tw {

std::shared_ptr<HttpRequest> HttpClient::getText(std::string url, HttpCallback done) {
    return begin(std::move(url), false, std::move(done));
}

std::shared_ptr<HttpRequest> HttpClient::getPicture(std::string url, HttpCallback done) {
    return begin(std::move(url), true, std::move(done));
}

std::shared_ptr<HttpRequest> HttpClient::begin(std::string url, bool picture, HttpCallback done) {
    auto request = std::make_shared<HttpRequest>(std::move(url), picture, std::move(done));
    start(handover_.add(request), request->url(), picture);
    return request;
}

void HttpClient::poll(const std::function<void(const char*)>& onError) { handover_.poll(onError); }

void attachHttpPolling(Engine& engine, std::shared_ptr<HttpClient> client) {
    engine.addInputStage([&engine, client = std::move(client)] {
        client->poll([&engine](const char* what) { engine.reportError(nullptr, "http callback", what); });
    });
}

}  // namespace tw
