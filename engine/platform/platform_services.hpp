#pragma once
// Sets up the platform services of a run from the deployment configuration: the preferences
// file in the data directory (flushed from the main loop), HTTP, reachability, ping, links, the
// device, the calendar clock, the desktop's notifications and, when the configuration asks for
// it, the embedded studio server, each provided to the engine as a service under its interface
// type, with their state-dump sections. HTTP and ping hand their outcomes back through the
// engine's main-loop queue.
#include <filesystem>
#include <optional>

#include "engine/platform/wall_clock.hpp"

#include "engine/platform/game_config.hpp"

namespace tw {

class Engine;

struct PlatformOptions {
    std::filesystem::path dataDir;     // holds prefs.sqlite and the service kits' files
    /// Links are recorded, not opened; notifications are not shown on the desktop; the calendar
    /// clock runs with the virtual clock.
    bool headless = true;
    std::filesystem::path contentDir;  // where a relative servers.studio_root lies
    /// The calendar time a headless run starts at (tests); the system's time when not given.
    std::optional<WallClock::TimePoint> clockStart;
};

/// Provides GameConfig, DataDirectory, HttpClient, Reachability, Pinger, LinkOpener, Device,
/// WallClock and (in a window, with a session bus) DesktopNotifier to `engine` and makes a
/// SqlitePreferences in `options.dataDir` the engine's store. When the server addresses name
/// the embedded studio server, it starts that server first and the provided GameConfig holds
/// its real address (embedded_studio_server.hpp).
void providePlatformServices(Engine& engine, const GameConfig& config, const PlatformOptions& options);

}  // namespace tw
