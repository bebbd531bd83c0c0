/*
 * Starts a local file server when a configured server address holds the placeholder, then rewrites
 * those addresses to point at it. The configuration is changed in place, so this has to run before
 * anything reads the addresses.
 */
#include "engine/platform/embedded_studio_server.hpp"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/loop/engine.hpp"
#include "engine/platform/static_file_server.hpp"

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

void embedStudioServer(Engine& engine, GameConfig& config, const std::filesystem::path& contentDir) {
    std::string* addresses[] = {&config.servers.adFlagsUrl, &config.servers.crossPromotionBaseUrl};
    bool wanted = false;
    for (const std::string* a : addresses) wanted = wanted || a->find(kStudioServerPlaceholder) != std::string::npos;
    if (!wanted) return;
    if (config.servers.studioRoot.empty()) {
        engine.log().error("studio server: the server addresses name " + std::string(kStudioServerPlaceholder) +
                           " but servers.studio_root is not set");
        return;
    }
    std::filesystem::path root = config.servers.studioRoot;
    if (root.is_relative()) root = contentDir / root;

    StaticFileServerSettings settings;
    settings.root = root;
    // The callback holds its own share of the log, so it stays usable for as long as the server
    // keeps the callback.
    settings.requestLog = [log = engine.sharedLog()](const std::string& line) { log->info("studio server: " + line); };
    std::shared_ptr<StaticFileServer> server;
    try {
        server = startStaticFileServer(std::move(settings));
    } catch (const std::exception& e) {
        engine.log().error(std::string("studio server: ") + e.what());
        return;
    }
    // Reached only once the server has started, because the address to insert comes from it.
    for (std::string* a : addresses) replacePlaceholder(*a, server->address());
    engine.log().info("studio server: serving " + server->root().string() + " at " + server->address() + "/");
    // Comes last, since it moves away the pointer used above.
    engine.provide<StaticFileServer>(std::move(server));
}

}  // namespace tw
