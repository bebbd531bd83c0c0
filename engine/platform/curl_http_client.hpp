#pragma once
// The HTTP client on libcurl: one worker thread runs every transfer side by side (a curl multi
// handle) and decodes pictures; results reach the main thread through the main-loop queue. The
// worker opens libcurl (curl_library.hpp) as it starts, so the main thread never waits for it;
// when libcurl cannot be loaded, every request fails with the reason.
//
// Only http and https addresses are fetched, redirects included (at most `maxRedirects`); the
// body is cut off, as an error, past `maxResponseBytes`; connect and total time-outs apply. With
// `loopbackOnly` nothing but 127.0.0.0/8, ::1 and localhost is contacted (tests, offline runs).
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/http_client.hpp"

namespace tw {

struct HttpSettings {
    double connectTimeoutSeconds = 10;
    double timeoutSeconds = 30;
    std::size_t maxResponseBytes = 4 * 1024 * 1024;
    std::size_t maxPicturePixels = 4096 * 4096;
    long maxRedirects = 5;
    bool loopbackOnly = false;
    std::string userAgent = "tidewater";
    /// Run once on the worker before its first transfer (optional): a server on this machine
    /// that is still starting is awaited here, so that no request finds it not yet listening.
    std::function<void()> beforeFirstTransfer;
};

class CurlHttpClient : public HttpClient {
public:
    /// Starts the worker; outcomes come back through `results` (see HttpClient).
    explicit CurlHttpClient(MainLoopPoster results, HttpSettings settings = {});
    /// Stops the worker: transfers under way are abandoned and never handed over.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    const HttpSettings& settings() const { return settings_; }

protected:
    void start(const std::string& url, bool picture, HttpCompletion done) override;

private:
    struct Job {
        std::string url;
        bool picture;
        HttpCompletion done;
    };
    struct Transfer;

    void run();
    /// The worker's loop when libcurl is missing: every request fails with `why`.
    void refuseAll(const std::string& why);
    /// The jobs queued since the last call; false once the client stops.
    bool takeJobs(std::vector<Job>& jobs);
    void wake();
    void clearWake();
    void complete(Transfer& t, int code);

    HttpSettings settings_;
    int wake_ = -1;  // an eventfd: new jobs or the stop, polled by the worker with its transfers
    std::mutex jobsMutex_;
    std::vector<Job> jobs_;  // guarded by jobsMutex_
    bool stop_ = false;      // guarded by jobsMutex_
    std::thread worker_;
};

/// Why `url` may not be fetched (not http or https, not loopback when only loopback is allowed,
/// libcurl missing), or an empty string when it may. Opens libcurl when it is not yet open.
std::string checkHttpAddress(const std::string& url, bool loopbackOnly);

}  // namespace tw
