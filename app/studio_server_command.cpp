/*
 * Runs a static file server until a stop signal arrives: the calling thread starts it and then
 * sleeps in sigwait, while requests are logged to the same stream under a mutex.
 */
#include "app/studio_server_command.hpp"

#include <signal.h>

#include <mutex>
#include <ostream>
#include <stdexcept>

#include "engine/platform/static_file_server.hpp"

namespace tw {

int runStudioServer(const std::filesystem::path& root, int port, std::ostream& out, std::ostream& err) {
    // The stop signals are taken by sigwait below; blocked before the server's threads start,
    // so that none of them is interrupted instead.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);

    // Shared with the log callback, which keeps the mutex alive as long as it exists itself.
    auto outMutex = std::make_shared<std::mutex>();
    StaticFileServerSettings settings;
    settings.root = root;
    settings.port = port;
    settings.requestLog = [&out, outMutex](const std::string& line) {
        std::lock_guard lock(*outMutex);
        out << line << std::endl;
    };
    std::unique_ptr<StaticFileServer> server;
    try {
        server = startStaticFileServer(std::move(settings));
    } catch (const std::exception& e) {
        err << "tidewater studio-server: " << e.what() << "\n";
        return 2;
    }
    {
        std::lock_guard lock(*outMutex);
        out << "tidewater studio-server: serving " << server->root().string() << " at " << server->address()
            << "/ (Ctrl+C stops)" << std::endl;
    }
    int signal = 0;
    sigwait(&stops, &signal);
    // Destroyed before the mutex is taken, so that a log call still under way can finish instead
    // of waiting for a lock held here.
    server.reset();
    std::lock_guard lock(*outMutex);
    out << "tidewater studio-server: stopped" << std::endl;
    return 0;
}

}  // namespace tw
