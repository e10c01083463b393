#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

struct sqlite3;

namespace df {

class Log;

// The persistent per-device key-value store of 32-bit integers and texts.
//
// Every write is one transaction, durable when the call returns; writes that belong together
// go in a WriteGroup and land as one. A write the file cannot take now (another program holds
// its lock, the disk is full) is kept: reads answer with it, RetryPending tries again, and
// nothing is dropped; the frame never waits for a lock.
//
// A file that is not a readable store is renamed aside (the log names the new path) and a fresh
// store is used, holding every setting that could still be read from it. A file that cannot be
// opened for now (a lock held for more than a moment, a full disk) is read as far as it can be
// and tried again as kept writes are: what the player does meanwhile lands once it opens. A
// file that can never be written (a read-only folder, a FIFO at the path) leaves a store in
// memory holding what could be read, and the player is told once that progress will not be
// saved.
class SettingsStore {
  public:
    // Opens (or creates) the store at path, waiting up to a second for another program's
    // lock. The log receives the one line that reports a damaged file being set aside, a
    // file that cannot be written yet, or a store that lives in memory instead; it may be
    // null. An empty path gives a throwaway in-memory store without a log line.
    SettingsStore(std::filesystem::path path, Log* log);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The per-user default location (SDL's preference directory).
    static std::filesystem::path DefaultPath();

    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool HasKey(const std::string& key) const;

    // True when the write is made (on disk, or in memory for a store in memory) or joins an
    // open WriteGroup. False when it is kept for a retry; it is read back meanwhile.
    bool SetInt(const std::string& key, std::int32_t value);
    bool SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes made while a group is open land in one transaction when the outermost group
    // closes: after a crash the file holds all of them or none.
    class WriteGroup {
      public:
        explicit WriteGroup(SettingsStore& store);
        ~WriteGroup();
        WriteGroup(const WriteGroup&) = delete;
        WriteGroup& operator=(const WriteGroup&) = delete;

      private:
        SettingsStore& store_;
    };

    // Tries the kept writes again (and the file, if it could not be opened), at most a few
    // times a second and without waiting for a lock. Cheap when nothing waits; the engine
    // calls it every frame.
    void RetryPending();
    // Tries the kept writes now. True when nothing waits any more.
    bool SavePending();
    // Settings written but not yet on disk.
    std::size_t pendingWrites() const;

    // Receives, once, a sentence for the player when progress cannot be saved: the store lives
    // in memory, or kept writes still cannot be saved after a while. A sentence from before the
    // listener was set is handed over at once.
    void SetTroubleListener(std::function<void(const std::string&)> listener);
    // Called after each transaction that lands on disk.
    void SetCommitObserver(std::function<void()> observer);

    const std::filesystem::path& Path() const { return path_; }
    // False when the store lives in memory only (empty path, or the file could
    // not be used): writes then last until the store is destroyed. Also false while the
    // file waits to be opened; writes are then kept for it.
    bool IsPersistent() const;

  private:
    struct Impl;
    std::filesystem::path path_;
    Log* log_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace df
