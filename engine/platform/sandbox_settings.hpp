#pragma once
// One `[sandbox.<kit>]` table of the deployment configuration: the behaviour of one of our
// stand-ins for an outside SDK that tests and designers vary (latencies, forced failures, the
// answers of prompts nobody is there to answer). The configuration keeps the table as written;
// the kit reads it with the typed getters below, which give the kit's default for a missing key
// and throw ConfigError, naming the file, the position and the key, for a value of the wrong
// kind. Keys no getter asked for are likely typos; `unread` lists them.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tw {

class SandboxSettings {
public:
    using Scalar = std::variant<bool, std::int64_t, double, std::string>;
    struct Entry {
        Scalar value;
        int line = 0, column = 0;  // where the value stands in the file; 0 when unknown
    };

    SandboxSettings() = default;
    /// A table named `kit`, read from `source` (the file name, for messages).
    SandboxSettings(std::string source, std::string kit) : source_(std::move(source)), kit_(std::move(kit)) {}

    /// Sets `key` (configuration reading, tests).
    void set(std::string key, Scalar value, int line = 0, int column = 0) { entries_[std::move(key)] = {std::move(value), line, column}; }

    /// The boolean at `key`, or `fallback` when there is none.
    bool flag(std::string_view key, bool fallback) const;
    /// The number at `key` (integer or not), from `lo` to `hi`, or `fallback`.
    double number(std::string_view key, double fallback, double lo, double hi) const;
    /// The text at `key`, or `fallback`.
    std::string text(std::string_view key, std::string fallback) const;
    /// The text at `key`, which must be one of `choices`, or `fallback`.
    std::string choice(std::string_view key, std::string fallback, const std::vector<std::string_view>& choices) const;

    /// Whether the file sets `key`.
    bool has(std::string_view key) const { return entries_.find(key) != entries_.end(); }
    /// The keys that no getter has asked for, as "file: unknown key "sandbox.kit.key"".
    std::vector<std::string> unread() const;
    const std::string& kit() const { return kit_; }

private:
    const Entry* find(std::string_view key) const;
    [[noreturn]] void fail(std::string_view key, const Entry& e, const std::string& expected) const;

    std::string source_, kit_;
    std::map<std::string, Entry, std::less<>> entries_;
    mutable std::set<std::string, std::less<>> read_;
};

}  // namespace tw
