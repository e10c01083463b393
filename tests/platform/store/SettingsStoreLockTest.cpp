// Writes that cannot be made at once (another program holds the store's write lock) and
// writes that belong together.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "support/TestEngine.h"

namespace df {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Another program's connection to the same file, as the sqlite3 shell would hold it.
class OtherProgram {
  public:
    // Connects at once, so a test decides by where it declares the object whether this connection
    // opens before or after the store's.
    explicit OtherProgram(const fs::path& path) : path_(path) { Connect(); }
    ~OtherProgram() { sqlite3_close(db_); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // IMMEDIATE takes the write lock now, not at the first write, so the store is shut out from
    // the moment this returns true.
    bool HoldWriteLock() { return Exec("BEGIN IMMEDIATE"); }
    // The locks that keep even a reader out: a rollback journal's exclusive lock, or a WAL
    // file in exclusive locking mode, which only closing lets go of.
    bool HoldExclusiveLock(bool wal) {
        // Release has to know that a plain commit may not be enough to let go.
        exclusive_ = wal;
        // The update gives every row its own value back: a real write inside the transaction that
        // changes no data. The chain stops at the first statement that fails.
        return Exec(wal ? "PRAGMA locking_mode=EXCLUSIVE" : "PRAGMA journal_mode=DELETE") &&
               Exec("BEGIN EXCLUSIVE") && Exec("UPDATE settings SET value = value");
    }
    bool Release() {
        const bool committed = Exec("COMMIT");
        if (exclusive_) {
            // Exclusive locking mode belongs to the connection and outlasts the commit, so the
            // connection is closed and a new one opened for later reads. The return value still
            // tells how the commit went.
            sqlite3_close(db_);
            Connect();
            exclusive_ = false;
        }
        return committed;
    }

    // What is on disk for a key, as a fresh reader sees it.
    std::optional<std::int64_t> Stored(const std::string& key) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1", -1, &statement,
                           nullptr);
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::optional<std::int64_t> value;
        // Without a row the result stays empty, which the tests compare with std::nullopt for a
        // key that is not on disk.
        if (sqlite3_step(statement) == SQLITE_ROW) {
            value = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
        return value;
    }

  private:
    // sqlite3_open touches the file only when it is first used, so an OtherProgram may be made
    // before the store has created its table.
    void Connect() {
        sqlite3_open(path_.c_str(), &db_);
        // With no busy timeout a lock that is taken fails the statement at once, so this side
        // never hides a conflict by waiting.
        sqlite3_busy_timeout(db_, 0);
    }
    bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == 0; }
    fs::path path_;
    bool exclusive_ = false;
    sqlite3* db_ = nullptr;
};

// The folder and the log are fixture members, so they outlive the stores that the test bodies
// declare.
class SettingsStoreLockTest : public ::testing::Test {
  protected:
    SettingsStoreLockTest() { log_.SetEcho(false); }
    fs::path StorePath() const { return dir_.path() / "settings.db"; }

    test::TempDir dir_;
    Log log_;
};

// It used to wait 2 s for the lock at every save, then give up and drop the value.
TEST_F(SettingsStoreLockTest, AWriteTheLockRefusesIsKeptReadBackAndSavedLater) {
    SettingsStore store(StorePath(), &log_);
    ASSERT_TRUE(store.SetInt("Currency", 40));
    OtherProgram other(StorePath());
    ASSERT_TRUE(other.HoldWriteLock());

    const auto before = Clock::now();
    // False means not on disk yet, not lost: the checks below read the new value back from the
    // store while the file still holds 40.
    EXPECT_FALSE(store.SetInt("Currency", 70));
    EXPECT_FALSE(store.SetInt("LevelIndex", 3));
    EXPECT_LT(Clock::now() - before, std::chrono::milliseconds(1000)) << "the save waited";
    EXPECT_EQ(store.GetInt("Currency", 10), 70);
    EXPECT_EQ(store.GetInt("LevelIndex", 1), 3);
    EXPECT_EQ(store.pendingWrites(), 2u);
    EXPECT_FALSE(store.SavePending());
    EXPECT_EQ(other.Stored("Currency"), 40);
    // Three attempts have failed by now, two writes and one retry, yet the log has a single line.
    ASSERT_EQ(log_.Lines().size(), 1u) << "one line for the whole wait";
    EXPECT_NE(log_.Lines()[0].find("keeping them and trying again"), std::string::npos);

    ASSERT_TRUE(other.Release());
    EXPECT_TRUE(store.SavePending());
    EXPECT_EQ(store.pendingWrites(), 0u);
    EXPECT_EQ(other.Stored("Currency"), 70);
    EXPECT_EQ(other.Stored("LevelIndex"), 3);
    EXPECT_TRUE(log_.Contains("Settings store saved the settings it was keeping"));
}

// Closing waits a little for the lock, the one place the store may: the game is ending.
TEST_F(SettingsStoreLockTest, KeptWritesAreSavedWhenTheStoreCloses) {
    OtherProgram other(StorePath());
    // Declared outside the block so that it outlives the store, whose closing has to overlap with
    // the thread's wait.
    std::thread release;
    {
        SettingsStore store(StorePath(), &log_);
        ASSERT_TRUE(other.HoldWriteLock());
        EXPECT_FALSE(store.SetInt("LevelIndex", 5));
        // Started last in the block: the store begins to close while the lock is still held, and
        // only some 300 ms later can its kept write land. Until the join, only this thread uses
        // the other connection.
        release = std::thread([&other] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            other.Release();
        });
    }
    release.join();
    EXPECT_EQ(other.Stored("LevelIndex"), 5);
    EXPECT_FALSE(log_.Contains("they are lost"));
}

// Trouble is reported by how long it has lasted: silence right after the first failure, one
// message once it has gone on for more than a second, and no repeats.
TEST_F(SettingsStoreLockTest, ThePlayerIsToldOnceWhenSavesKeepFailing) {
    SettingsStore store(StorePath(), &log_);
    std::vector<std::string> told;
    store.SetTroubleListener([&told](const std::string& s) { told.push_back(s); });
    OtherProgram other(StorePath());
    ASSERT_TRUE(other.HoldWriteLock());
    store.SetInt("Currency", 70);
    store.SavePending();
    EXPECT_TRUE(told.empty()) << "a lock held for a moment is not worth a word";
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    store.SetInt("Currency", 80);
    // Six more attempts follow the wait, counting the write above, and together they may give only
    // one message.
    for (int i = 0; i < 5; ++i) {
        store.SavePending();
    }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("cannot be saved right now"), std::string::npos) << told[0];
    other.Release();
    EXPECT_TRUE(store.SavePending());
    // Both 70 and 80 were kept for this key, and the later one is what lands.
    EXPECT_EQ(other.Stored("Currency"), 80);
}

// The observer reads the file through a second connection at each commit. One call that sees both
// values shows that they arrived together; separate commits would give two calls, the first
// without the Currency.
TEST_F(SettingsStoreLockTest, AGroupLandsInOneTransaction) {
    SettingsStore store(StorePath(), &log_);
    OtherProgram other(StorePath());
    std::vector<std::pair<std::optional<std::int64_t>, std::optional<std::int64_t>>> seen;
    store.SetCommitObserver(
        [&] { seen.emplace_back(other.Stored("LevelIndex"), other.Stored("Currency")); });
    {
        SettingsStore::WriteGroup group(store);
        EXPECT_TRUE(store.SetInt("LevelIndex", 2));
        EXPECT_EQ(other.Stored("LevelIndex"), std::nullopt) << "nothing lands before the end";
        {
            SettingsStore::WriteGroup inner(store);
            // Currency is not set yet, so this reads the default 10 and stores 10 + 30 = 40. Reads
            // inside a group see the group's own writes.
            store.SetInt("Currency", store.GetInt("Currency", 10) + 30);
        }
        EXPECT_TRUE(seen.empty()) << "an inner group lands with the outer one";
        EXPECT_EQ(store.GetInt("Currency", 10), 40);
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, 2);
    EXPECT_EQ(seen[0].second, 40);
}

// Kept changes must be replayed in order: BSAmount is set after DeleteAll and has to survive it,
// while the older keys must be gone.
TEST_F(SettingsStoreLockTest, DeletionsWaitAndLandLikeWrites) {
    SettingsStore store(StorePath(), &log_);
    store.SetInt("LevelIndex", 4);
    store.SetInt("Currency", 90);
    OtherProgram other(StorePath());
    ASSERT_TRUE(other.HoldWriteLock());
    store.DeleteKey("LevelIndex");
    EXPECT_FALSE(store.HasKey("LevelIndex"));
    EXPECT_TRUE(store.HasKey("Currency"));
    store.DeleteAll();
    store.SetInt("BSAmount", 200);
    EXPECT_FALSE(store.HasKey("Currency"));
    EXPECT_EQ(store.GetInt("BSAmount", 100), 200);
    other.Release();
    EXPECT_TRUE(store.SavePending());
    EXPECT_EQ(other.Stored("LevelIndex"), std::nullopt);
    EXPECT_EQ(other.Stored("Currency"), std::nullopt);
    EXPECT_EQ(other.Stored("BSAmount"), 200);
}

// Another program holding the file as the game starts: a short hold is waited out, a long one
// leaves the store keeping what the player does and saving it once the file is free. Before,
// either gave a store in memory for the whole session.
TEST_F(SettingsStoreLockTest, AFileLockedAtStartIsWrittenOnceTheLockGoes) {
    for (bool wal : {false, true}) {
        for (int holdMs : {400, 1500}) {
            const std::string name = (wal ? "wal-" : "rollback-") + std::to_string(holdMs);
            SCOPED_TRACE(name);
            const fs::path path = dir_.path() / (name + ".db");
            {
                // The seeding store closes before the other program connects, otherwise its own
                // connection would stand in the way of the exclusive lock.
                SettingsStore seed(path, &log_);
                seed.SetInt("Currency", 40);
            }
            OtherProgram other(path);
            ASSERT_TRUE(other.HoldExclusiveLock(wal));
            // The lock is let go from a second thread because opening the store may block this
            // one. The main thread leaves the connection alone until the join.
            std::thread release([&other, holdMs] {
                std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
                EXPECT_TRUE(other.Release());
            });
            std::vector<std::string> told;
            {
                SettingsStore store(path, &log_);
                store.SetTroubleListener([&told](const std::string& s) { told.push_back(s); });
                EXPECT_EQ(store.GetInt("Currency", 10), 40) << "what the file holds is read";
                store.SetInt("Currency", 70);
                EXPECT_EQ(store.GetInt("Currency", 10), 70);
                release.join();
                // Gives the store up to 100 tries 20 ms apart, about two seconds, and stops as
                // soon as nothing is pending.
                for (int i = 0; i < 100 && store.pendingWrites() > 0; ++i) {
                    store.RetryPending();
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
                EXPECT_EQ(store.pendingWrites(), 0u);
                EXPECT_TRUE(store.IsPersistent());
                EXPECT_EQ(other.Stored("Currency"), 70) << "saved while the game runs";
                store.SetInt("LevelIndex", 6);
                EXPECT_EQ(other.Stored("LevelIndex"), 6) << "later writes land at once";
            }
            // Only the 400 ms hold must pass without a word to the player; for the 1500 ms hold a
            // message is allowed but not required.
            if (holdMs < 1000) {
                EXPECT_TRUE(told.empty()) << told.front();
            }
            EXPECT_FALSE(log_.Contains("nothing will be saved"));
        }
    }
}

// A file size limit of 0 stands in for a full disk: the store cannot even set up its
// journal. What the player does is kept and lands once the room is back.
TEST_F(SettingsStoreLockTest, AFullDiskAtStartIsWrittenOnceThereIsRoom) {
    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with an error that the store can handle.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    for (bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "an existing store" : "no store yet");
        const fs::path path = dir_.path() / (existing ? "old.db" : "new.db");
        if (existing) {
            SettingsStore seed(path, &log_);
            seed.SetInt("Currency", 40);
        }
        struct rlimit full = before;
        // Only the soft limit drops. The hard limit stays, so the process may raise the soft one
        // again without special rights.
        full.rlim_cur = 0;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
        SettingsStore store(path, &log_);
        const bool kept = !store.SetInt("LevelIndex", 3);
        // Reading needs no room on the disk, so an existing store still gives its 40 and a missing
        // one gives the default.
        EXPECT_EQ(store.GetInt("Currency", 10), existing ? 40 : 10);
        EXPECT_FALSE(store.SavePending());
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &before), 0);
        EXPECT_TRUE(kept) << "the write cannot have been made";
        EXPECT_TRUE(store.SavePending());
        EXPECT_TRUE(store.IsPersistent());
        OtherProgram other(path);
        EXPECT_EQ(other.Stored("LevelIndex"), 3);
        EXPECT_EQ(other.Stored("Currency"),
                  existing ? std::optional<std::int64_t>(40) : std::nullopt);
    }
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(log_.Contains("nothing will be saved"));
}

}  // namespace
}  // namespace df
