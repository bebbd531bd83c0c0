#pragma once
// What every service kit reads from its engine when it is made: its `[sandbox.<kit>]` settings
// and the data directory.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/loop/engine.hpp"
#include "engine/platform/data_directory.hpp"
#include "engine/platform/game_config.hpp"

/// The settings of `kit` read by `S::read` from the engine's configuration (the defaults when
/// there is none); keys the kit does not know are logged as warnings. Throws tw::ConfigError
/// for a value of the wrong kind.
template <class S>
S readKitSandbox(tw::Engine& engine, std::string_view kit) {
    tw::SandboxSettings table;
    if (const auto* config = engine.service<tw::GameConfig>()) table = config->sandboxFor(kit);
    S settings = S::read(table);
    for (const std::string& w : table.unread()) engine.log().warning(w);
    return settings;
}

/// The engine's data directory, or none.
inline std::optional<std::filesystem::path> kitDataDirectory(const tw::Engine& engine) {
    if (const auto* data = engine.service<tw::DataDirectory>(); data != nullptr && !data->path.empty()) return data->path;
    return std::nullopt;
}
