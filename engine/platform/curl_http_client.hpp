#pragma once
// The HTTP client on libcurl: one worker thread runs every transfer side by side (a curl multi
// handle) and decodes pictures; results reach the main thread through the main-loop queue.
//
// Only http and https addresses are fetched, redirects included (at most `maxRedirects`); the
// body is cut off, as an error, past `maxResponseBytes`; connect and total time-outs apply. With
// `loopbackOnly` nothing but 127.0.0.0/8, ::1 and localhost is contacted (tests, offline runs).
#include <cstddef>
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
    void complete(Transfer& t, int code);

    HttpSettings settings_;
    void* multi_ = nullptr;  // CURLM*, made before and freed after the worker
    std::mutex jobsMutex_;
    std::vector<Job> jobs_;  // guarded by jobsMutex_
    bool stop_ = false;      // guarded by jobsMutex_
    std::thread worker_;
};

/// Why `url` may not be fetched (not http or https, not loopback when only loopback is allowed),
/// or an empty string when it may.
std::string checkHttpAddress(const std::string& url, bool loopbackOnly);

}  // namespace tw
