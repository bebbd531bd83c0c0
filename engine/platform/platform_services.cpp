#include "engine/platform/platform_services.hpp"

#include "engine/loop/engine.hpp"
#include "engine/platform/background_static_file_server.hpp"
#include "engine/platform/curl_http_client.hpp"
#include "engine/platform/data_directory.hpp"
#include "engine/platform/desktop_notifier.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/embedded_studio_server.hpp"
#include "engine/platform/link_opener.hpp"
#include "engine/platform/socket_pinger.hpp"
#include "engine/platform/sqlite_preferences.hpp"
#include "engine/platform/sysfs_reachability.hpp"

namespace tw {

void providePlatformServices(Engine& engine, const GameConfig& deployment, const PlatformOptions& options) {
    engine.setPreferences(std::make_unique<SqlitePreferences>(options.dataDir / "prefs.sqlite", engine.sharedLog()));
    attachPreferencesFlushing(engine);

    GameConfig config = deployment;
    // The studio server and libcurl are loaded on threads of their own while the run starts.
    std::shared_ptr<BackgroundStaticFileServer> studio = embedStudioServer(engine, config, options.contentDir);
    engine.provide<GameConfig>(std::make_shared<GameConfig>(config));
    engine.provide<DataDirectory>(std::make_shared<DataDirectory>(DataDirectory{options.dataDir}));

    HttpSettings http;
    http.connectTimeoutSeconds = config.network.httpConnectTimeoutSeconds;
    http.timeoutSeconds = config.network.httpTimeoutSeconds;
    http.maxResponseBytes = static_cast<std::size_t>(config.network.httpMaxResponseBytes);
    http.loopbackOnly = config.network.loopbackOnly;
    if (studio) http.beforeFirstTransfer = [studio = std::weak_ptr<BackgroundStaticFileServer>(studio)] {
        if (std::shared_ptr<BackgroundStaticFileServer> server = studio.lock()) server->waitUntilStarted();
    };
    engine.provide<HttpClient>(std::make_shared<CurlHttpClient>(engine.mainLoopPoster(), http));

    engine.provide<Reachability>(std::make_shared<SysfsReachability>());

    PingSettings ping;
    ping.timeoutSeconds = config.network.pingTimeoutSeconds;
    ping.tcpPort = config.network.pingTcpPort;
    ping.loopbackOnly = config.network.loopbackOnly;
    engine.provide<Pinger>(std::make_shared<SocketPinger>(engine.mainLoopPoster(), ping));

    StoreLinkSettings store{config.app.packageId, config.store.appLink, config.store.webLink, config.store.developerPage,
                            config.store.preferStoreApp};
    std::shared_ptr<LinkOpener> links;
    if (options.headless) links = std::make_shared<RecordingLinkOpener>(engine.sharedLog(), store);
    else links = std::make_shared<ProgramLinkOpener>(engine.sharedLog(), store, config.store.opener);
    engine.provide<LinkOpener>(links);
    addLinksSection(engine, links);

    auto device = std::make_shared<Device>(config.device);
    engine.provide<Device>(device);
    addDeviceSection(engine, device);

    if (options.headless) engine.provide<WallClock>(std::make_shared<RunWallClock>(engine, options.clockStart.value_or(std::chrono::system_clock::now())));
    else engine.provide<WallClock>(std::make_shared<SystemWallClock>());
    // Notifications reach the desktop only from a window: headless runs (tests, QA) record them.
    std::string why = "headless";
    std::shared_ptr<DesktopNotifier> notifier = options.headless ? nullptr : openDesktopNotifier("Tidewater", engine.sharedLog(), &why);
    if (notifier) engine.provide<DesktopNotifier>(notifier);
    else engine.log().info("notifications: recorded, not shown (" + why + ")");
}

}  // namespace tw
