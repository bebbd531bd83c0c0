/*
 * Fetches pages and pictures over HTTP without blocking the caller. start() checks the address and
 * queues a job under the mutex, then wakes the worker. The worker turns each job into a curl easy
 * handle on one shared multi handle, drives them together, and passes finished ones to complete(),
 * which builds the response and calls the job's callback. Only the job list and the stop flag are
 * shared under the lock; the transfers belong to the worker. The multi handle must exist before
 * the thread starts and outlive it.
 */
#include "engine/platform/curl_http_client.hpp"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/platform/picture.hpp"

namespace tw {

namespace {

// Runs the process-wide curl set-up a single time however many clients are built, also when two
// are constructed at once on different threads.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool isLoopback(const sockaddr* a) {
    if (a->sa_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(a);
        return (ntohl(in->sin_addr.s_addr) >> 24) == 127;
    }
    if (a->sa_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(a);
        return IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr) != 0;
    }
    return false;
}

// Works on its own copy because it lowercases the name and strips brackets. No name is looked up:
// apart from "localhost", only literal addresses can pass.
bool isLoopbackHost(std::string host) {
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (host == "localhost") return true;
    // IPv6 hosts come bracketed in a URL, and inet_pton rejects brackets: "[::1]" has 5
    // characters, and substr(1, 3) leaves "::1".
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    sockaddr_in in{};
    if (inet_pton(AF_INET, host.c_str(), &in.sin_addr) == 1) {
        in.sin_family = AF_INET;
        return isLoopback(reinterpret_cast<const sockaddr*>(&in));
    }
    sockaddr_in6 in6{};
    if (inet_pton(AF_INET6, host.c_str(), &in6.sin6_addr) == 1) {
        in6.sin6_family = AF_INET6;
        return isLoopback(reinterpret_cast<const sockaddr*>(&in6));
    }
    return false;
}

/// Refuses every connection that does not stay on this machine (redirects included).
curl_socket_t openLoopbackSocket(void*, curlsocktype, curl_sockaddr* a) {
    if (!isLoopback(&a->addr)) return CURL_SOCKET_BAD;
    // SOCK_CLOEXEC keeps the socket from leaking into programs this process starts.
    return ::socket(a->family, a->socktype | SOCK_CLOEXEC, a->protocol);
}

long millis(double seconds) { return std::max(1L, static_cast<long>(seconds * 1000.0)); }

}  // namespace

std::string checkHttpAddress(const std::string& url, bool loopbackOnly) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> u(curl_url(), &curl_url_cleanup);
    if (!u) return "out of memory";
    // The flag lets curl parse schemes it has no support for, so that they reach the scheme test
    // below and get its clearer message.
    if (CURLUcode rc = curl_url_set(u.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME); rc != CURLUE_OK)
        return std::string("not a valid address: ") + curl_url_strerror(rc);
    char* scheme = nullptr;
    char* host = nullptr;
    curl_url_get(u.get(), CURLUPART_SCHEME, &scheme, 0);
    curl_url_get(u.get(), CURLUPART_HOST, &host, 0);
    std::string s = scheme ? scheme : "";
    std::string h = host ? host : "";
    curl_free(scheme);
    curl_free(host);
    if (s != "http" && s != "https") return "only http and https addresses are fetched, not \"" + s + "\"";
    if (loopbackOnly && !isLoopbackHost(h)) return "network use is limited to this machine; " + h + " is not a loopback host";
    return {};
}

// The state of one transfer. Curl keeps raw pointers to this object, its error buffer and its
// header list, so it must stay at one address until the easy handle is gone.
struct CurlHttpClient::Transfer {
    HttpCompletion done;
    bool picture = false;
    std::size_t limit = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::string statusLine;
    bool tooLarge = false;
    char errors[CURL_ERROR_SIZE] = {};

    // The easy handle goes first because it still refers to the header list. It must already have
    // been removed from the multi handle.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    // Collects the body piece by piece. With a limit of 110 and 100 bytes held, a piece of 20 is
    // refused whole and tooLarge is set, so that complete() can tell this from other write errors.
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const std::size_t n = size * count;
        if (t->body.size() + n > t->limit) {
            t->tooLarge = true;
            return 0;  // ends the transfer with a write error
        }
        t->body.append(data, n);
        return n;
    }

    // Curl calls this for each header line of each response, redirects included, so the status
    // line kept is that of the last response.
    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const std::size_t n = size * count;
        std::string line(data, n);
        if (line.rfind("HTTP/", 0) == 0) {
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.pop_back();
            t->statusLine = std::move(line);
        }
        return n;
    }
};

CurlHttpClient::CurlHttpClient(MainLoopPoster results, HttpSettings settings)
    : HttpClient(std::move(results)), settings_(std::move(settings)) {
    initCurlOnce();
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { run(); });
}

// The flag is set under the lock, then the wake-up cuts a waiting poll short. The join must
// precede the clean-up, since the worker uses the multi handle until it returns.
CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(jobsMutex_);
        stop_ = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// A refused address is answered at once on the calling thread and never queued; the callbacks of
// queued jobs run on the worker.
void CurlHttpClient::start(const std::string& url, bool picture, HttpCompletion done) {
    if (std::string why = checkHttpAddress(url, settings_.loopbackOnly); !why.empty()) {
        HttpResponse r;
        r.error = std::move(why);
        done(std::move(r));
        return;
    }
    {
        std::lock_guard lock(jobsMutex_);
        jobs_.push_back(Job{url, picture, std::move(done)});
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void CurlHttpClient::run() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;
    for (;;) {
        std::vector<Job> jobs;
        {
            std::lock_guard lock(jobsMutex_);
            // Checked before the jobs are taken, so jobs still queued at shutdown are dropped
            // without a callback.
            if (stop_) break;
            jobs.swap(jobs_);
        }
        for (Job& job : jobs) {
            auto t = std::make_unique<Transfer>();
            t->done = std::move(job.done);
            t->picture = job.picture;
            t->limit = settings_.maxResponseBytes;
            t->easy = curl_easy_init();
            if (t->easy == nullptr) {
                HttpResponse r;
                r.error = "cannot start the request: out of memory";
                t->done(std::move(r));
                continue;
            }
            CURL* e = t->easy;
            t->headers = curl_slist_append(nullptr, "Expect:");  // no "100-continue" round trip
            // Curl copies string options, so the job may go away after this loop. The header list
            // and error buffer are not copied, which is why the Transfer owns them.
            curl_easy_setopt(e, CURLOPT_URL, job.url.c_str());
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
            // Keeps curl from using signals for time-outs, which do not mix with threads.
            curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(e, CURLOPT_MAXREDIRS, settings_.maxRedirects);
            curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, millis(settings_.connectTimeoutSeconds));
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, millis(settings_.timeoutSeconds));
            // Stops early when the server declares too large a size; onBody catches bodies whose
            // length is not known beforehand.
            curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings_.maxResponseBytes));
            curl_easy_setopt(e, CURLOPT_USERAGENT, settings_.userAgent.c_str());
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
            curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errors);
            curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
            curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
            curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
            curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
            if (settings_.loopbackOnly) curl_easy_setopt(e, CURLOPT_OPENSOCKETFUNCTION, &openLoopbackSocket);
            curl_multi_add_handle(multi, e);
            // Moving the unique_ptr does not move the Transfer, so the pointers given to curl
            // above stay valid.
            active.emplace(e, std::move(t));
        }

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            // The handle and result are copied out first, because removing the handle invalidates
            // the message.
            CURL* e = m->easy_handle;
            const CURLcode code = m->data.result;
            curl_multi_remove_handle(multi, e);
            auto it = active.find(e);
            if (it == active.end()) continue;
            complete(*it->second, code);
            active.erase(it);
        }
        // Sleeps until a socket is ready, a wake-up arrives or a second passes. A wake-up sent
        // before the poll begins still ends it, so a job queued meanwhile does not wait.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Handles leave the multi handle before the map's destructor cleans them up; their callbacks
    // are not run.
    for (auto& [e, t] : active) curl_multi_remove_handle(multi, e);
}

void CurlHttpClient::complete(Transfer& t, int code) {
    HttpResponse r;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    const auto result = static_cast<CURLcode>(code);
    // Tested first, because a body cut off by onBody otherwise looks like a plain write error.
    if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        r.error = "the response is larger than " + std::to_string(settings_.maxResponseBytes) + " bytes";
    } else if (result != CURLE_OK) {
        // The error buffer holds details of this transfer; the general text for the code is used
        // when curl left it empty.
        r.error = t.errors[0] != '\0' ? std::string(t.errors) : std::string(curl_easy_strerror(result));
    } else if (r.status >= 400) {
        r.error = t.statusLine.empty() ? "HTTP error " + std::to_string(r.status) : t.statusLine;
        if (!t.picture) r.body = std::move(t.body);
    } else if (t.picture) {
        // Decoding happens here on the worker, and the text it returns becomes the response's
        // error.
        r.error = decodePicture(t.body, r.picture, settings_.maxPicturePixels);
    } else {
        r.body = std::move(t.body);
    }
    t.done(std::move(r));
}

}  // namespace tw
