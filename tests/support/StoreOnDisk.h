#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/SettingsStore.h"

namespace df::test {

// What another program reading the settings file sees, key by key: what a crash at this
// moment would leave.
inline std::optional<std::int64_t> StoredOnDisk(const std::filesystem::path& path,
                                                const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<std::int64_t> value;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &statement,
                           nullptr);
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            value = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

// The values of some keys on disk after every transaction of a store, from now on.
class CommitLog {
  public:
    using Snapshot = std::map<std::string, std::optional<std::int64_t>>;

    CommitLog(SettingsStore& store, std::vector<std::string> keys)
        : store_(store), keys_(std::move(keys)) {
        store_.SetCommitObserver([this] {
            Snapshot snapshot;
            for (const std::string& key : keys_) {
                snapshot[key] = StoredOnDisk(store_.Path(), key);
            }
            snapshots_.push_back(std::move(snapshot));
        });
    }
    ~CommitLog() { store_.SetCommitObserver({}); }
    CommitLog(const CommitLog&) = delete;
    CommitLog& operator=(const CommitLog&) = delete;

    const std::vector<Snapshot>& snapshots() const { return snapshots_; }

  private:
    SettingsStore& store_;
    std::vector<std::string> keys_;
    std::vector<Snapshot> snapshots_;
};

}  // namespace df::test
