#pragma once
// HTTP GET of text and of pictures. A request runs in the background; its outcome comes back
// through the main-loop queue, at the end of a frame: the request is then done and its callback
// runs, on the main thread. A request made on behalf of a component (through its poster) comes
// back only while that component lives. A failure (connection error, HTTP error status, a
// response too large, a picture that does not decode) comes back as the request's error text.
//
// HttpClient keeps the main-thread side; an implementation fetches and calls the completion.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/platform/background_task.hpp"
#include "engine/platform/picture.hpp"
#include "engine/threads/main_loop_poster.hpp"

namespace tw {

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

using HttpCompletion = Completion<HttpResponse>;

class HttpClient {
public:
    /// Hands outcomes back through `results` (the engine's main-loop poster).
    explicit HttpClient(MainLoopPoster results) : results_(std::move(results)) {}
    virtual ~HttpClient() = default;

    /// Starts a GET of `url` as text; `done` runs on the main thread when it ends.
    std::shared_ptr<HttpRequest> getText(std::string url, HttpCallback done = {});
    /// The same on behalf of the owner of `via` (Component::poster()): the outcome comes back
    /// through `via`, so nothing is handed over once the owner has been destroyed.
    std::shared_ptr<HttpRequest> getText(std::string url, const MainLoopPoster& via, HttpCallback done);
    /// Starts a GET of `url` as a picture, decoded to RGBA; `done` runs on the main thread.
    std::shared_ptr<HttpRequest> getPicture(std::string url, HttpCallback done = {});
    std::shared_ptr<HttpRequest> getPicture(std::string url, const MainLoopPoster& via, HttpCallback done);
    /// Requests started whose outcome has been neither handed over nor dropped.
    std::size_t inFlight() const { return inFlight_.count(); }
    /// Waits (main thread) until every request started has its outcome posted to the main-loop
    /// queue (the next queue phase hands it over), or `seconds` of real time have passed; false
    /// on a time-out.
    bool waitForOutcomes(double seconds) const {
        return inFlight_.waitUntilPosted(std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0)));
    }
    /// From now on outcomes wait for releaseOutcomes instead of being posted when they come in
    /// (for runs on a virtual clock; see TasksInFlight::holdOutcomes).
    void holdOutcomes() { inFlight_.holdOutcomes(); }
    /// Posts the held outcomes in the order their requests were started (main thread).
    void releaseOutcomes() { inFlight_.releaseHeld(); }

protected:
    /// Begins fetching `url`; the implementation calls `done` once, from any thread (or never,
    /// when it stops first).
    virtual void start(const std::string& url, bool picture, HttpCompletion done) = 0;

private:
    std::shared_ptr<HttpRequest> begin(std::string url, bool picture, const MainLoopPoster& via, HttpCallback done);

    MainLoopPoster results_;
    TasksInFlight inFlight_;
};

}  // namespace tw
