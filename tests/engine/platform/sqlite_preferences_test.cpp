// The preferences file: values across restarts, when writes reach the disk, crash safety,
// unreadable files, files that cannot be opened for a while, and the file's mode.
#include "engine/platform/sqlite_preferences.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <random>

#include "engine/loop/engine.hpp"
#include "tests/engine/platform/faulty_vfs.hpp"
#include "tests/support/temp_dir.hpp"

namespace tw::testing {
namespace {

// Each test gets its own folder, file path and log. The store is not a member, so a test decides
// by scope when one closes and the next opens. `file` is built from `dir`, which is why `dir` is
// declared first; being first, it is also destroyed last.
class SqlitePreferencesTest : public ::testing::Test {
protected:
    // Every call opens the same path, so a second call after the first store is gone stands for a
    // restart. The log is shared by all of them, so an error from an earlier open still counts in
    // later checks.
    std::unique_ptr<SqlitePreferences> open(SqlitePreferencesSettings s = {}) {
        return std::make_unique<SqlitePreferences>(file, log, std::move(s));
    }
    bool loggedError(const std::string& fragment) const { return log->contains(LogLevel::Error, fragment); }

    TempDir dir;
    std::filesystem::path file = dir / "prefs.sqlite";
    std::shared_ptr<PlatformLog> log = std::make_shared<PlatformLog>(1000, false);
};

TEST_F(SqlitePreferencesTest, ValuesSurviveARestart) {
    {
        // Nothing in this block flushes or saves, so it is the store's destructor that has to
        // write the pending changes when the block ends.
        auto p = open();
        p->setInt("Coins", 450);
        p->setInt("negative", -7);
        p->setFloat("vol", 0.75f);
        // NaN compares unequal even to itself, so the check after the restart uses isnan instead
        // of EXPECT_EQ.
        p->setFloat("nan", std::nanf(""));
        p->setString("UserName", "Kapitän \"Ahab\"");
        p->setString("empty", "");
        p->setInt("gone", 1);
        p->deleteKey("gone");
        // Two keys that differ only in case must stay two entries; if the file compared keys
        // without case, one of the values 1 and 2 would overwrite the other.
        p->setInt("Case", 1);
        p->setInt("case", 2);
    }
    auto p = open();
    EXPECT_EQ(p->getInt("Coins"), 450);
    EXPECT_EQ(p->getInt("negative"), -7);
    EXPECT_EQ(p->getFloat("vol"), 0.75f);
    EXPECT_TRUE(std::isnan(p->getFloat("nan")));
    EXPECT_EQ(p->getString("UserName"), "Kapitän \"Ahab\"");
    EXPECT_TRUE(p->hasKey("empty"));
    EXPECT_FALSE(p->hasKey("gone"));
    EXPECT_EQ(p->getInt("Case"), 1);
    EXPECT_EQ(p->getInt("case"), 2);
    EXPECT_FALSE(log->count(LogLevel::Error));
}

// How often each step waits for the disk (one sync of the log or of the main file each): making
// a new file never, a periodic flush never, the run's first save twice (the log with its commit,
// and the main file), a later save once (the log).
TEST_F(SqlitePreferencesTest, OnlySavesWaitForTheDisk) {
    // Declared before the store, so it is in place when the store opens its file and is destroyed
    // only after the store.
    FaultyVfs vfs;
    auto p = open();
    EXPECT_EQ(vfs.syncs(""), 0) << "making the file";
    p->setInt("Coins", 1);
    ASSERT_TRUE(p->flush());
    EXPECT_EQ(vfs.syncs(""), 0) << "a periodic flush";
    p->setInt("Coins", 2);
    p->save();
    EXPECT_EQ(vfs.syncs("-wal"), 1) << "the first save";
    EXPECT_EQ(vfs.syncs("prefs.sqlite"), 1) << "the first save";
    vfs.resetSyncs();
    p->setInt("Coins", 3);
    p->save();
    EXPECT_EQ(vfs.syncs("-wal"), 1) << "a later save";
    EXPECT_EQ(vfs.syncs("prefs.sqlite"), 0) << "a later save";
    vfs.resetSyncs();
    // The save before this one already synced the log and no change came since, so there is
    // nothing to wait for. Compare the save after the flush below.
    p->save();
    EXPECT_EQ(vfs.syncs(""), 0) << "a save with nothing new";
    p->setInt("Coins", 3);  // flushed, then saved with nothing new: the log alone
    ASSERT_TRUE(p->flush());
    // No change is pending here, yet the save must still sync once: the flush committed to the log
    // without waiting for the disk, and a save promises that what was flushed is there too.
    p->save();
    EXPECT_EQ(vfs.syncs("-wal"), 1) << "a save after a periodic flush";
    EXPECT_EQ(vfs.syncs("prefs.sqlite"), 0) << "a save after a periodic flush";
    p.reset();

    // Each save is in the file however the store ended; a store opened on it again syncs the
    // main file at its own first save once more.
    vfs.resetSyncs();
    p = open();
    EXPECT_EQ(p->getInt("Coins"), 3);
    EXPECT_EQ(vfs.syncs(""), 0) << "opening an existing file";
    p->setInt("Coins", 4);
    p->save();
    EXPECT_EQ(vfs.syncs("prefs.sqlite"), 1) << "the first save of a later run";
    p.reset();
    // The temporary store is opened, read and closed within this one statement.
    EXPECT_EQ(open()->getInt("Coins"), 4);
    EXPECT_FALSE(log->count(LogLevel::Error));
}

TEST_F(SqlitePreferencesTest, AnotherTypeReadsAsTheCallersDefault) {
    {
        auto p = open();
        p->setString("Coins", "lots");
        p->setInt("vol", 3);
    }
    auto p = open();
    // The key exists but holds a string, so the caller's 5 comes back and not a converted value or
    // 0.
    EXPECT_EQ(p->getInt("Coins", 5), 5);
    EXPECT_EQ(p->getFloat("vol", 0.5f), 0.5f);
    EXPECT_EQ(p->getString("vol", "x"), "x");
    // The two mismatched reads above must leave the stored integer as it was.
    EXPECT_EQ(p->getInt("vol"), 3);
}

TEST_F(SqlitePreferencesTest, DeleteAllEmptiesTheFileButKeepsLaterWrites) {
    {
        auto p = open();
        p->setInt("a", 1);
        p->setInt("b", 2);
        // Puts both keys into the file first, so that deleteAll has to remove stored entries and
        // not just drop pending ones.
        p->save();
        p->deleteAll();
        // Written after deleteAll and pending together with it. The order must hold when both
        // reach the file: if the deletion were applied last, this key would be lost.
        p->setInt("c", 3);
    }
    auto p = open();
    EXPECT_FALSE(p->hasKey("a"));
    EXPECT_FALSE(p->hasKey("b"));
    EXPECT_EQ(p->getInt("c"), 3);
}

TEST_F(SqlitePreferencesTest, WritesReachTheFileOnlyWhenAFlushIsDue) {
    double now = 0;
    SqlitePreferencesSettings s;
    // The clock reads the local variable by reference, so the test moves time on by assigning to
    // `now` and never has to sleep.
    s.clock = [&] { return now; };
    auto p = open(s);
    // Opens a second store on the same file for each question. It sees what has been committed,
    // not what the first store still holds in memory.
    auto onDisk = [&](const char* key) { return SqlitePreferences(file, log).hasKey(key); };

    p->setInt("race", 1);
    EXPECT_EQ(p->getInt("race"), 1);  // visible at once
    EXPECT_EQ(p->pendingCount(), 1u);
    // With the default interval a change written at 0 is not yet due at 0.2 but is due at 0.3.
    now = 0.2;
    p->flushIfDue();
    EXPECT_FALSE(onDisk("race"));
    now = 0.3;
    p->flushIfDue();
    EXPECT_TRUE(onDisk("race"));
    EXPECT_EQ(p->pendingCount(), 0u);

    // A deletion waits like any other change: at 0.4 only 0.1 has passed since the flush at 0.3,
    // so the file still has the key. The save below then writes it without regard to the clock.
    p->deleteKey("race");
    now = 0.4;
    p->flushIfDue();
    EXPECT_TRUE(onDisk("race"));
    p->save();
    EXPECT_FALSE(onDisk("race"));
}

TEST_F(SqlitePreferencesTest, TheEngineFlushesOnFramesPauseAndSceneChange) {
    double now = 0;
    SqlitePreferencesSettings s;
    s.clock = [&] { return now; };
    // The engine takes over the store. The settings are copied, but the copied clock still refers
    // to `now`, so the test keeps control of the time.
    Engine engine(TimeSettings{}, log, open(s));
    attachPreferencesFlushing(engine);
    engine.scenes().add("Next", [](Scene&) {});
    auto onDisk = [&](const char* key) { return SqlitePreferences(file, log).getInt(key); };

    engine.prefs().setInt("frames", 1);
    engine.runFrame(1.0 / 60);
    // A key that is not in the file reads as 0, which here means that the frame did not flush.
    EXPECT_EQ(onDisk("frames"), 0);
    // The store's own clock decides when a flush is due, not the frame's 1/60 second, so a single
    // frame after this jump is enough.
    now = 1;
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(onDisk("frames"), 1);

    engine.prefs().setInt("paused", 1);
    // The clock still stands at 1, so no periodic flush is due since the last one; the pause
    // itself must cause the write.
    engine.setApplicationPaused(true);
    EXPECT_EQ(onDisk("paused"), 1);

    engine.prefs().setInt("scene", 1);
    // The clock has not moved here either. The scene change alone has to bring the flush, which is
    // checked after the next frame has run.
    engine.loadScene("Next");
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(onDisk("scene"), 1);
}

/// The child side of the crash test: writes and flushes a counter into 40 keys at once and
/// reports each flushed value through `fd`, until it is killed.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& file, int fd) {
    SqlitePreferences p(file, std::make_shared<PlatformLog>(10, false));
    // Continues from the stored counter, so the numbers keep rising from one round to the next and
    // an old value cannot pass for a new one.
    for (int n = p.getInt("counter") + 1;; ++n) {
        for (int k = 0; k < 40; ++k) p.setInt("k" + std::to_string(k), n);
        p.setString("text", std::to_string(n));
        p.setInt("counter", n);
        // A value is reported only after its flush succeeded, so the parent never hears of a
        // number that was not committed. A write this small to a pipe is atomic, so a kill cannot
        // leave half a number. `_exit` ends the child without running the test program's exit
        // handlers.
        if (p.flush() && ::write(fd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) ::_exit(1);
    }
}

TEST_F(SqlitePreferencesTest, AWriterKilledAtRandomMomentsLosesNothingItFlushed) {
    // The fixed seed repeats the same pauses in every run; where in its work the child is hit
    // still depends on scheduling.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> pause(1000, 25000);  // microseconds before the kill
    int flushed = 0;
    for (int round = 0; round < 30; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            // Never returns, so the child cannot run on into the parent's part of the test.
            writeUntilKilled(file, fds[1]);
        }
        ::close(fds[1]);
        ::usleep(static_cast<useconds_t>(pause(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The parent has closed its writing end and the child is dead, so the loop below drains
        // the reports and then meets the end of the pipe. The last report wins; a child killed
        // before its first one leaves `flushed` at the value of the round before.
        int n = 0;
        while (::read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) flushed = n;
        ::close(fds[0]);

        SqlitePreferences p(file, log);
        ASSERT_FALSE(loggedError("preferences")) << "round " << round;
        const int stored = p.getInt("counter");
        // The child may have finished one more flush after its last report.
        ASSERT_GE(stored, flushed) << "round " << round;
        // At most one flush can lie between the last report and the kill. If 57 was reported last,
        // the file may hold 57 or 58; 59 would need a report of 58 first.
        ASSERT_LE(stored, flushed + 1) << "round " << round;
        // One flush is one transaction: every key holds the same counter (or none has one yet).
        ASSERT_EQ(p.getString("text"), stored > 0 ? std::to_string(stored) : "");
        for (int k = 0; k < 40; ++k) ASSERT_EQ(p.getInt("k" + std::to_string(k)), stored) << "key k" << k;
        // Takes in a flush that was never reported, so the next round is held to what the file
        // really contained.
        flushed = stored;
    }
    // Without this the test would also pass if every child were killed before it had flushed
    // anything.
    EXPECT_GT(flushed, 0);
}

// A file that cannot be opened gives an empty string and no error.
std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Counts every entry with the marker in its name, so a log moved along with its store counts as
// well.
int filesMovedAside(const std::filesystem::path& dir) {
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) aside += e.path().filename().string().find(".corrupt-") != std::string::npos;
    return aside;
}

// One kind of unusable thing at the store's path. `make` is a plain function pointer, so the
// lambdas in the table must not capture anything.
struct BadFile {
    const char* name;
    void (*make)(const std::filesystem::path& file);
};

void writeBytes(const std::filesystem::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

const BadFile kBadFiles[] = {
    {"Garbage",
     [](const std::filesystem::path& f) {
         std::string bytes(5000, '\x5a');
         bytes += "not a database";
         writeBytes(f, bytes);
     }},
    {"DamagedHeader",
     [](const std::filesystem::path& f) {
         { SqlitePreferences(f, std::make_shared<PlatformLog>(10, false)).setInt("Coins", 1); }
         std::fstream s(f, std::ios::in | std::ios::out | std::ios::binary);
         s.seekp(0);
         s << "SQLite format 9";  // the magic header
     }},
    {"Directory", [](const std::filesystem::path& f) { std::filesystem::create_directories(f / "inside"); }},
    {"GarbageWithItsJournal",
     [](const std::filesystem::path& f) {
         writeBytes(f, std::string(3000, '\x01'));
         writeBytes(f.string() + "-wal", std::string(3000, '\x02'));
     }},
};

class UnreadableStore : public SqlitePreferencesTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(UnreadableStore, IsMovedAsideAndTheGameStartsFromDefaults) {
    GetParam().make(file);
    {
        auto p = open();
        // Moving the old file away frees the path, so the store makes a new one there and is fully
        // usable, not just in memory.
        EXPECT_TRUE(p->persistent());
        EXPECT_TRUE(loggedError("moved it to " + file.string() + ".corrupt-"));
        // The default shows that nothing was carried over, not even the 1 that the damaged header
        // case had stored.
        EXPECT_EQ(p->getInt("Coins", 7), 7);
        p->setInt("Coins", 450);
    }
    // At least one, since a log may have been moved aside as well.
    EXPECT_GE(filesMovedAside(dir.path()), 1);
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
    EXPECT_EQ(open()->getInt("Coins"), 450);
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableStore, ::testing::ValuesIn(kBadFiles),
                         [](const auto& p) { return std::string(p.param.name); });

/// A store that cannot be opened for a reason that passes: a full disk, a lock held elsewhere,
/// a refused open, a failing read.
struct PassingFault {
    const char* name;
    FaultyVfs::Call call;
    int code;
    const char* suffix;   // the files it hits
    const char* message;  // what SQLite says
    bool readable;        // whether the stored values can still be read
};

// The cases differ in `readable`: the first three faults leave the main file readable, while the
// last two keep the store from its contents. The test derives its expected values from that flag.
const PassingFault kPassingFaults[] = {
    {"FullDiskForTheSharedMemory", FaultyVfs::Call::ShmMap, SQLITE_FULL, "", "database or disk is full", true},
    {"IoErrorForTheSharedMemory", FaultyVfs::Call::ShmMap, SQLITE_IOERR_SHMOPEN, "", "disk I/O error", true},
    {"LockedByAnotherProcess", FaultyVfs::Call::Lock, SQLITE_BUSY, "prefs.sqlite", "database is locked", true},
    {"OpenRefused", FaultyVfs::Call::Open, SQLITE_CANTOPEN, "prefs.sqlite", "unable to open database file", false},
    {"ReadError", FaultyVfs::Call::Read, SQLITE_IOERR_READ, "prefs.sqlite", "disk I/O error", false},
};

class PassingOpenFailure : public SqlitePreferencesTest, public ::testing::WithParamInterface<PassingFault> {};

TEST_P(PassingOpenFailure, KeepsTheFileAndSavesOnceItOpens) {
    const PassingFault& fault = GetParam();
    {
        auto p = open();
        p->setInt("Coins", 5000);
        p->setInt("unlockLevel", 4);
    }
    // Taken after the first store has closed, as the exact bytes the file must keep for as long as
    // the fault lasts.
    const std::string stored = readBytes(file);
    {
        FaultyVfs vfs;
        vfs.fail(fault.call, fault.code, fault.suffix);
        auto p = open();
        // Makes sure the fault was really met; otherwise the checks below could not tell a handled
        // failure from a normal open.
        EXPECT_GT(vfs.failures(), 0);
        EXPECT_FALSE(p->persistent());
        // One error for the failed open. The count is checked again after recovery and must still
        // be 1, so neither the failed flush nor the reopening may log another.
        EXPECT_EQ(log->count(LogLevel::Error), 1u);
        EXPECT_TRUE(loggedError(fault.message));
        EXPECT_TRUE(loggedError("kept as it is"));
        EXPECT_EQ(readBytes(file), stored);
        EXPECT_EQ(filesMovedAside(dir.path()), 0);
        // The game plays on: with the stored values where they can still be read.
        EXPECT_EQ(p->getInt("Coins"), fault.readable ? 5000 : 0);
        // Gives 5000 + 450 = 5450 where the stored value could be read, and 0 + 450 = 450 where it
        // could not. In the second case the stored 5000 must win later.
        p->setInt("Coins", p->getInt("Coins") + 450);
        p->setInt("VehicleBuy3", 1);
        EXPECT_FALSE(p->flush());
        EXPECT_EQ(readBytes(file), stored);

        vfs.heal();  // room is made, the lock goes
        // This flush opens the file that failed before, merges the run's changes with what is
        // stored and writes them.
        EXPECT_TRUE(p->flush());
        EXPECT_TRUE(p->persistent());
        EXPECT_EQ(log->count(LogLevel::Error), 1u);
        // What was stored and never read wins over what the run wrote without seeing it.
        EXPECT_EQ(p->getInt("Coins"), fault.readable ? 5450 : 5000);
    }
    auto p = open();
    EXPECT_EQ(p->getInt("Coins"), fault.readable ? 5450 : 5000);
    EXPECT_EQ(p->getInt("unlockLevel"), 4);
    // The file had no such key, so the run's value is kept in both cases, even where the stored
    // values could not be read.
    EXPECT_EQ(p->getInt("VehicleBuy3"), 1);
    EXPECT_EQ(filesMovedAside(dir.path()), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, PassingOpenFailure, ::testing::ValuesIn(kPassingFaults),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SqlitePreferencesTest, AFullDiskAtAFlushKeepsTheChangesForTheNextOne) {
    {
        FaultyVfs vfs;
        auto p = open();
        p->setInt("Coins", 450);
        // Succeeds before the fault is set, so the failure below hits a store that is already open
        // and working.
        ASSERT_TRUE(p->flush());
        vfs.fail(FaultyVfs::Call::Write, SQLITE_FULL);
        p->setInt("Coins", 900);
        EXPECT_FALSE(p->flush());
        // The failed change goes back to pending, which is what lets the next flush write 900
        // without another setInt.
        EXPECT_EQ(p->pendingCount(), 1u);
        EXPECT_TRUE(loggedError("database or disk is full"));
        vfs.heal();
        EXPECT_TRUE(p->flush());
    }
    EXPECT_EQ(open()->getInt("Coins"), 900);
    EXPECT_EQ(filesMovedAside(dir.path()), 0);
}

TEST_F(SqlitePreferencesTest, ASymbolicLinkToAStoreIsOpened) {
    const std::filesystem::path real = dir / "elsewhere.sqlite";
    { SqlitePreferences(real, log).setInt("Coins", 7); }
    std::filesystem::create_symlink(real, file);
    {
        auto p = open();
        EXPECT_TRUE(p->persistent());
        EXPECT_EQ(p->getInt("Coins"), 7);
        p->setInt("Coins", 8);
    }
    EXPECT_FALSE(log->count(LogLevel::Error));
    // The store must write through the link; replacing it with a regular file would leave the real
    // store at 7.
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_EQ(SqlitePreferences(real, log).getInt("Coins"), 8);
}

TEST_F(SqlitePreferencesTest, WithoutAnyWritablePlaceValuesLiveInMemory) {
    // A regular file stands where a folder is needed, so neither the folder nor the store in it
    // can be created.
    writeBytes(dir / "blocker", "a file where the data directory should be");
    SqlitePreferences p(dir / "blocker" / "prefs.sqlite", log);
    EXPECT_FALSE(p.persistent());
    EXPECT_TRUE(loggedError("values live in memory"));
    p.setInt("Coins", 3);
    EXPECT_EQ(p.getInt("Coins"), 3);
    // The value can be read back but was not stored, and the result must say so.
    EXPECT_FALSE(p.flush());
}

TEST_F(SqlitePreferencesTest, TheFileIsReadableByItsOwnerOnly) {
    // With the mask cleared, the mode of a new file is exactly what its creator asked for, so 0600
    // cannot come from the environment.
    const mode_t old = ::umask(0);
    {
        auto p = open();
        p->setInt("Coins", 1);
        p->flush();
        // The log is checked while the store is open, since SQLite normally removes it when the
        // last connection closes.
        for (const std::string& name : {file.string(), file.string() + "-wal"}) {
            struct stat st {};
            ASSERT_EQ(::stat(name.c_str(), &st), 0) << name;
            EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
        }
    }
    ::umask(old);
    // A file left with wider rights is narrowed when opened.
    ::chmod(file.c_str(), 0644);
    // The temporary store closes at once; opening alone must narrow the rights, without any write.
    open();
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace tw::testing
