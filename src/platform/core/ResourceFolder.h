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

// Read-only files packed with the game, loaded by path such as "Courses/Meadow".
// Each top-level folder name is mounted on a directory of the installation.
class ResourceFolder {
  public:
    void Mount(const std::string& folder, std::filesystem::path directory);
    std::optional<std::filesystem::path> DirectoryOf(const std::string& folder) const;

    // Files of a folder, sorted by file name so every machine sees one order.
    std::vector<ResourceFile> List(const std::string& folder) const;
    // "Folder/Name": the first file of that name, whatever its extension.
    std::optional<ResourceFile> Find(const std::string& resourcePath) const;
    // The raw bytes of a resource; nothing when it does not exist or cannot be read.
    std::optional<std::string> ReadBytes(const std::string& resourcePath) const;

  private:
    std::map<std::string, std::filesystem::path> mounts_;
};

}  // namespace df
