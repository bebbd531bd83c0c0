#pragma once
// The platform's key-value preferences store: int, float and string values under case-sensitive
// text keys. A read of a missing key (or of a key holding another type) yields the caller's
// default. Every write is visible to the next read at once; persistence is the implementation's
// business (see SqlitePreferences), and `save` asks it to write what is pending now.
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/thread_check.hpp"

namespace tw {

using PrefValue = std::variant<int, float, std::string>;

class Preferences {
public:
    virtual ~Preferences() = default;

    virtual int getInt(std::string_view key, int fallback = 0) const = 0;
    virtual float getFloat(std::string_view key, float fallback = 0.0f) const = 0;
    virtual std::string getString(std::string_view key, std::string_view fallback = "") const = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    virtual void deleteKey(std::string_view key) = 0;
    virtual void deleteAll() = 0;
    /// Writes pending changes to durable storage now (no-op for memory stores).
    virtual void save() = 0;
    /// Every key and value, for the state dump.
    virtual std::map<std::string, PrefValue, std::less<>> snapshot() const = 0;
};

/// A store that lives in memory only: tests and runs that must leave nothing behind. It belongs
/// to the thread that made it (the main thread): debug and sanitizer builds stop the program
/// when another thread reads or writes it.
class MemoryPreferences : public Preferences {
public:
    int getInt(std::string_view key, int fallback = 0) const override;
    float getFloat(std::string_view key, float fallback = 0.0f) const override;
    std::string getString(std::string_view key, std::string_view fallback = "") const override;
    void setInt(std::string_view key, int value) override { set(key, value); }
    void setFloat(std::string_view key, float value) override { set(key, value); }
    void setString(std::string_view key, std::string_view value) override { set(key, std::string(value)); }
    bool hasKey(std::string_view key) const override {
        TW_MAIN_THREAD_ONLY(owner_, "the preferences store");
        return values_.find(key) != values_.end();
    }
    void deleteKey(std::string_view key) override;
    void deleteAll() override {
        TW_MAIN_THREAD_ONLY(owner_, "the preferences store");
        values_.clear();
    }
    void save() override {}
    std::map<std::string, PrefValue, std::less<>> snapshot() const override {
        TW_MAIN_THREAD_ONLY(owner_, "the preferences store");
        return values_;
    }

protected:
    void set(std::string_view key, PrefValue v);
    std::map<std::string, PrefValue, std::less<>> values_;
    OwnerThread owner_;
};

}  // namespace tw
