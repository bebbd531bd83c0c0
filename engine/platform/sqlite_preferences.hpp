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
// at any moment leaves either the old or the new contents of a flush, never a broken file.
// Periodic flushes do not wait for the disk (a power cut may take the last of them back); a
// durable flush (`save`, the final one) does: it syncs the log with its commit, and the first of
// a run the main file too. A new file is made without waiting for the disk, as it holds nothing
// yet. A
// file that SQLite finds damaged or not a database at all (garbage, a directory in its place) is
// renamed aside with a ".corrupt-<time>" suffix, an error goes to the platform log and the store
// starts empty. A file that cannot be opened for a reason that passes (a full disk, a lock held
// by another process, a refused open) is left as it is: the store logs one error, plays on in
// memory (from the stored values when they can still be read) and opens it again before a
// later flush, so the run's changes are saved once the cause is gone. A symbolic link in the
// file's place is followed. The file is readable and writable by its owner only.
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
    /// While the file cannot be opened: shortest real time between two periodic tries to open
    /// it, in seconds (saves and the final flush always try).
    double reopenInterval = 2.0;
    /// The real clock in seconds (steady); tests replace it.
    std::function<double()> clock = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
};

class SqlitePreferences : public MemoryPreferences {
public:
    /// Opens (or creates) the store at `file`. Never throws: a damaged file is moved aside and the
    /// store starts empty; a file that cannot be opened now is kept and the store runs in memory
    /// until a flush manages to open it. Both cases are logged as errors to `log`.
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

    /// Writes every pending change in one transaction; `durable` also waits for the disk. Tries to
    /// open the file first when it is not open. Returns false (and keeps the changes pending)
    /// when the file could not be opened or written.
    bool flush(bool durable = false);
    /// Flushes when changes are pending and `flushInterval` has passed since the last flush (and,
    /// while the file is not open, `reopenInterval` since the last try to open it).
    void flushIfDue();
    /// Number of keys changed or deleted since the last flush.
    std::size_t pendingCount() const { return dirty_.size() + (clearAll_ ? 1 : 0); }
    /// True when the file is open (false while it cannot be opened or made).
    bool persistent() const { return db_ != nullptr; }
    const std::filesystem::path& file() const { return file_; }

private:
    /// How a try to open the file ended: open, not a store (to be moved aside), or not now.
    enum class Verdict { Opened, NotAStore, Unavailable };
    static Verdict verdictOf(int sqliteCode);
    /// Opens the file, moving a damaged one aside; `starting` logs why it cannot be opened.
    bool attach(bool starting);
    Verdict openDatabase(std::string& why);
    /// Loads the stored values without writing anything (read-only, else as an immutable file).
    bool readStored();
    /// Opens the file again after it could not be, and puts the run's changes on its contents.
    bool reopen();
    void close();
    /// Renames the file (and its journals) aside; false when something is still in its place.
    bool moveAside(const std::string& why, bool starting);
    bool load(std::string& why, int* code = nullptr);
    /// Writes the pending changes in one transaction; false (rolled back) when that fails.
    bool writePending(std::string& why);
    /// Waits for the disk to hold the main file (SQLITE_FCNTL_FILE_POINTER) or its log
    /// (SQLITE_FCNTL_JOURNAL_POINTER); true when it does or the file is not open.
    bool syncFile(int which, std::string& why);
    void markDirty(std::string_view key);
    bool exec(const char* sql, std::string& why, int* code = nullptr);
    void reportWriteFailure(const std::string& why);

    std::filesystem::path file_;
    std::shared_ptr<PlatformLog> log_;
    SqlitePreferencesSettings settings_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    bool wal_ = false;
    bool unsynced_ = false;  // committed in WAL mode, not yet synced to disk
    bool mainFileSynced_ = false;  // this connection has synced the main file
    std::set<std::string, std::less<>> dirty_;
    bool clearAll_ = false;
    double lastFlush_ = 0;
    double lastReopen_ = 0;
    bool loaded_ = false;      // values_ started from the file's contents
    bool movedAside_ = false;  // the last try to open moved a damaged file aside
    bool writeFailing_ = false;
};

/// Wires the engine's preferences store into the main loop: a render stage flushes it when due
/// (every flushInterval of real time) and it is saved when the app pauses and after every scene
/// change. The stages look the store up each time, so a store replaced later is flushed too;
/// stores other than SqlitePreferences are only saved on pause and scene change.
void attachPreferencesFlushing(Engine& engine);

}  // namespace tw
