#include "engine/platform/curl_http_client.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "engine/platform/curl_library.hpp"
#include "engine/platform/library_loading.hpp"
#include "engine/platform/picture.hpp"

namespace tw {

namespace {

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

/// Ends a request that never reached the network with `why`.
void fail(HttpCompletion& done, std::string why) {
    HttpResponse r;
    r.error = std::move(why);
    done(std::move(r));
}

long millis(double seconds) { return std::max(1L, static_cast<long>(seconds * 1000.0)); }

}  // namespace

std::string checkHttpAddress(const std::string& url, bool loopbackOnly) {
    std::string missing;
    const CurlLibrary* curl = curlLibrary(&missing);
    if (curl == nullptr) return missing;
    std::unique_ptr<CURLU, decltype(curl->url_cleanup)> u(curl->url(), curl->url_cleanup);
    if (!u) return "out of memory";
    if (CURLUcode rc = curl->url_set(u.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME); rc != CURLUE_OK)
        return std::string("not a valid address: ") + curl->url_strerror(rc);
    char* scheme = nullptr;
    char* host = nullptr;
    curl->url_get(u.get(), CURLUPART_SCHEME, &scheme, 0);
    curl->url_get(u.get(), CURLUPART_HOST, &host, 0);
    std::string s = scheme ? scheme : "";
    std::string h = host ? host : "";
    curl->free(scheme);
    curl->free(host);
    if (s != "http" && s != "https") return "only http and https addresses are fetched, not \"" + s + "\"";
    if (loopbackOnly && !isLoopbackHost(h)) return "network use is limited to this machine; " + h + " is not a loopback host";
    return {};
}

struct CurlHttpClient::Transfer {
    explicit Transfer(const CurlLibrary& library) : curl(library) {}
    const CurlLibrary& curl;
    HttpCompletion done;
    bool picture = false;
    std::size_t limit = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::string statusLine;
    bool tooLarge = false;
    char errors[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl.easy_cleanup(easy);
        curl.slist_free_all(headers);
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
    wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake_ < 0) throw std::runtime_error("the HTTP client cannot start: no event descriptor");
    worker_ = std::thread([this] { run(); });
}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(jobsMutex_);
        stop_ = true;
    }
    wake();
    worker_.join();
    ::close(wake_);
}

void CurlHttpClient::start(const std::string& url, bool picture, HttpCompletion done) {
    {
        std::lock_guard lock(jobsMutex_);
        jobs_.push_back(Job{url, picture, std::move(done)});
    }
    wake();
}

void CurlHttpClient::wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wake_, &one, sizeof one);  // a full counter is awake already
}

void CurlHttpClient::clearWake() {
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t n = ::read(wake_, &count, sizeof count);  // nothing to read: not woken
}

bool CurlHttpClient::takeJobs(std::vector<Job>& jobs) {
    clearWake();
    std::lock_guard lock(jobsMutex_);
    if (stop_) return false;
    jobs.swap(jobs_);
    return true;
}

void CurlHttpClient::refuseAll(const std::string& why) {
    std::vector<Job> jobs;
    while (takeJobs(jobs)) {
        for (Job& job : jobs) fail(job.done, why);
        jobs.clear();
        pollfd woken{wake_, POLLIN, 0};
        ::poll(&woken, 1, -1);
    }
}

void CurlHttpClient::run() {
    waitForBackgroundLoading();
    std::string why;
    const CurlLibrary* curl = curlLibrary(&why);
    if (curl == nullptr) {
        refuseAll(why);
        return;
    }
    CURLM* multi = curl->multi_init();
    if (multi == nullptr) {
        refuseAll("the HTTP client cannot start: out of memory");
        return;
    }
    bool waited = !settings_.beforeFirstTransfer;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;
    std::vector<Job> jobs;
    while (takeJobs(jobs)) {
        for (Job& job : jobs) {
            if (std::string bad = checkHttpAddress(job.url, settings_.loopbackOnly); !bad.empty()) {
                fail(job.done, std::move(bad));
                continue;
            }
            if (!waited) {
                settings_.beforeFirstTransfer();
                waited = true;
            }
            auto t = std::make_unique<Transfer>(*curl);
            t->done = std::move(job.done);
            t->picture = job.picture;
            t->limit = settings_.maxResponseBytes;
            t->easy = curl->easy_init();
            if (t->easy == nullptr) {
                fail(t->done, "cannot start the request: out of memory");
                continue;
            }
            CURL* e = t->easy;
            const auto set = curl->easy_setopt;
            t->headers = curl->slist_append(nullptr, "Expect:");  // no "100-continue" round trip
            set(e, CURLOPT_URL, job.url.c_str());
            set(e, CURLOPT_HTTPGET, 1L);
            set(e, CURLOPT_NOSIGNAL, 1L);
            set(e, CURLOPT_PROTOCOLS_STR, "http,https");
            set(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            set(e, CURLOPT_FOLLOWLOCATION, 1L);
            set(e, CURLOPT_MAXREDIRS, settings_.maxRedirects);
            set(e, CURLOPT_CONNECTTIMEOUT_MS, millis(settings_.connectTimeoutSeconds));
            set(e, CURLOPT_TIMEOUT_MS, millis(settings_.timeoutSeconds));
            set(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings_.maxResponseBytes));
            set(e, CURLOPT_USERAGENT, settings_.userAgent.c_str());
            set(e, CURLOPT_HTTPHEADER, t->headers);
            set(e, CURLOPT_ERRORBUFFER, t->errors);
            set(e, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
            set(e, CURLOPT_WRITEDATA, t.get());
            set(e, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
            set(e, CURLOPT_HEADERDATA, t.get());
            if (settings_.loopbackOnly) set(e, CURLOPT_OPENSOCKETFUNCTION, &openLoopbackSocket);
            curl->multi_add_handle(multi, e);
            active.emplace(e, std::move(t));
        }
        jobs.clear();

        int running = 0;
        curl->multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* m = curl->multi_info_read(multi, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            CURL* e = m->easy_handle;
            const CURLcode code = m->data.result;
            curl->multi_remove_handle(multi, e);
            auto it = active.find(e);
            if (it == active.end()) continue;
            complete(*it->second, code);
            active.erase(it);
        }
        curl_waitfd woken{wake_, CURL_WAIT_POLLIN, 0};
        curl->multi_poll(multi, &woken, 1, 1000, nullptr);
    }
    for (auto& [e, t] : active) curl->multi_remove_handle(multi, e);
    active.clear();
    curl->multi_cleanup(multi);
}

void CurlHttpClient::complete(Transfer& t, int code) {
    HttpResponse r;
    t.curl.easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    const auto result = static_cast<CURLcode>(code);
    if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        r.error = "the response is larger than " + std::to_string(settings_.maxResponseBytes) + " bytes";
    } else if (result != CURLE_OK) {
        r.error = t.errors[0] != '\0' ? std::string(t.errors) : std::string(t.curl.easy_strerror(result));
    } else if (r.status >= 400) {
        r.error = t.statusLine.empty() ? "HTTP error " + std::to_string(r.status) : t.statusLine;
        if (!t.picture) r.body = std::move(t.body);
    } else if (t.picture) {
        r.error = decodePicture(t.body, r.picture, settings_.maxPicturePixels);
    } else {
        r.body = std::move(t.body);
    }
    t.done(std::move(r));
}

}  // namespace tw
