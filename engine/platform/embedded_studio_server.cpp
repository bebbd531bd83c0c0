#include "engine/platform/embedded_studio_server.hpp"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/loop/engine.hpp"
#include "engine/platform/background_static_file_server.hpp"

namespace tw {

namespace {

bool replacePlaceholder(std::string& address, const std::string& with) {
    bool replaced = false;
    for (std::size_t at = address.find(kStudioServerPlaceholder); at != std::string::npos;
         at = address.find(kStudioServerPlaceholder, at + with.size())) {
        address.replace(at, kStudioServerPlaceholder.size(), with);
        replaced = true;
    }
    return replaced;
}

}  // namespace

std::shared_ptr<BackgroundStaticFileServer> embedStudioServer(Engine& engine, GameConfig& config, const std::filesystem::path& contentDir) {
    std::string* addresses[] = {&config.servers.adFlagsUrl, &config.servers.crossPromotionBaseUrl};
    bool wanted = false;
    for (const std::string* a : addresses) wanted = wanted || a->find(kStudioServerPlaceholder) != std::string::npos;
    if (!wanted) return nullptr;
    if (config.servers.studioRoot.empty()) {
        engine.log().error("studio server: the server addresses name " + std::string(kStudioServerPlaceholder) +
                           " but servers.studio_root is not set");
        return nullptr;
    }
    std::filesystem::path root = config.servers.studioRoot;
    if (root.is_relative()) root = contentDir / root;

    StaticFileServerSettings settings;
    settings.root = root;
    settings.requestLog = [log = engine.sharedLog()](const std::string& line) { log->info("studio server: " + line); };
    std::shared_ptr<BackgroundStaticFileServer> server;
    try {
        server = std::make_shared<BackgroundStaticFileServer>(
            std::move(settings), [log = engine.sharedLog()](const StaticFileServer& started, const std::string& error) {
                if (error.empty()) log->info("studio server: serving " + started.root().string() + " at " + started.address() + "/");
                else log->error("studio server: " + error);
            });
    } catch (const std::exception& e) {
        engine.log().error(std::string("studio server: ") + e.what());
        return nullptr;
    }
    for (std::string* a : addresses) replacePlaceholder(*a, server->address());
    engine.provide<StaticFileServer>(server);
    return server;
}

}  // namespace tw
