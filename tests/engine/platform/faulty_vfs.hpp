#pragma once
// An SQLite VFS over the default one that fails chosen calls with chosen result codes, the way
// a full disk, a lock held by another process or a refused open shows itself to SQLite. While a
// FaultyVfs exists it is SQLite's default VFS, so code under test needs no hook of its own.
#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

namespace tw::testing {

class FaultyVfs {
public:
    /// The calls that can be made to fail.
    enum class Call { Open, Read, Write, Sync, Truncate, Lock, ShmMap };

    /// Registers the VFS as the default; the previous default returns when it goes.
    FaultyVfs();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    /// Makes `call` answer `code` from now on, for files whose name ends with `suffix` (any file
    /// when empty; "-wal", "-journal" or the database's own name). ShmMap ignores the suffix.
    void fail(Call call, int code, std::string suffix = "");
    /// Clears every fault: the disk has room again, the lock is gone.
    void heal() { faults_.clear(); }
    /// How many calls a fault answered so far.
    int failures() const { return failures_; }
    /// How many times SQLite asked to sync a file whose name ends with `suffix` (waits for the
    /// disk), counted since the VFS was made or the last resetSyncs.
    int syncs(const std::string& suffix) const;
    void resetSyncs() { synced_.clear(); }
    /// The default VFS this one stands in front of.
    sqlite3_vfs* real() const { return real_; }

private:
    struct Fault {
        Call call;
        int code;
        std::string suffix;
    };
    friend struct FaultyFile;
    /// The code a fault gives `call` on the file `name`, or SQLITE_OK.
    int faultFor(Call call, const char* name);

    sqlite3_vfs vfs_{};
    sqlite3_vfs* real_ = nullptr;
    std::vector<Fault> faults_;
    int failures_ = 0;
    std::vector<std::string> synced_;  // the file of each sync asked for
};

}  // namespace tw::testing
