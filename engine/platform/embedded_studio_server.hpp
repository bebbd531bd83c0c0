#pragma once
// The studio's web server embedded in a run. The configured server addresses may begin with
// "{studio}": the run then serves `servers.studio_root` (a folder; relative to the content
// folder) on a free loopback port and puts that server's address in place of the placeholder,
// so a fresh checkout plays its whole remote flow with no outside network. A deployment names
// its real addresses instead, and then nothing is embedded.
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/platform/game_config.hpp"

namespace tw {

class BackgroundStaticFileServer;
class Engine;

/// The placeholder for the embedded server's address in configured server addresses.
inline constexpr std::string_view kStudioServerPlaceholder = "{studio}";

/// When an address of `config.servers` holds the placeholder, starts a StaticFileServer on
/// `config.servers.studioRoot` (relative paths inside `contentDir`) in the background, provides
/// it to `engine` (it stops with the engine), logs each request to the engine's log, writes its
/// address into those addresses and returns it: its clients wait for `waitUntilStarted` before
/// they connect. Without the placeholder nothing happens (null). When the folder is missing or no
/// port can be had, the error is logged and the addresses keep the placeholder (their requests
/// fail); when the server itself cannot start (its module missing), the error is logged once the
/// start has ended and requests to the address are refused.
std::shared_ptr<BackgroundStaticFileServer> embedStudioServer(Engine& engine, GameConfig& config, const std::filesystem::path& contentDir);

}  // namespace tw
