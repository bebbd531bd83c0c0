// StaticFileServer on cpp-httplib: one listening thread and a small pool of request threads.
// Built as a module of its own (static_file_server_module.hpp), which pulls in cpp-httplib and
// what it links (OpenSSL, zlib, brotli) only when a server is started.
#include <httplib.h>
#include <sys/socket.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engine/platform/static_file_server.hpp"
#include "engine/platform/static_file_server_module.hpp"

namespace tw {

namespace {

constexpr int kRequestThreads = 2;

class HttplibStaticFileServer : public StaticFileServer {
public:
    explicit HttplibStaticFileServer(StaticFileServerSettings settings) : log_(std::move(settings.requestLog)) {
        std::error_code ec;
        root_ = std::filesystem::canonical(settings.root, ec);
        if (ec || !std::filesystem::is_directory(root_, ec))
            throw std::runtime_error("cannot serve " + settings.root.string() + ": no such folder");

        server_.new_task_queue = [] { return new httplib::ThreadPool(kRequestThreads); };
        // The library's default also sets SO_REUSEPORT, which lets a second server bind the same
        // port and take a share of its requests; a port in use must be refused instead.
        server_.set_socket_options([](socket_t sock) {
            int yes = 1;
            ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        // One request per connection: the library waits out an idle kept-alive connection
        // (5 s) before it can stop, which would hold up the end of every run.
        server_.set_keep_alive_max_count(1);
        server_.set_read_timeout(5, 0);
        server_.set_write_timeout(5, 0);
        server_.set_payload_max_length(64 * 1024);
        // Every request is answered here, before the library's routing: nothing else is served.
        server_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
            answer(req, res);
            return httplib::Server::HandlerResponse::Handled;
        });
        server_.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
            if (log_) log_(req.method + " " + req.target + " " + std::to_string(res.status) + " (" + std::to_string(bytes(res)) + " bytes)");
        });

        if (settings.port == 0) {
            port_ = server_.bind_to_any_port("127.0.0.1");
        } else if (server_.bind_to_port("127.0.0.1", settings.port)) {
            port_ = settings.port;
        }
        if (port_ <= 0) throw std::runtime_error("cannot listen on 127.0.0.1 port " + std::to_string(settings.port));
        thread_ = std::thread([this] {
            server_.listen_after_bind();
            loopEnded_ = true;
        });
        // stop() does nothing until the loop runs; wait for it so that destruction never hangs.
        while (!server_.is_running() && !loopEnded_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~HttplibStaticFileServer() override {
        server_.stop();
        thread_.join();
    }

    int port() const override { return port_; }
    const std::filesystem::path& root() const override { return root_; }

private:
    void answer(const httplib::Request& req, httplib::Response& res) const {
        const bool get = req.method == "GET";
        const std::optional<std::filesystem::path> file =
            (get || req.method == "HEAD") ? resolveServedFile(root_, req.target) : std::nullopt;
        std::string body;
        if (file && read(*file, body)) {
            res.status = 200;
            res.set_content(std::move(body), contentTypeOf(*file).c_str());  // HEAD: the library sends no body
            return;
        }
        res.status = 404;
        res.set_content("not found\n", "text/plain");
    }

    static bool read(const std::filesystem::path& file, std::string& out) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return false;
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad()) return false;
        out = std::move(text).str();
        return true;
    }

    static std::size_t bytes(const httplib::Response& res) { return res.body.size(); }

    std::filesystem::path root_;
    std::function<void(const std::string&)> log_;
    httplib::Server server_;
    int port_ = 0;
    std::atomic<bool> loopEnded_{false};
    std::thread thread_;
};

}  // namespace

}  // namespace tw

extern "C" tw::StaticFileServer* tidewater_start_static_file_server(tw::StaticFileServerSettings* settings) {
    return new tw::HttplibStaticFileServer(std::move(*settings));
}
