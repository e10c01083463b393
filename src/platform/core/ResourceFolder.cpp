#include "platform/core/ResourceFolder.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace df {

void ResourceFolder::Mount(const std::string& folder, std::filesystem::path directory) {
    mounts_[folder] = std::move(directory);
}

std::optional<std::filesystem::path> ResourceFolder::DirectoryOf(const std::string& folder) const {
    auto it = mounts_.find(folder);
    if (it == mounts_.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::vector<ResourceFile> ResourceFolder::List(const std::string& folder) const {
    std::vector<ResourceFile> files;
    auto dir = DirectoryOf(folder);
    std::error_code ec;
    if (!dir || !std::filesystem::is_directory(*dir, ec)) {
        return files;
    }
    for (const auto& entry : std::filesystem::directory_iterator(*dir, ec)) {
        if (entry.is_regular_file(ec) && entry.path().filename().string().front() != '.') {
            files.push_back({entry.path().stem().string(), entry.path()});
        }
    }
    std::sort(files.begin(), files.end(), [](const ResourceFile& a, const ResourceFile& b) {
        return a.path.filename().string() < b.path.filename().string();
    });
    return files;
}

std::optional<ResourceFile> ResourceFolder::Find(const std::string& resourcePath) const {
    auto slash = resourcePath.find('/');
    if (slash == std::string::npos) {
        return std::nullopt;
    }
    std::string name = resourcePath.substr(slash + 1);
    for (const ResourceFile& f : List(resourcePath.substr(0, slash))) {
        if (f.name == name) {
            return f;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ResourceFolder::ReadBytes(const std::string& resourcePath) const {
    auto file = Find(resourcePath);
    if (!file) {
        return std::nullopt;
    }
    std::ifstream in(file->path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace df
