#pragma once
// A StaticFileServer started on a thread of its own. Its port is taken at once (bound, not yet
// listening), so its address can be handed out straight away, while the HTTP server's library is
// loaded and the server started beside the caller's own start-up. Whoever connects must first
// wait for `waitUntilStarted`: until then the port refuses connections.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/platform/static_file_server.hpp"

namespace tw {

class BackgroundStaticFileServer : public StaticFileServer {
public:
    /// Takes `settings.port` on 127.0.0.1 (a free port when 0) and starts serving
    /// `settings.root` behind it on a thread. `started` (optional) is called once from that
    /// thread with this server and an empty text when it listens, or with why it could not start.
    /// Throws std::runtime_error naming the folder when it is not a folder, and naming the port
    /// when it cannot be taken.
    BackgroundStaticFileServer(StaticFileServerSettings settings, std::function<void(const StaticFileServer& server, const std::string& error)> started = {});
    /// Waits for the start to end, then stops the server.
    ~BackgroundStaticFileServer() override;
    BackgroundStaticFileServer(const BackgroundStaticFileServer&) = delete;
    BackgroundStaticFileServer& operator=(const BackgroundStaticFileServer&) = delete;

    int port() const override { return port_; }
    const std::filesystem::path& root() const override { return root_; }
    /// Waits (any thread) until the server listens or has failed to start; why it failed, or an
    /// empty text when it listens.
    std::string waitUntilStarted() const;

private:
    void start(StaticFileServerSettings settings, std::function<void(const StaticFileServer&, const std::string&)> started);

    std::filesystem::path root_;
    int port_ = 0;
    int reserved_ = -1;  // the socket holding the port until the server has bound it too
    mutable std::mutex mutex_;
    mutable std::condition_variable ended_;
    bool startEnded_ = false;              // guarded by mutex_
    std::string error_;                    // guarded by mutex_
    std::unique_ptr<StaticFileServer> server_;  // set by the starting thread before startEnded_
    std::thread starter_;
};

}  // namespace tw
