#pragma once
// HTTP GET of text and of pictures. A request runs in the background; its outcome is handed
// over on the main thread by `poll()` (once per frame, see attachHttpPolling): the request is
// then done and its callback runs. A failure (connection error, HTTP error status, a response
// too large, a picture that does not decode) comes back as the request's error text.
//
// HttpClient keeps the main-thread side; an implementation fetches and reports with `deliver`.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/platform/handover.hpp"
#include "engine/platform/picture.hpp"

namespace tw {

class Engine;

/// The outcome of one request.
struct HttpResponse {
    long status = 0;       // HTTP status, 0 when none arrived
    std::string body;      // the response body (text requests; empty for pictures)
    Picture picture;       // the decoded picture (picture requests)
    std::string error;     // empty on success; otherwise what went wrong
};

/// One GET, owned by the client until it is done and by whoever keeps the handle.
class HttpRequest : public BackgroundTask<HttpRequest, HttpResponse> {
public:
    HttpRequest(std::string url, bool picture, Callback done)
        : BackgroundTask(std::move(done)), url_(std::move(url)), picture_(picture) {}

    const std::string& url() const { return url_; }
    /// True for a picture request.
    bool wantsPicture() const { return picture_; }
    /// True when done without an error.
    bool succeeded() const { return isDone() && outcome_.error.empty(); }
    /// The error text; empty while running and on success.
    const std::string& error() const { return outcome_.error; }
    long status() const { return outcome_.status; }
    /// The body of a text request.
    const std::string& text() const { return outcome_.body; }
    /// The decoded picture of a picture request.
    const Picture& picture() const { return outcome_.picture; }

private:
    std::string url_;
    bool picture_;
};

using HttpCallback = HttpRequest::Callback;

class HttpClient {
public:
    virtual ~HttpClient() = default;

    /// Starts a GET of `url` as text; `done` runs on the main thread when it ends.
    std::shared_ptr<HttpRequest> getText(std::string url, HttpCallback done = {});
    /// Starts a GET of `url` as a picture, decoded to RGBA; `done` runs on the main thread.
    std::shared_ptr<HttpRequest> getPicture(std::string url, HttpCallback done = {});
    /// Hands every request finished since the last call to its callback, on the calling (main)
    /// thread. A callback that throws is reported to `onError` and the others still run.
    void poll(const std::function<void(const char* what)>& onError = {});
    /// Requests started and not yet handed over.
    std::size_t inFlight() const { return handover_.pending(); }
    /// Waits (main thread) until every request started has its outcome back, ready to be
    /// handed over by the next poll, or `seconds` of real time have passed; false on a time-out.
    bool waitForOutcomes(double seconds) {
        return handover_.waitForOutcomes(std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0)));
    }

protected:
    /// Begins fetching request `id`; the implementation calls `deliver` once, from any thread.
    virtual void start(std::uint64_t id, const std::string& url, bool picture) = 0;
    /// Reports the outcome of request `id`. Safe from any thread.
    void deliver(std::uint64_t id, HttpResponse response) { handover_.deliver(id, std::move(response)); }

private:
    std::shared_ptr<HttpRequest> begin(std::string url, bool picture, HttpCallback done);

    Handover<HttpRequest, HttpResponse> handover_;
};

/// Polls `client` in every frame's input stage, so results arrive before the frame's updates.
void attachHttpPolling(Engine& engine, std::shared_ptr<HttpClient> client);

}  // namespace tw
