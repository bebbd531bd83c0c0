#pragma once
// How every service kit is made on first use: from its `[sandbox.<kit>]` settings and the data
// directory of its engine, provided to the engine under its own type, with a dump section.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/debug/state_dump.hpp"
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

/// The kit K of `engine`: the one provided, or a new one from `make()` (which may throw), then
/// provided, with the dump section `section` showing `K::dump()`.
template <class K, class Make>
K& kitOf(tw::Engine& engine, const char* section, Make&& make) {
    if (K* kit = engine.service<K>()) return *kit;
    std::shared_ptr<K> made = make();
    engine.provide<K>(made);
    K* raw = made.get();
    tw::stateDump(engine).addSection(section, [raw] { return raw->dump(); });
    return *raw;
}
