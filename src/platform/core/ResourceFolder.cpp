/*
 * Turns a folder name into one merged listing of its mounted directories and looks up files in it.
 * ReadBytes goes through Find, Find through List, and List lays each directory's listing over the
 * result so far. Nothing is cached, so each lookup scans the mounted directories again and sees
 * files added since.
 */
#include "platform/core/ResourceFolder.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "platform/core/DataFile.h"

namespace df {

namespace {

std::vector<ResourceFile> ListDirectory(const std::filesystem::path& dir) {
    std::vector<ResourceFile> files;
    // The error_code overloads keep a missing or unreadable directory from throwing; a path that
    // is no directory gives an empty list.
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        return files;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.is_regular_file(ec) && entry.path().filename().string().front() != '.') {
            files.push_back({entry.path().stem().string(), entry.path()});
        }
    }
    // The directory iterator promises no order, so the sort makes the listing repeatable. It
    // compares names with their extension, which settles the order of files sharing a stem.
    std::sort(files.begin(), files.end(), [](const ResourceFile& a, const ResourceFile& b) {
        return a.path.filename().string() < b.path.filename().string();
    });
    return files;
}

// The upper files replace lower ones of their name, at the first such place;
// the rest follow the lower listing.
std::vector<ResourceFile> Overlay(const std::vector<ResourceFile>& lower,
                                  const std::vector<ResourceFile>& upper) {
    std::set<std::string> upperNames;
    for (const ResourceFile& f : upper) {
        upperNames.insert(f.name);
    }
    std::vector<ResourceFile> merged;
    std::set<std::string> replaced;
    for (const ResourceFile& f : lower) {
        if (!upperNames.contains(f.name)) {
            merged.push_back(f);
            continue;
        }
        // The insert succeeds only at the first lower file of a name. With a.png, a.txt and b.png
        // below and a.json above, a.json lands in place of a.png, a.txt is dropped and b.png
        // follows.
        if (replaced.insert(f.name).second) {
            std::copy_if(upper.begin(), upper.end(), std::back_inserter(merged),
                         [&](const ResourceFile& u) { return u.name == f.name; });
        }
    }
    // What is left are upper files whose name met no lower one; they go last, in their own order.
    std::copy_if(upper.begin(), upper.end(), std::back_inserter(merged),
                 [&](const ResourceFile& u) { return !replaced.contains(u.name); });
    return merged;
}

}  // namespace

void ResourceFolder::Mount(const std::string& folder, std::filesystem::path directory) {
    mounts_[folder] = {std::move(directory)};
}

void ResourceFolder::MountOver(const std::string& folder, std::filesystem::path directory) {
    mounts_[folder].push_back(std::move(directory));
}

std::optional<std::filesystem::path> ResourceFolder::DirectoryOf(const std::string& folder) const {
    auto it = mounts_.find(folder);
    if (it == mounts_.end() || it->second.empty()) {
        return std::nullopt;
    }
    return it->second.front();
}

std::optional<std::filesystem::path> ResourceFolder::WritableDirectoryOf(
    const std::string& folder) const {
    auto it = mounts_.find(folder);
    if (it == mounts_.end() || it->second.empty()) {
        return std::nullopt;
    }
    return it->second.back();
}

std::vector<ResourceFile> ResourceFolder::List(const std::string& folder) const {
    std::vector<ResourceFile> files;
    auto it = mounts_.find(folder);
    if (it == mounts_.end()) {
        return files;
    }
    // Mounts are stored bottom to top, so each directory overrides the merged result of all those
    // before it.
    for (const std::filesystem::path& dir : it->second) {
        files = Overlay(files, ListDirectory(dir));
    }
    return files;
}

std::optional<ResourceFile> ResourceFolder::Find(const std::string& resourcePath) const {
    // Only the first slash splits the path. "Courses/A/B" asks for the name "A/B", which matches
    // nothing, because listings do not descend into subdirectories.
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
    std::string error;
    return DataFile::Read(file->path, kMaxBytes, error);
}

}  // namespace df
