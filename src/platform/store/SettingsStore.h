#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;

namespace df {

class Log;

// The persistent per-device key-value store of 32-bit integers and texts.
// Every write is durable when the call returns. A file that is not a readable
// store is renamed aside (the log names the new path) and a fresh store is used.
class SettingsStore {
  public:
    // Opens (or creates) the store at path. The log receives the one line that
    // reports a damaged file being set aside, or a store that cannot be written
    // and lives in memory instead; it may be null. An empty path gives a
    // throwaway in-memory store without a log line.
    SettingsStore(std::filesystem::path path, Log* log);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The per-user default location (SDL's preference directory).
    static std::filesystem::path DefaultPath();

    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool HasKey(const std::string& key) const;

    // Each write is its own transaction, on disk when the call returns. Returns false
    // (and logs) if it failed; a store in memory (see IsPersistent) keeps the value
    // for this run only.
    bool SetInt(const std::string& key, std::int32_t value);
    bool SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    const std::filesystem::path& Path() const { return path_; }
    // False when the store lives in memory only (empty path, or the file could
    // not be used): writes then last until the store is destroyed.
    bool IsPersistent() const;

  private:
    struct Impl;
    std::filesystem::path path_;
    Log* log_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace df
