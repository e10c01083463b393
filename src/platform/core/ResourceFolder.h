#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace df {

// One file of a resource folder.
struct ResourceFile {
    std::string name;  // file name without its extension
    std::filesystem::path path;
};

// Files packed with the game, loaded by path such as "Courses/Meadow".
// Each top-level folder name is mounted on a directory of the installation;
// more directories can be laid over it (a per-user folder over the shipped
// one). A folder lists its bottom directory first, then what the upper ones
// add; an upper file with the name of a lower one takes that file's place in
// the listing and is what loading by name finds, the lower file untouched.
class ResourceFolder {
  public:
    // Mounts a folder on one directory, replacing whatever was mounted there.
    void Mount(const std::string& folder, std::filesystem::path directory);
    // Lays another directory over a folder (mounts it when there is none yet).
    void MountOver(const std::string& folder, std::filesystem::path directory);
    // The bottom directory of a folder.
    std::optional<std::filesystem::path> DirectoryOf(const std::string& folder) const;
    // The top directory: where new files of the folder belong.
    std::optional<std::filesystem::path> WritableDirectoryOf(const std::string& folder) const;

    // Files of a folder, each directory's sorted by file name so every machine
    // sees one order, merged bottom to top as described above.
    std::vector<ResourceFile> List(const std::string& folder) const;
    // "Folder/Name": the first listed file of that name, whatever its extension.
    std::optional<ResourceFile> Find(const std::string& resourcePath) const;
    // A resource bigger than this is refused unread.
    static constexpr std::size_t kMaxBytes = 16u << 20;

    // The raw bytes of a resource; nothing when it does not exist, is not a regular
    // file, is bigger than kMaxBytes or cannot be read.
    std::optional<std::string> ReadBytes(const std::string& resourcePath) const;

  private:
    std::map<std::string, std::vector<std::filesystem::path>> mounts_;
};

}  // namespace df
