/*
 * Four public GET calls share one path: each fixes text or picture and the poster that brings the
 * outcome back, the client's own or the caller's. begin() then makes the handle, registers it as
 * in flight and passes the fetch to the implementation.
 */
#include "engine/platform/http_client.hpp"

namespace tw {

std::shared_ptr<HttpRequest> HttpClient::getText(std::string url, HttpCallback done) {
    return begin(std::move(url), false, results_, std::move(done));
}

std::shared_ptr<HttpRequest> HttpClient::getText(std::string url, const MainLoopPoster& via, HttpCallback done) {
    return begin(std::move(url), false, via, std::move(done));
}

std::shared_ptr<HttpRequest> HttpClient::getPicture(std::string url, HttpCallback done) {
    return begin(std::move(url), true, results_, std::move(done));
}

std::shared_ptr<HttpRequest> HttpClient::getPicture(std::string url, const MainLoopPoster& via, HttpCallback done) {
    return begin(std::move(url), true, via, std::move(done));
}

std::shared_ptr<HttpRequest> HttpClient::begin(std::string url, bool picture, const MainLoopPoster& via, HttpCallback done) {
    auto request = std::make_shared<HttpRequest>(std::move(url), picture, std::move(done));
    // The url parameter was moved into the request, so the address is read back from there.
    start(request->url(), picture, inFlight_.start<HttpRequest, HttpResponse>(request, via));
    return request;
}

}  // namespace tw
