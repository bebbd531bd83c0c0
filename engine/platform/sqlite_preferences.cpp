#include "engine/platform/sqlite_preferences.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>

#include "engine/loop/engine.hpp"

namespace tw {

namespace {

enum class Stored : int { Int = 0, Float = 1, String = 2 };

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kErase = "DELETE FROM prefs WHERE key = ?1";

std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

/// Creates the file when missing and makes it readable by its owner only, before SQLite opens
/// it (SQLite gives its journal files the same mode). A symbolic link is followed: the store
/// is the file it names.
bool prepareFile(const std::filesystem::path& file, std::string& why) {
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    const bool ok = ::fchmod(fd, 0600) == 0;
    if (!ok) why = std::strerror(errno);
    ::close(fd);
    return ok;
}

/// `path` as the path part of an SQLite URI ("file:...").
std::string uriPath(const std::filesystem::path& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char ch : path.string()) {
        if (std::isalnum(ch) || ch == '/' || ch == '.' || ch == '-' || ch == '_' || ch == '~') {
            out += static_cast<char>(ch);
        } else {
            out += '%';
            out += hex[ch >> 4];
            out += hex[ch & 15];
        }
    }
    return out;
}

}  // namespace

SqlitePreferences::SqlitePreferences(std::filesystem::path file, std::shared_ptr<PlatformLog> log,
                                     SqlitePreferencesSettings settings)
    : file_(std::move(file)), log_(log ? std::move(log) : std::make_shared<PlatformLog>()), settings_(std::move(settings)) {
    lastFlush_ = lastReopen_ = settings_.clock();
    attach(true);
}

SqlitePreferences::~SqlitePreferences() {
    flush(true);
    close();
}

SqlitePreferences::Verdict SqlitePreferences::verdictOf(int rc) {
    if (rc == SQLITE_OK) return Verdict::Opened;
    // Only SQLite's own verdict on the contents makes a file unreadable for good; a full disk,
    // a lock held elsewhere or a refused open pass, and the file must outlive them.
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? Verdict::NotAStore : Verdict::Unavailable;
}

bool SqlitePreferences::attach(bool starting) {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    const auto status = std::filesystem::status(file_, ec);  // through a symbolic link
    const bool existed = std::filesystem::exists(status);
    std::string why;
    auto cannotCreate = [&] {
        if (starting) log_->error("preferences: cannot create " + file_.string() + ": " + why + "; values live in memory until it can be made");
        return false;
    };
    Verdict verdict = Verdict::NotAStore;
    if (existed && !std::filesystem::is_regular_file(status)) why = "not a regular file";  // a directory, a device
    else verdict = openDatabase(why);
    if (verdict == Verdict::NotAStore) {
        if (!moveAside(why, starting)) return false;
        verdict = openDatabase(why);
        return verdict == Verdict::Opened ? (loaded_ = true) : cannotCreate();
    }
    if (verdict == Verdict::Opened) return loaded_ = true;
    if (!starting) return false;  // still unavailable: the first error said it all
    if (!existed) return cannotCreate();
    loaded_ = readStored();
    log_->error("preferences: cannot open " + file_.string() + ": " + why + "; the file is kept as it is, values live in memory (" +
                (loaded_ ? "starting from the stored ones" : "the stored ones could not be read") +
                ") and are saved as soon as it opens");
    return false;
}

bool SqlitePreferences::readStored() {
    // Read-only first; then as an immutable file, which takes no locks and needs no shared
    // memory (a lock held elsewhere, no room for the -shm file), at the price of a log not yet
    // copied into the file.
    for (const char* how : {"?mode=ro", "?immutable=1"}) {
        const std::string uri = "file:" + uriPath(file_) + how;
        std::string why;
        const bool ok = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK &&
                        load(why);
        close();
        if (ok) return true;
    }
    return false;
}

bool SqlitePreferences::reopen() {
    lastReopen_ = settings_.clock();
    const bool readAtStart = loaded_;
    auto memory = values_;
    movedAside_ = false;
    if (!attach(false)) {
        values_ = std::move(memory);
        return false;
    }
    // values_ holds the file's contents now; the run's changes go on top of them.
    if (clearAll_ || movedAside_) {
        // The run emptied the store, or the file turned out damaged and a new one was made:
        // what the run holds is all there is.
        values_ = std::move(memory);
        if (movedAside_)
            for (const auto& [key, value] : values_) markDirty(key);
    } else {
        for (auto it = dirty_.begin(); it != dirty_.end();) {
            // A stored value that this run never read (it could not) wins over what the run
            // wrote without knowing it: coins earned on top of a default are not the total.
            if (!readAtStart && values_.find(*it) != values_.end()) {
                it = dirty_.erase(it);
                continue;
            }
            if (auto m = memory.find(*it); m != memory.end()) values_[*it] = m->second;
            else values_.erase(*it);
            ++it;
        }
    }
    log_->info("preferences: " + file_.string() + " opened; saving again");
    return true;
}

SqlitePreferences::Verdict SqlitePreferences::openDatabase(std::string& why) {
    // A file that is not there yet, or empty, holds no values: making it needs no wait for the
    // disk (see `fresh` below).
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(file_, sizeError);
    const bool fresh = sizeError ? sizeError == std::errc::no_such_file_or_directory : size == 0;
    if (!prepareFile(file_, why)) return Verdict::Unavailable;
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        close();
        return verdictOf(rc);
    }
    sqlite3_busy_timeout(db_, 100);
    mainFileSynced_ = false;
    // Making a new store (its header, the switch to WAL, the table) would wait for the disk six
    // times. Nothing in it can be lost yet: a crash meanwhile leaves at worst a broken new file,
    // which the next start moves aside. The first durable save syncs the main file as well as
    // the log, so the store is on disk before any value counts on it.
    if (fresh && !exec("PRAGMA synchronous=OFF", why, &rc)) {
        close();
        return verdictOf(rc);
    }
    // journal_mode answers with the mode in force; WAL needs shared memory, which some file
    // systems lack, and then the default rollback journal stays.
    sqlite3_stmt* mode = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(mode)) == SQLITE_ROW) rc = SQLITE_OK;
    if (rc != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        sqlite3_finalize(mode);
        close();
        return verdictOf(rc);
    }
    const unsigned char* m = sqlite3_column_text(mode, 0);
    wal_ = m != nullptr && std::strcmp(reinterpret_cast<const char*>(m), "wal") == 0;
    sqlite3_finalize(mode);
    if (!exec(kSchema, why, &rc) || !exec(wal_ ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL", why, &rc)) {
        close();
        return verdictOf(rc);
    }
    if (!load(why, &rc)) {
        close();
        return rc == SQLITE_OK ? Verdict::NotAStore : verdictOf(rc);
    }
    if ((rc = sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(db_, kErase, -1, &erase_, nullptr)) != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        close();
        return verdictOf(rc);
    }
    return Verdict::Opened;
}

bool SqlitePreferences::load(std::string& why, int* code) {
    int ignored = SQLITE_OK;
    int& rc = code ? *code : ignored;
    // A damaged file can still open and answer some queries; the check reads every page.
    sqlite3_stmt* check = nullptr;
    if ((rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr)) != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        return false;
    }
    rc = sqlite3_step(check);
    const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
    if (verdict == nullptr || std::strcmp(reinterpret_cast<const char*>(verdict), "ok") != 0) {
        if (verdict != nullptr) rc = SQLITE_CORRUPT;  // the check's own verdict
        why = verdict ? std::string("damaged: ") + reinterpret_cast<const char*>(verdict) : sqlite3_errmsg(db_);
        sqlite3_finalize(check);
        return false;
    }
    sqlite3_finalize(check);

    sqlite3_stmt* rows = nullptr;
    if ((rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &rows, nullptr)) != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        return false;
    }
    values_.clear();
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(rows, 0)));
        switch (static_cast<Stored>(sqlite3_column_int(rows, 1))) {
            case Stored::Int: set(key, static_cast<int>(sqlite3_column_int64(rows, 2))); break;
            case Stored::Float:
                // SQLite keeps a NaN as NULL.
                set(key, sqlite3_column_type(rows, 2) == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                                     : static_cast<float>(sqlite3_column_double(rows, 2)));
                break;
            case Stored::String: {
                const char* s = reinterpret_cast<const char*>(sqlite3_column_text(rows, 2));
                set(key, std::string(s ? s : "", static_cast<std::size_t>(sqlite3_column_bytes(rows, 2))));
                break;
            }
            default: break;  // a type this version does not know: left alone
        }
    }
    sqlite3_finalize(rows);
    if (rc != SQLITE_DONE) {
        why = sqlite3_errmsg(db_);
        values_.clear();
        return false;
    }
    rc = SQLITE_OK;
    return true;
}

void SqlitePreferences::close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = erase_ = nullptr;
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqlitePreferences::moveAside(const std::string& why, bool starting) {
    const std::string aside = file_.string() + ".corrupt-" + timeStamp();
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        log_->error("preferences: cannot read " + file_.string() + " (" + why + ") nor move it aside: " + ec.message() +
                    "; values live in memory");
        return false;
    }
    // A journal left beside a broken file belongs to it; applied to a new file it would do harm.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        const std::filesystem::path journal = file_.string() + suffix;
        if (std::filesystem::exists(std::filesystem::symlink_status(journal, ignored)))
            std::filesystem::rename(journal, aside + suffix, ignored);
    }
    movedAside_ = true;
    log_->error("preferences: cannot read " + file_.string() + " (" + why + "); moved it to " + aside +
                (starting ? " and starting from defaults" : ""));
    return !std::filesystem::exists(std::filesystem::symlink_status(file_, ec));
}

bool SqlitePreferences::exec(const char* sql, std::string& why, int* code) {
    char* msg = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &msg);
    if (code) *code = rc;
    if (rc == SQLITE_OK) return true;
    why = msg ? msg : sqlite3_errmsg(db_);
    sqlite3_free(msg);
    return false;
}

void SqlitePreferences::markDirty(std::string_view key) {
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void SqlitePreferences::setInt(std::string_view key, int value) {
    set(key, value);
    markDirty(key);
}

void SqlitePreferences::setFloat(std::string_view key, float value) {
    set(key, value);
    markDirty(key);
}

void SqlitePreferences::setString(std::string_view key, std::string_view value) {
    set(key, std::string(value));
    markDirty(key);
}

void SqlitePreferences::deleteKey(std::string_view key) {
    MemoryPreferences::deleteKey(key);
    markDirty(key);
}

void SqlitePreferences::deleteAll() {
    MemoryPreferences::deleteAll();
    dirty_.clear();
    clearAll_ = true;
}

void SqlitePreferences::save() { flush(true); }

void SqlitePreferences::flushIfDue() {
    if (pendingCount() == 0) return;
    const double now = settings_.clock();
    if (now - lastFlush_ < settings_.flushInterval) return;
    if (db_ == nullptr && now - lastReopen_ < settings_.reopenInterval) return;
    flush(false);
}

void SqlitePreferences::reportWriteFailure(const std::string& why) {
    // Periodic flushes retry a few times a second; one error line per failing spell is enough.
    if (!writeFailing_) log_->error("preferences: cannot write " + file_.string() + ": " + why);
    writeFailing_ = true;
}

bool SqlitePreferences::flush(bool durable) {
    lastFlush_ = settings_.clock();
    if (db_ == nullptr && !reopen()) return false;  // the changes stay pending for the next try
    std::string why;
    // In WAL mode a periodic commit reaches the log file but not necessarily the disk. A durable
    // one syncs the log with its commit (synchronous=FULL for it), which holds the earlier
    // commits too; the run's first also syncs the main file, which a new store was made into
    // without waiting (openDatabase). Then everything the log and the file hold is on disk, and
    // the log is not restarted as after a checkpoint (which would cost one more wait).
    const bool syncTheLog = durable && wal_;
    if (pendingCount() > 0) {
        if (syncTheLog && !exec("PRAGMA synchronous=FULL", why)) {
            reportWriteFailure(why);
            return false;
        }
        const bool written = writePending(why);
        if (syncTheLog) {
            std::string ignored;
            exec("PRAGMA synchronous=NORMAL", ignored);
        }
        if (!written) {
            reportWriteFailure(why);
            return false;
        }
        dirty_.clear();
        clearAll_ = false;
        unsynced_ = wal_ && !syncTheLog;
    }
    if (syncTheLog && unsynced_) {  // committed before, nothing new: the log alone
        if (!syncFile(SQLITE_FCNTL_JOURNAL_POINTER, why)) {
            reportWriteFailure(why);
            return false;
        }
        unsynced_ = false;
    }
    if (syncTheLog && !mainFileSynced_) {
        if (!syncFile(SQLITE_FCNTL_FILE_POINTER, why)) {
            reportWriteFailure(why);
            return false;
        }
        mainFileSynced_ = true;
    }
    writeFailing_ = false;
    return true;
}

bool SqlitePreferences::syncFile(int which, std::string& why) {
    sqlite3_file* f = nullptr;
    if (sqlite3_file_control(db_, "main", which, &f) != SQLITE_OK || f == nullptr || f->pMethods == nullptr) return true;  // none open
    const int rc = f->pMethods->xSync(f, SQLITE_SYNC_NORMAL);
    if (rc == SQLITE_OK) return true;
    why = sqlite3_errstr(rc);
    return false;
}

bool SqlitePreferences::writePending(std::string& why) {
    if (!exec("BEGIN IMMEDIATE", why)) return false;
    bool ok = !clearAll_ || exec("DELETE FROM prefs", why);
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        const std::string& key = *it;
        auto v = values_.find(key);
        sqlite3_stmt* st = v == values_.end() ? erase_ : upsert_;
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (v != values_.end()) {
            const PrefValue& value = v->second;
            if (const int* i = std::get_if<int>(&value)) {
                sqlite3_bind_int(st, 2, static_cast<int>(Stored::Int));
                sqlite3_bind_int64(st, 3, *i);
            } else if (const float* f = std::get_if<float>(&value)) {
                sqlite3_bind_int(st, 2, static_cast<int>(Stored::Float));
                sqlite3_bind_double(st, 3, static_cast<double>(*f));
            } else {
                const std::string& s = std::get<std::string>(value);
                sqlite3_bind_int(st, 2, static_cast<int>(Stored::String));
                sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        ok = sqlite3_step(st) == SQLITE_DONE;
        if (!ok) why = sqlite3_errmsg(db_);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    if (ok) ok = exec("COMMIT", why);
    if (!ok) {
        std::string ignored;
        exec("ROLLBACK", ignored);
    }
    return ok;
}

void attachPreferencesFlushing(Engine& engine) {
    engine.addRenderStage([&engine] {
        if (auto* s = dynamic_cast<SqlitePreferences*>(&engine.prefs())) s->flushIfDue();
    });
    engine.onPauseChanged([&engine](bool paused) {
        if (paused) engine.prefs().save();
    });
    engine.onSceneChanged([&engine](Scene&) {
        if (auto* s = dynamic_cast<SqlitePreferences*>(&engine.prefs())) s->flush(false);
        else engine.prefs().save();
    });
}

}  // namespace tw
