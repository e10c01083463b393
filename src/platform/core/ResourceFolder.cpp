/*
 * Maps folder names to stacks of directories and finds resource files in them by name without
 * extension. List reads the directories from bottom to top and merges each into the result with
 * Overlay; Find searches that listing, and ReadBytes loads what Find returns. Nothing is cached,
 * so each lookup reads the directories again and sees files added since the last one.
 */
#include "platform/core/ResourceFolder.h"

#include <dirent.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>

#include "platform/core/DataFile.h"

namespace df {

namespace {

// The names of the regular files in dir, hidden ones left out. readdir rather than a
// directory_iterator, which builds a path for every entry: in a folder of thousands that
// costs more than the listing itself.
std::vector<std::string> RegularFileNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    DIR* listing = opendir(dir.c_str());
    // A directory that cannot be opened counts as empty, so a mounted folder that does not exist
    // yet adds no files.
    if (!listing) {
        return names;
    }
    while (const dirent* entry = readdir(listing)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        bool regular = entry->d_type == DT_REG;
        // Some file systems do not report a type, and a link only says that it is one, so these
        // entries are looked up, following links. With the error code overload a broken link gives
        // false instead of an exception.
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            std::error_code ec;
            regular = std::filesystem::is_regular_file(dir / entry->d_name, ec);
        }
        if (regular) {
            names.emplace_back(entry->d_name);
        }
    }
    closedir(listing);
    return names;
}

// Sorted by file name.
std::vector<ResourceFile> ListDirectory(const std::filesystem::path& dir) {
    std::vector<std::string> names = RegularFileNames(dir);
    // readdir returns entries in no set order.
    std::sort(names.begin(), names.end());
    std::vector<ResourceFile> files;
    files.reserve(names.size());
    for (std::string& name : names) {
        // The full path is built before the extension is cut from name.
        std::filesystem::path path = dir / name;
        // The stem as std::filesystem gives it: up to the last dot (hidden names are out).
        std::size_t dot = name.rfind('.');
        // "a.tar.gz" becomes "a.tar"; a name without a dot is kept whole.
        name.resize(dot == std::string::npos ? name.size() : dot);
        files.push_back({std::move(name), std::move(path)});
    }
    return files;
}

// The upper files replace lower ones of their name, at the first such place;
// the rest follow the lower listing.
std::vector<ResourceFile> Overlay(const std::vector<ResourceFile>& lower,
                                  const std::vector<ResourceFile>& upper) {
    // With a, b, c below and b, d above, the result is a, the upper b, c, d.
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
        // Several lower files can share a name, such as x.png and x.txt. The first one brings in
        // all upper files called x; the later ones are dropped.
        if (replaced.insert(f.name).second) {
            std::copy_if(upper.begin(), upper.end(), std::back_inserter(merged),
                         [&](const ResourceFile& u) { return u.name == f.name; });
        }
    }
    std::copy_if(upper.begin(), upper.end(), std::back_inserter(merged),
                 [&](const ResourceFile& u) { return !replaced.contains(u.name); });
    return merged;
}

}  // namespace

void ResourceFolder::Mount(const std::string& folder, std::filesystem::path directory) {
    // Assigns a new list of one directory, so layers added by MountOver go as well.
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
    for (const std::filesystem::path& dir : it->second) {
        // While nothing has been found there is nothing to merge with, so the next directory's
        // listing is taken as it is.
        files = files.empty() ? ListDirectory(dir) : Overlay(files, ListDirectory(dir));
    }
    return files;
}

std::optional<ResourceFile> ResourceFolder::Find(const std::string& resourcePath) const {
    // Only the first slash splits the path. "A/B/C" looks in A for the name "B/C", which no file
    // can have, and finds nothing.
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
