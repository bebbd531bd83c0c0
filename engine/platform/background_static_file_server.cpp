#include "engine/platform/background_static_file_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "engine/platform/library_loading.hpp"

namespace tw {

namespace {

/// A socket bound to 127.0.0.1:`port` (a free port when 0), not listening, that lets the server
/// bind the same port beside it (both allow address reuse; the server's socket listens, this one
/// never does); -1 when the port cannot be had.
int reservePort(int port, int& taken) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    taken = ntohs(address.sin_port);
    return fd;
}

}  // namespace

BackgroundStaticFileServer::BackgroundStaticFileServer(StaticFileServerSettings settings, std::function<void(const StaticFileServer&, const std::string&)> started) {
    std::error_code ec;
    root_ = std::filesystem::canonical(settings.root, ec);
    if (ec || !std::filesystem::is_directory(root_, ec)) throw std::runtime_error("cannot serve " + settings.root.string() + ": no such folder");
    reserved_ = reservePort(settings.port, port_);
    if (reserved_ < 0) throw std::runtime_error("cannot listen on 127.0.0.1 port " + std::to_string(settings.port));
    settings.port = port_;
    starter_ = std::thread([this, settings = std::move(settings), started = std::move(started)]() mutable {
        start(std::move(settings), std::move(started));
    });
}

BackgroundStaticFileServer::~BackgroundStaticFileServer() {
    starter_.join();
    server_.reset();
}

void BackgroundStaticFileServer::start(StaticFileServerSettings settings, std::function<void(const StaticFileServer&, const std::string&)> started) {
    std::unique_ptr<StaticFileServer> server;
    std::string error;
    waitForBackgroundLoading();  // the server's module is opened here
    try {
        server = startStaticFileServer(std::move(settings));
    } catch (const std::exception& e) {
        error = e.what();
    }
    ::close(reserved_);  // the server listens on the port now, or nothing will
    {
        std::lock_guard lock(mutex_);
        server_ = std::move(server);
        error_ = error;
        startEnded_ = true;
    }
    ended_.notify_all();
    if (started) started(*this, error);
}

std::string BackgroundStaticFileServer::waitUntilStarted() const {
    std::unique_lock lock(mutex_);
    ended_.wait(lock, [this] { return startEnded_; });
    return error_;
}

}  // namespace tw
