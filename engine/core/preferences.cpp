/*
 * Reads, removes and writes typed values in one ordered map. The class's typed setters all pass
 * through `set`, and a getter answers only when the stored value has exactly its own type. Lookups
 * need no temporary std::string, because the map's comparator is transparent.
 */
#include "engine/core/preferences.hpp"

namespace tw {

int MemoryPreferences::getInt(std::string_view key, int fallback) const {
    TW_MAIN_THREAD_ONLY(owner_, "the preferences store");
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // Numbers are not converted: after setFloat(key, 3), getInt(key, 7) returns 7.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float MemoryPreferences::getFloat(std::string_view key, float fallback) const {
    TW_MAIN_THREAD_ONLY(owner_, "the preferences store");
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string MemoryPreferences::getString(std::string_view key, std::string_view fallback) const {
    TW_MAIN_THREAD_ONLY(owner_, "the preferences store");
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

void MemoryPreferences::deleteKey(std::string_view key) {
    TW_MAIN_THREAD_ONLY(owner_, "the preferences store");
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void MemoryPreferences::set(std::string_view key, PrefValue v) {
    TW_MAIN_THREAD_ONLY(owner_, "the preferences store");
    auto it = values_.find(key);
    // A std::string key is built only for a new entry; an existing entry takes the new value even
    // when its type differs.
    if (it == values_.end()) values_.emplace(std::string(key), std::move(v));
    else it->second = std::move(v);
}

}  // namespace tw
