// Writes that cannot be made at once (another program holds the store's write lock) and
// writes that belong together.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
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
    explicit OtherProgram(const fs::path& path) {
        sqlite3_open(path.c_str(), &db_);
        // With a timeout of 0 a statement that meets a lock fails at once with SQLITE_BUSY, so
        // HoldWriteLock reports a refusal instead of sleeping on it.
        sqlite3_busy_timeout(db_, 0);
    }
    ~OtherProgram() { sqlite3_close(db_); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // IMMEDIATE takes the write lock at the start; a plain BEGIN would hold nothing until the
    // first write. Nothing is written under it, so Release commits an empty transaction and just
    // frees the lock.
    bool HoldWriteLock() { return Exec("BEGIN IMMEDIATE"); }
    bool Release() { return Exec("COMMIT"); }

    // What is on disk for a key, as a fresh reader sees it.
    std::optional<std::int64_t> Stored(const std::string& key) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1", -1, &statement,
                           nullptr);
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::optional<std::int64_t> value;
        // No row leaves the result empty, which keeps a missing key apart from a stored 0.
        if (sqlite3_step(statement) == SQLITE_ROW) {
            value = sqlite3_column_int64(statement, 0);
        }
        // An unfinished statement would keep its read snapshot open, and a later call could miss
        // what the store has committed since.
        sqlite3_finalize(statement);
        return value;
    }

  private:
    bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == 0; }
    sqlite3* db_ = nullptr;
};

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
    // Put on disk before the lock is taken, so that 40 (old on disk), 70 (kept) and 10 (default)
    // can be told apart below.
    ASSERT_TRUE(store.SetInt("Currency", 40));
    OtherProgram other(StorePath());
    ASSERT_TRUE(other.HoldWriteLock());

    const auto before = Clock::now();
    EXPECT_FALSE(store.SetInt("Currency", 70));
    EXPECT_FALSE(store.SetInt("LevelIndex", 3));
    // The limit covers both refused saves together, so a single 2 s wait would already break it.
    EXPECT_LT(Clock::now() - before, std::chrono::milliseconds(1000)) << "the save waited";
    EXPECT_EQ(store.GetInt("Currency", 10), 70);
    EXPECT_EQ(store.GetInt("LevelIndex", 1), 3);
    EXPECT_EQ(store.pendingWrites(), 2u);
    // A retry under the same lock fails again, and must neither drop the two kept values nor add a
    // second log line.
    EXPECT_FALSE(store.SavePending());
    EXPECT_EQ(other.Stored("Currency"), 40);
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
    // Declared outside the block so that it outlives the store and can be joined once the store
    // has closed.
    std::thread release;
    {
        SettingsStore store(StorePath(), &log_);
        ASSERT_TRUE(other.HoldWriteLock());
        EXPECT_FALSE(store.SetInt("LevelIndex", 5));
        // The block ends right after this, so the store's destructor runs while the lock is still
        // held for about 300 ms; the 5 reaches the disk if closing outlasts that.
        release = std::thread([&other] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            other.Release();
        });
    }
    // The join comes before Stored because both threads use the same connection, and a thread
    // still joinable at its destruction would end the program.
    release.join();
    EXPECT_EQ(other.Stored("LevelIndex"), 5);
    EXPECT_FALSE(log_.Contains("they are lost"));
}

TEST_F(SettingsStoreLockTest, ThePlayerIsToldOnceWhenSavesKeepFailing) {
    SettingsStore store(StorePath(), &log_);
    std::vector<std::string> told;
    store.SetTroubleListener([&told](const std::string& s) { told.push_back(s); });
    OtherProgram other(StorePath());
    ASSERT_TRUE(other.HoldWriteLock());
    store.SetInt("Currency", 70);
    store.SavePending();
    EXPECT_TRUE(told.empty()) << "a lock held for a moment is not worth a word";
    // The first refusal was at the 70 above, so the trouble is now more than a second old and the
    // next failure is worth reporting.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    // Replaces the kept 70; after the release only the newest value, 80, may be found on disk.
    store.SetInt("Currency", 80);
    for (int i = 0; i < 5; ++i) {
        store.SavePending();
    }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("cannot be saved right now"), std::string::npos) << told[0];
    other.Release();
    EXPECT_TRUE(store.SavePending());
    EXPECT_EQ(other.Stored("Currency"), 80);
}

TEST_F(SettingsStoreLockTest, AGroupLandsInOneTransaction) {
    SettingsStore store(StorePath(), &log_);
    OtherProgram other(StorePath());
    std::vector<std::pair<std::optional<std::int64_t>, std::optional<std::int64_t>>> seen;
    // Each commit records what a second connection sees at that moment. Two separate commits would
    // leave two entries, the first with a level of 2 and no currency.
    store.SetCommitObserver(
        [&] { seen.emplace_back(other.Stored("LevelIndex"), other.Stored("Currency")); });
    {
        SettingsStore::WriteGroup group(store);
        EXPECT_TRUE(store.SetInt("LevelIndex", 2));
        EXPECT_EQ(other.Stored("LevelIndex"), std::nullopt) << "nothing lands before the end";
        {
            SettingsStore::WriteGroup inner(store);
            // Currency was never stored, so this reads the default 10 and writes 40; the read
            // after the inner group must already see it.
            store.SetInt("Currency", store.GetInt("Currency", 10) + 30);
        }
        EXPECT_TRUE(seen.empty()) << "an inner group lands with the outer one";
        EXPECT_EQ(store.GetInt("Currency", 10), 40);
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, 2);
    EXPECT_EQ(seen[0].second, 40);
}

TEST_F(SettingsStoreLockTest, DeletionsWaitAndLandLikeWrites) {
    SettingsStore store(StorePath(), &log_);
    store.SetInt("LevelIndex", 4);
    store.SetInt("Currency", 90);
    OtherProgram other(StorePath());
    ASSERT_TRUE(other.HoldWriteLock());
    // The row with 4 is still on disk because of the lock, so HasKey has to answer from the
    // waiting deletion and not from the file.
    store.DeleteKey("LevelIndex");
    EXPECT_FALSE(store.HasKey("LevelIndex"));
    EXPECT_TRUE(store.HasKey("Currency"));
    store.DeleteAll();
    // The order of waiting changes counts: this write comes after DeleteAll and must survive it,
    // while the older LevelIndex and Currency go.
    store.SetInt("BSAmount", 200);
    EXPECT_FALSE(store.HasKey("Currency"));
    EXPECT_EQ(store.GetInt("BSAmount", 100), 200);
    other.Release();
    EXPECT_TRUE(store.SavePending());
    EXPECT_EQ(other.Stored("LevelIndex"), std::nullopt);
    EXPECT_EQ(other.Stored("Currency"), std::nullopt);
    EXPECT_EQ(other.Stored("BSAmount"), 200);
}

}  // namespace
}  // namespace df
