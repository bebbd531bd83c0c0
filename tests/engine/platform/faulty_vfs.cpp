/*
 * Puts a layer between SQLite and its default VFS that can answer chosen calls with an error code
 * instead of doing them. Opening a file builds a FaultyFile whose method table first asks the
 * owning FaultyVfs for a fault and, if there is none, forwards to the real file stored behind it.
 * Calls that concern no open file, such as deleting or sleeping, are forwarded without asking.
 * Faults, the failure count and the list of syncs live in the FaultyVfs, so every connection
 * opened through it shares them, and it has to outlive those connections.
 */
#include "tests/engine/platform/faulty_vfs.hpp"

#include <cstring>
#include <stdexcept>

namespace tw::testing {

/// An open file: ours in front, the default VFS's right behind it in the same allocation.
struct FaultyFile {
    // Must stay the first member: SQLite handles the file as a sqlite3_file*, and of() casts that
    // pointer straight back to the FaultyFile.
    sqlite3_file base;
    FaultyVfs* owner;
    const char* name;  // valid until the file is closed (SQLite keeps it)
    sqlite3_file* real;

    static FaultyFile& of(sqlite3_file* f) { return *reinterpret_cast<FaultyFile*>(f); }
    // SQLITE_OK is 0, so in the callers `if (int rc = ...)` is taken only for a fault, and the
    // real file is then left untouched.
    int fault(FaultyVfs::Call call) { return owner->faultFor(call, name); }

    static int close(sqlite3_file* f) { return of(f).real->pMethods->xClose(of(f).real); }
    static int read(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
        if (int rc = of(f).fault(FaultyVfs::Call::Read)) return rc;
        return of(f).real->pMethods->xRead(of(f).real, buf, n, at);
    }
    static int write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
        if (int rc = of(f).fault(FaultyVfs::Call::Write)) return rc;
        return of(f).real->pMethods->xWrite(of(f).real, buf, n, at);
    }
    static int truncate(sqlite3_file* f, sqlite3_int64 size) {
        if (int rc = of(f).fault(FaultyVfs::Call::Truncate)) return rc;
        return of(f).real->pMethods->xTruncate(of(f).real, size);
    }
    static int sync(sqlite3_file* f, int flags) {
        if (int rc = of(f).fault(FaultyVfs::Call::Sync)) return rc;
        // Noted after the fault check, so a sync that was made to fail is not counted. SQLite
        // gives temporary files a null name, stored here as an empty one.
        of(f).owner->synced_.emplace_back(of(f).name ? of(f).name : "");
        return of(f).real->pMethods->xSync(of(f).real, flags);
    }
    static int fileSize(sqlite3_file* f, sqlite3_int64* size) { return of(f).real->pMethods->xFileSize(of(f).real, size); }
    static int lock(sqlite3_file* f, int level) {
        if (int rc = of(f).fault(FaultyVfs::Call::Lock)) return rc;
        return of(f).real->pMethods->xLock(of(f).real, level);
    }
    static int unlock(sqlite3_file* f, int level) { return of(f).real->pMethods->xUnlock(of(f).real, level); }
    static int checkReservedLock(sqlite3_file* f, int* out) {
        return of(f).real->pMethods->xCheckReservedLock(of(f).real, out);
    }
    static int fileControl(sqlite3_file* f, int op, void* arg) { return of(f).real->pMethods->xFileControl(of(f).real, op, arg); }
    static int sectorSize(sqlite3_file* f) { return of(f).real->pMethods->xSectorSize(of(f).real); }
    static int deviceCharacteristics(sqlite3_file* f) { return of(f).real->pMethods->xDeviceCharacteristics(of(f).real); }
    // Passes no name, because faultFor does not look at the suffix for this call.
    static int shmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        if (int rc = of(f).owner->faultFor(FaultyVfs::Call::ShmMap, nullptr)) return rc;
        return of(f).real->pMethods->xShmMap(of(f).real, page, size, extend, out);
    }
    static int shmLock(sqlite3_file* f, int offset, int n, int flags) {
        return of(f).real->pMethods->xShmLock(of(f).real, offset, n, flags);
    }
    static void shmBarrier(sqlite3_file* f) { of(f).real->pMethods->xShmBarrier(of(f).real); }
    static int shmUnmap(sqlite3_file* f, int deleteFlag) { return of(f).real->pMethods->xShmUnmap(of(f).real, deleteFlag); }

    // Version 2: no memory-mapped reads, so every read passes through xRead.
    static constexpr sqlite3_io_methods kMethods = {
        2,       &close,      &read,          &write,        &truncate, &sync,     &fileSize, &lock, &unlock, &checkReservedLock,
        &fileControl, &sectorSize, &deviceCharacteristics, &shmMap, &shmLock, &shmBarrier, &shmUnmap, nullptr, nullptr};

    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        auto* owner = static_cast<FaultyVfs*>(vfs->pAppData);
        FaultyFile& file = of(f);
        // SQLite calls xClose after a failed open if pMethods is set. Null keeps it from closing a
        // file that an injected fault never opened.
        file.base.pMethods = nullptr;
        file.owner = owner;
        file.name = name;
        // The real file begins right after this struct, in the extra room that szOsFile asks for.
        file.real = reinterpret_cast<sqlite3_file*>(&file + 1);
        if (int rc = owner->faultFor(FaultyVfs::Call::Open, name)) return rc;
        const int rc = owner->real_->xOpen(owner->real_, name, file.real, flags, outFlags);
        // Follows the real file rather than `rc`: if the default VFS failed but set its methods,
        // it expects a close, and our table passes that close on.
        if (file.real->pMethods != nullptr) file.base.pMethods = &kMethods;
        return rc;
    }
};

namespace {
// The default VFS must be handed its own pointer, not ours, since it may read its own pAppData;
// ours holds the FaultyVfs.
sqlite3_vfs* realOf(sqlite3_vfs* v) { return static_cast<FaultyVfs*>(v->pAppData)->real(); }
}  // namespace

FaultyVfs::FaultyVfs() {
    // Looked up before registering, while the default is still the one to stand in front of.
    real_ = sqlite3_vfs_find(nullptr);
    if (real_ == nullptr) throw std::runtime_error("no default SQLite VFS");
    vfs_.iVersion = 2;  // without the system-call overrides of version 3
    // SQLite allocates this many bytes per open file. With 8-byte pointers FaultyFile takes 32, so
    // a default VFS that needs 120 makes it 152.
    vfs_.szOsFile = static_cast<int>(sizeof(FaultyFile)) + real_->szOsFile;
    vfs_.mxPathname = real_->mxPathname;
    vfs_.zName = "tidewater-faulty";
    // The callbacks find their way back through this address, so the object must not move; copying
    // is deleted for it.
    vfs_.pAppData = this;
    vfs_.xOpen = &FaultyFile::open;
    // Everything else goes to the default VFS as it is.
    vfs_.xDelete = [](sqlite3_vfs* v, const char* name, int syncDir) { return realOf(v)->xDelete(realOf(v), name, syncDir); };
    vfs_.xAccess = [](sqlite3_vfs* v, const char* name, int flags, int* out) { return realOf(v)->xAccess(realOf(v), name, flags, out); };
    vfs_.xFullPathname = [](sqlite3_vfs* v, const char* name, int n, char* out) {
        return realOf(v)->xFullPathname(realOf(v), name, n, out);
    };
    vfs_.xDlOpen = [](sqlite3_vfs* v, const char* name) { return realOf(v)->xDlOpen(realOf(v), name); };
    vfs_.xDlError = [](sqlite3_vfs* v, int n, char* out) { realOf(v)->xDlError(realOf(v), n, out); };
    vfs_.xDlSym = [](sqlite3_vfs* v, void* lib, const char* symbol) { return realOf(v)->xDlSym(realOf(v), lib, symbol); };
    vfs_.xDlClose = [](sqlite3_vfs* v, void* lib) { realOf(v)->xDlClose(realOf(v), lib); };
    vfs_.xRandomness = [](sqlite3_vfs* v, int n, char* out) { return realOf(v)->xRandomness(realOf(v), n, out); };
    vfs_.xSleep = [](sqlite3_vfs* v, int us) { return realOf(v)->xSleep(realOf(v), us); };
    vfs_.xCurrentTime = [](sqlite3_vfs* v, double* out) { return realOf(v)->xCurrentTime(realOf(v), out); };
    vfs_.xGetLastError = [](sqlite3_vfs* v, int n, char* out) { return realOf(v)->xGetLastError(realOf(v), n, out); };
    // This is the entry that version 2 of the VFS structure adds.
    vfs_.xCurrentTimeInt64 = [](sqlite3_vfs* v, sqlite3_int64* out) { return realOf(v)->xCurrentTimeInt64(realOf(v), out); };
    if (sqlite3_vfs_register(&vfs_, 1) != SQLITE_OK) throw std::runtime_error("cannot register the faulty VFS");
}

// Database connections must be closed first: their files point at this object and call through it.
// Registering the real VFS again with 1 makes it the default once more.
FaultyVfs::~FaultyVfs() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
}

int FaultyVfs::syncs(const std::string& suffix) const {
    int n = 0;
    // Adds 1 for each match: after syncs of "a.db", "a.db-wal" and "a.db-wal", the suffix "-wal"
    // gives 2 and an empty suffix gives 3.
    for (const std::string& name : synced_) n += std::string_view(name).ends_with(suffix);
    return n;
}

// Faults add up, and faultFor takes the first that matches, so a second code for the same call and
// files has no effect until heal() clears the list.
void FaultyVfs::fail(Call call, int code, std::string suffix) { faults_.push_back(Fault{call, code, std::move(suffix)}); }

int FaultyVfs::faultFor(Call call, const char* name) {
    for (const Fault& f : faults_) {
        if (f.call != call) continue;
        if (call != Call::ShmMap && !f.suffix.empty()) {
            // For "/tmp/a.db-wal" (13 characters) and "-wal" (4) the comparison starts at index 9.
            // A null name counts as length 0, so no fault with a suffix applies to it.
            const std::size_t n = name ? std::strlen(name) : 0;
            if (n < f.suffix.size() || std::strcmp(name + n - f.suffix.size(), f.suffix.c_str()) != 0) continue;
        }
        ++failures_;
        return f.code;
    }
    return SQLITE_OK;
}

}  // namespace tw::testing
