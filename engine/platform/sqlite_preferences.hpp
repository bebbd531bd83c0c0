#pragma once
// The preferences store on disk: an SQLite file in the data directory (prefs.sqlite).
//
// Reads and writes work on an in-memory map, so a write costs no disk I/O in the frame that
// makes it (some keys are written on every physics step). Changed and deleted keys are marked
// dirty and written to the file together, in one transaction, by `flush`: at most every
// `flushInterval` seconds of real time from the main loop (`attachPreferencesFlushing`), on
// `save()`, when the app pauses, after a scene change, and when the store is destroyed.
//
// The file is opened in WAL mode (a rollback journal where WAL is not available), so a crash
// at any moment leaves either the old or the new contents of a flush, never a broken file. A
// file that cannot be read as a store (garbage, a directory in its place) is renamed aside with
// a ".corrupt-<time>" suffix, an error goes to the platform log and the store starts empty.
// The file is readable and writable by its owner only.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/preferences.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace tw {

class Engine;

struct SqlitePreferencesSettings {
    /// Shortest real time between two periodic flushes, in seconds.
    double flushInterval = 0.25;
    /// The real clock in seconds (steady); tests replace it.
    std::function<double()> clock = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
};

class SqlitePreferences : public MemoryPreferences {
public:
    /// Opens (or creates) the store at `file`. Never throws: an unreadable file is moved aside and
    /// the store starts empty; when no file can be made at all the store keeps values in memory
    /// only. Both cases are logged as errors to `log`.
    SqlitePreferences(std::filesystem::path file, std::shared_ptr<PlatformLog> log, SqlitePreferencesSettings settings = {});
    /// Flushes what is pending (durably) and closes the file.
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    void setInt(std::string_view key, int value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    /// Writes every pending change to the file now, durably.
    void save() override;

    /// Writes every pending change in one transaction; `durable` also waits for the disk.
    /// Returns false (and keeps the changes pending) when the file could not be written.
    bool flush(bool durable = false);
    /// Flushes when changes are pending and `flushInterval` has passed since the last flush.
    void flushIfDue();
    /// Number of keys changed or deleted since the last flush.
    std::size_t pendingCount() const { return dirty_.size() + (clearAll_ ? 1 : 0); }
    /// True when the values are kept on disk (false after the file could not be made at all).
    bool persistent() const { return db_ != nullptr; }
    const std::filesystem::path& file() const { return file_; }

private:
    bool open();
    bool openDatabase(std::string& why);
    void close();
    void moveAside(const std::string& why);
    bool load(std::string& why);
    void markDirty(std::string_view key);
    bool exec(const char* sql, std::string& why);
    void reportWriteFailure(const std::string& why);

    std::filesystem::path file_;
    std::shared_ptr<PlatformLog> log_;
    SqlitePreferencesSettings settings_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    bool wal_ = false;
    bool unsynced_ = false;  // committed in WAL mode, not yet synced to disk
    std::set<std::string, std::less<>> dirty_;
    bool clearAll_ = false;
    double lastFlush_ = 0;
    bool writeFailing_ = false;
};

/// Wires the engine's preferences store into the main loop: a render stage flushes it when due
/// (every flushInterval of real time) and it is saved when the app pauses and after every scene
/// change. The stages look the store up each time, so a store replaced later is flushed too;
/// stores other than SqlitePreferences are only saved on pause and scene change.
void attachPreferencesFlushing(Engine& engine);

}  // namespace tw
