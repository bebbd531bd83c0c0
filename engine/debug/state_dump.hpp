#pragma once
// The state dump: a JSON picture of a running game for tests and QA (see docs/state-dump.md).
// The engine fills the core sections; services add their own through `addSection`.
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace tw {

class Engine;

class StateDump {
public:
    using Section = std::function<nlohmann::json()>;

    /// Adds (or replaces) the top-level section `name`.
    void addSection(std::string name, Section s) { sections_[std::move(name)] = std::move(s); }

    /// The whole dump of `engine` now.
    nlohmann::json build(Engine& engine) const;
    /// Writes the dump to `path`, bytes that are not UTF-8 replaced by U+FFFD; returns false
    /// (and logs) when the file cannot be written.
    bool write(Engine& engine, const std::string& path) const;

private:
    std::map<std::string, Section> sections_;
};

/// The dump's state-dump service, made on first use.
StateDump& stateDump(Engine& engine);

}  // namespace tw
