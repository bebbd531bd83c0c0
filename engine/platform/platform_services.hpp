#pragma once
// Sets up the platform services of a run from the deployment configuration: the preferences
// file in the data directory (flushed from the main loop), HTTP, reachability, ping, links and
// the device, each provided to the engine as a service under its interface type, with their
// state-dump sections. HTTP and ping hand their outcomes back through the engine's main-loop
// queue.
#include <filesystem>

#include "engine/platform/game_config.hpp"

namespace tw {

class Engine;

struct PlatformOptions {
    std::filesystem::path dataDir;  // holds prefs.sqlite and the service kits' files
    bool headless = true;           // links are recorded, not opened
};

/// Provides GameConfig, DataDirectory, HttpClient, Reachability, Pinger, LinkOpener and Device to `engine`
/// and makes a SqlitePreferences in `options.dataDir` the engine's store.
void providePlatformServices(Engine& engine, const GameConfig& config, const PlatformOptions& options);

}  // namespace tw
