/*
 * Registers a SQLite VFS that copies the default one and wraps each file opened through it, so
 * that the result of a read can be checked before SQLite sees it. Name runs Register once; after
 * that Open builds a wrapper in the buffer SQLite supplies, and SQLite calls the wrapper's method
 * table. Most methods forward to the real file; Read may turn a result into an error, and Fetch
 * and Unfetch answer by themselves. Open depends on gReal, so registration has to come first.
 */
#include "platform/store/StrictVfs.h"

#include <sqlite3.h>

#include <cstddef>
#include <mutex>

namespace df {

namespace {

constexpr const char* kName = "discfall-strict";

// Our file, with SQLite's own file right behind it in the same allocation.
struct StrictFile {
    // Must stay the first member: SQLite holds a sqlite3_file pointer to this address, and the
    // casts back to StrictFile rely on it.
    sqlite3_file base;
    sqlite3_file* real;
    bool mainDb;
};

// Rounded up to a multiple of 8 so that the real file behind the header stays aligned: a 12-byte
// struct gives 19 / 8 * 8 = 16.
constexpr int kHeader = static_cast<int>((sizeof(StrictFile) + 7) / 8 * 8);

// Null before Register and again when registration fails, so Name can use it as the sign of
// success.
sqlite3_vfs* gReal = nullptr;
// Static because SQLite keeps the pointer it is given at registration, not a copy.
sqlite3_vfs gStrict{};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<StrictFile*>(file)->real;
}

int Close(sqlite3_file* file) {
    sqlite3_file* real = Real(file);
    // Without a method table there is nothing to close. The memory belongs to SQLite, so nothing
    // is freed here.
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    auto* strict = reinterpret_cast<StrictFile*>(file);
    sqlite3_file* real = strict->real;
    int rc = real->pMethods->xRead(real, buffer, amount, offset);
    if (rc == SQLITE_IOERR_SHORT_READ && strict->mainDb) {
        sqlite3_int64 size = 0;
        // Reading wholly past the end is SQLite asking about pages not written yet;
        // ending inside the file means the file lost its end.
        if (real->pMethods->xFileSize(real, &size) == SQLITE_OK && offset < size) {
            // With a file of 8191 bytes, reading 4096 at offset 4096 comes up one byte short and
            // 4096 < 8191, so it fails here. With 8192 bytes, a read at 8192 keeps the plain
            // short-read result.
            return SQLITE_IOERR_CORRUPTFS;
        }
    }
    return rc;
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    sqlite3_file* real = Real(file);
    return real->pMethods->xWrite(real, buffer, amount, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    sqlite3_file* real = Real(file);
    return real->pMethods->xTruncate(real, size);
}

int Sync(sqlite3_file* file, int flags) {
    sqlite3_file* real = Real(file);
    return real->pMethods->xSync(real, flags);
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    sqlite3_file* real = Real(file);
    return real->pMethods->xFileSize(real, size);
}

int Lock(sqlite3_file* file, int level) {
    sqlite3_file* real = Real(file);
    return real->pMethods->xLock(real, level);
}

int Unlock(sqlite3_file* file, int level) {
    sqlite3_file* real = Real(file);
    return real->pMethods->xUnlock(real, level);
}

int CheckReservedLock(sqlite3_file* file, int* out) {
    sqlite3_file* real = Real(file);
    return real->pMethods->xCheckReservedLock(real, out);
}

int FileControl(sqlite3_file* file, int op, void* arg) {
    sqlite3_file* real = Real(file);
    return real->pMethods->xFileControl(real, op, arg);
}

int SectorSize(sqlite3_file* file) {
    sqlite3_file* real = Real(file);
    return real->pMethods->xSectorSize(real);
}

int DeviceCharacteristics(sqlite3_file* file) {
    sqlite3_file* real = Real(file);
    return real->pMethods->xDeviceCharacteristics(real);
}

int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    sqlite3_file* real = Real(file);
    return real->pMethods->xShmMap(real, region, size, extend, out);
}

int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    sqlite3_file* real = Real(file);
    return real->pMethods->xShmLock(real, offset, n, flags);
}

void ShmBarrier(sqlite3_file* file) {
    sqlite3_file* real = Real(file);
    real->pMethods->xShmBarrier(real);
}

int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    sqlite3_file* real = Real(file);
    return real->pMethods->xShmUnmap(real, deleteFlag);
}

// Mapped pages would bypass Read: refuse them, so every page comes through it.
int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    // Success with a null pointer means "no mapping", and SQLite falls back to xRead.
    return SQLITE_OK;
}

int Unfetch(sqlite3_file*, sqlite3_int64, void*) {
    return SQLITE_OK;
}

// Version 1 for files without shared memory, version 3 for those with it.
const sqlite3_io_methods kPlain = {1,
                                   Close,
                                   Read,
                                   Write,
                                   Truncate,
                                   Sync,
                                   FileSize,
                                   Lock,
                                   Unlock,
                                   CheckReservedLock,
                                   FileControl,
                                   SectorSize,
                                   DeviceCharacteristics,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr};
const sqlite3_io_methods kShared = {3,
                                    Close,
                                    Read,
                                    Write,
                                    Truncate,
                                    Sync,
                                    FileSize,
                                    Lock,
                                    Unlock,
                                    CheckReservedLock,
                                    FileControl,
                                    SectorSize,
                                    DeviceCharacteristics,
                                    ShmMap,
                                    ShmLock,
                                    ShmBarrier,
                                    ShmUnmap,
                                    Fetch,
                                    Unfetch};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* strict = reinterpret_cast<StrictFile*>(file);
    // SQLite calls xClose on any file whose method table is set, even after a failed open, so this
    // stays null until the real file has one.
    strict->base.pMethods = nullptr;
    strict->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kHeader);
    strict->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    // The real VFS gets its own pointer, not the wrapper's, along with the part of the buffer
    // behind the header.
    int rc = gReal->xOpen(gReal, name, strict->real, flags, outFlags);
    // Tests the table rather than rc, so a failed open that still needs closing reaches Close.
    if (strict->real->pMethods != nullptr) {
        const bool shared =
            strict->real->pMethods->iVersion >= 2 && strict->real->pMethods->xShmMap != nullptr;
        strict->base.pMethods = shared ? &kShared : &kPlain;
    }
    return rc;
}

void Register() {
    gReal = sqlite3_vfs_find(nullptr);
    if (gReal == nullptr) {
        return;
    }
    // The copy keeps the entries not replaced below, such as deleting files and checking access,
    // working as in the default VFS.
    gStrict = *gReal;
    gStrict.pNext = nullptr;
    gStrict.zName = kName;
    // SQLite allocates this many bytes per file, so it must cover both parts: a header of 24 and a
    // real file of 120 need 144.
    gStrict.szOsFile = kHeader + gReal->szOsFile;
    gStrict.xOpen = Open;
    // The 0 keeps the default VFS as it is; only connections that ask for this name use the
    // wrapper.
    if (sqlite3_vfs_register(&gStrict, 0) != SQLITE_OK) {
        gReal = nullptr;
    }
}

}  // namespace

const char* StrictVfs::Name() {
    static std::once_flag once;
    // Threads that arrive during the first call wait for it to finish. A failed registration is
    // not tried again, so later calls return null too.
    std::call_once(once, Register);
    return gReal != nullptr ? kName : nullptr;
}

}  // namespace df
