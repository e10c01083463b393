#include "platform/store/SavedFiles.h"

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace df {

namespace {

namespace fs = std::filesystem;

// The list, in the kept folder, of the copies Seed made: one "name fingerprint" per line.
constexpr const char* kCopiesList = ".bundled";

std::string Fingerprint(const std::string& bytes) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : bytes) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return std::to_string(hash) + "-" + std::to_string(bytes.size());
}

bool ReadFile(const fs::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    bytes = all.str();
    return !in.bad();
}

bool WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    return static_cast<bool>(out);
}

std::map<std::string, std::string> ReadCopies(const fs::path& kept) {
    std::map<std::string, std::string> copies;
    std::ifstream in(kept / kCopiesList);
    std::string name;
    std::string fingerprint;
    while (in >> name >> fingerprint) {
        copies[name] = fingerprint;
    }
    return copies;
}

}  // namespace

void SavedFiles::Changed() {
#ifdef __EMSCRIPTEN__
    // The page's write-out is asynchronous; a change during one queues another.
    EM_ASM({
        if (Module.persistFiles) {
            Module.persistFiles();
        }
    });
#endif
}

bool SavedFiles::Seed(const fs::path& bundled, const fs::path& kept) {
    std::error_code ec;
    fs::create_directories(kept, ec);
    if (!fs::is_directory(kept, ec)) {
        return false;
    }
    std::map<std::string, std::string> copies = ReadCopies(kept);
    bool changed = false;
    bool ok = true;
    for (const fs::directory_entry& entry : fs::directory_iterator(bundled, ec)) {
        const std::string name = entry.path().filename().string();
        std::string bytes;
        if (!entry.is_regular_file(ec) || name.find_first_of(" \n") != std::string::npos ||
            !ReadFile(entry.path(), bytes)) {
            continue;
        }
        const std::string fingerprint = Fingerprint(bytes);
        std::string present;
        bool exists = ReadFile(kept / name, present);
        if (exists && Fingerprint(present) == fingerprint) {
            copies[name] = fingerprint;
            continue;
        }
        auto copy = copies.find(name);
        bool ours = copy != copies.end() && exists && Fingerprint(present) == copy->second;
        if (exists && !ours) {
            continue;  // saved over: the player's version stays
        }
        if (WriteFile(kept / name, bytes)) {
            copies[name] = fingerprint;
            changed = true;
        } else {
            ok = false;
        }
    }
    std::ostringstream list;
    for (const auto& [name, fingerprint] : copies) {
        list << name << ' ' << fingerprint << '\n';
    }
    std::string old;
    if (!ReadFile(kept / kCopiesList, old) || old != list.str()) {
        ok = WriteFile(kept / kCopiesList, list.str()) && ok;
        changed = true;
    }
    if (changed) {
        Changed();
    }
    return ok;
}

}  // namespace df
