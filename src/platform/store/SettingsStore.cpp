#include "platform/store/SettingsStore.h"

#include <SDL.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/SavedFiles.h"

namespace df {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings("
    "key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
// The value column has no declared type, so SQLite keeps integers as integers and
// texts as texts ("123" stays a text), which is how a key's kind is told apart.
constexpr const char* kSelect = "SELECT value FROM settings WHERE key = ?1";
constexpr const char* kHas = "SELECT 1 FROM settings WHERE key = ?1";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM settings";

// How a file looks before we trust it with the player's progress.
enum class Verdict { Usable, Damaged, Unavailable };

struct Finding {
    Verdict verdict = Verdict::Usable;
    std::string reason;
};

using Rows = std::vector<std::vector<std::string>>;

struct QueryResult {
    int rc = SQLITE_OK;
    std::string message;
    Rows rows;
};

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (text == nullptr) {
        return {};
    }
    return {reinterpret_cast<const char*>(text),
            static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

QueryResult Query(sqlite3* db, const char* sql) {
    QueryResult result;
    sqlite3_stmt* statement = nullptr;
    result.rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    while (result.rc == SQLITE_OK || result.rc == SQLITE_ROW) {
        result.rc = sqlite3_step(statement);
        if (result.rc == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                row.push_back(ColumnText(statement, c));
            }
            result.rows.push_back(std::move(row));
        }
    }
    if (result.rc == SQLITE_DONE) {
        result.rc = SQLITE_OK;
    } else {
        result.message = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    return result;
}

// Errors that say something about the file's contents set it aside; errors of the
// file system or of locking leave the file alone for a later launch.
Finding Failure(const QueryResult& result) {
    switch (result.rc & 0xff) {
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_AUTH:
        case SQLITE_NOLFS:
        case SQLITE_PROTOCOL:
            return {Verdict::Unavailable, result.message};
        default:
            return {Verdict::Damaged, result.message};
    }
}

Finding CheckShape(sqlite3* db) {
    QueryResult schema = Query(db, "SELECT type, name FROM sqlite_master");
    if (schema.rc != SQLITE_OK) {
        return Failure(schema);
    }
    if (schema.rows.empty()) {
        return {};  // a new, empty database
    }
    bool hasTable = false;
    for (const auto& row : schema.rows) {
        hasTable = hasTable || (row[0] == "table" && row[1] == "settings");
    }
    if (!hasTable) {
        return {Verdict::Damaged, "a database without a settings table"};
    }
    QueryResult columns = Query(db, "SELECT name, type, pk FROM pragma_table_info('settings')");
    if (columns.rc != SQLITE_OK) {
        return Failure(columns);
    }
    const Rows expected = {{"key", "TEXT", "1"}, {"value", "", "0"}};
    if (columns.rows != expected) {
        return {Verdict::Damaged, "the settings table has an unknown shape"};
    }
    return {};
}

Finding Inspect(sqlite3* db) {
    QueryResult check = Query(db, "PRAGMA quick_check");
    if (check.rc != SQLITE_OK) {
        return Failure(check);
    }
    if (check.rows.empty() || check.rows[0].empty() || check.rows[0][0] != "ok") {
        std::string first = check.rows.empty() ? "no answer" : check.rows[0][0];
        std::replace(first.begin(), first.end(), '\n', ' ');  // the log takes one line
        return {Verdict::Damaged, "quick_check: " + first};
    }
    return CheckShape(db);
}

// WAL with synchronous=FULL: a commit appends to the WAL and fsyncs it before the call
// returns, so it survives SIGKILL and power loss, at one fsync per write (a rollback
// journal needs several, and synchronous=EXTRA for its directory). fullfsync only
// matters on Apple systems, where plain fsync leaves data in the drive's cache.
Finding Configure(sqlite3* db) {
    QueryResult mode = Query(db, "PRAGMA journal_mode=WAL");
    if (mode.rc != SQLITE_OK) {
        return Failure(mode);
    }
    const bool wal = !mode.rows.empty() && mode.rows[0][0] == "wal";
    // Without WAL (no shared memory on this file system) the rollback journal's
    // unlink is the commit, which only EXTRA makes durable.
    const char* sync = wal ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=EXTRA";
    // A settings store changes a few keys at a time: checkpoint every 100 pages (400 KB)
    // rather than 1000, so the WAL kept on disk and replayed at start-up stays small.
    for (const char* sql : {sync, "PRAGMA fullfsync=ON", "PRAGMA checkpoint_fullfsync=ON",
                            "PRAGMA wal_autocheckpoint=100", kCreateTable}) {
        QueryResult result = Query(db, sql);
        if (result.rc != SQLITE_OK) {
            return Failure(result);
        }
    }
    return {};
}

void SyncDirectory(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
    return fs::path(path.string() + suffix);
}

fs::path AsideName(const fs::path& path) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path.string() + ".damaged-" + stamp;
    fs::path candidate = base;
    for (int n = 2; Exists(candidate) || Exists(WithSuffix(candidate, "-wal")); ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

// Moves the file and its journal aside together, so the set-aside copy stays whole and
// the fresh store does not pick up a journal that belongs to the old one.
bool SetAside(const fs::path& path, fs::path& aside, std::string& error) {
    aside = AsideName(path);
    std::error_code ec;
    // Journals first: a fresh store must never start next to the old one's journal.
    for (const char* suffix : {"-wal", "-journal"}) {
        const fs::path companion = WithSuffix(path, suffix);
        if (!Exists(companion)) {
            continue;
        }
        const std::uintmax_t size = fs::file_size(companion, ec);
        if (!ec && size > 0) {
            fs::rename(companion, WithSuffix(aside, suffix), ec);
        } else {
            fs::remove(companion, ec);
        }
    }
    fs::remove(WithSuffix(path, "-shm"), ec);  // only an index of the WAL
    fs::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    SyncDirectory(path.parent_path());
    return true;
}

std::string FileUri(const fs::path& path, const char* query) {
    std::string uri = "file:";
    for (unsigned char c : path.string()) {
        if (std::isalnum(c) != 0 || std::strchr("/-._~", c) != nullptr) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?" + query;
}

sqlite3* OpenDatabase(const std::string& name, int flags, std::string& error) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        error = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    return db;
}

// Opens the file read-only to carry its values into a store in memory. A WAL database
// can only be read without its shared-memory index when marked immutable, which is safe
// when no WAL file is left over.
sqlite3* OpenForReading(const fs::path& path) {
    std::string error;
    const bool walLeft = Exists(WithSuffix(path, "-wal"));
    const std::string name = walLeft ? path.string() : FileUri(path, "immutable=1");
    sqlite3* db = OpenDatabase(name, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, error);
    if (db != nullptr && Inspect(db).verdict != Verdict::Usable) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

bool CopyDatabase(sqlite3* from, sqlite3* to) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (backup == nullptr) {
        return false;
    }
    int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    return rc == SQLITE_DONE;
}

// Resets a cached statement when a call is done with it, so no read stays open.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        if (statement_ != nullptr) {
            sqlite3_reset(statement_);
            sqlite3_clear_bindings(statement_);
        }
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

  private:
    sqlite3_stmt* statement_;
};

// Binds without a copy (no destructor): bindings are cleared before the text goes away.
bool BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), nullptr, SQLITE_UTF8) ==
           SQLITE_OK;
}

}  // namespace

struct SettingsStore::Impl {
    Log* log = nullptr;
    sqlite3* db = nullptr;
    bool persistent = false;
    bool readErrorReported = false;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;

    ~Impl() { Close(); }

    void Report(const std::string& line) const {
        if (log != nullptr) {
            log->Write(line);
        }
    }

    void Close() {
        for (sqlite3_stmt** statement : {&select, &has, &upsert, &erase, &eraseAll}) {
            sqlite3_finalize(*statement);
            *statement = nullptr;
        }
        sqlite3_close(db);
        db = nullptr;
    }

    bool Prepare() {
        const std::pair<sqlite3_stmt**, const char*> statements[] = {{&select, kSelect},
                                                                     {&has, kHas},
                                                                     {&upsert, kUpsert},
                                                                     {&erase, kDelete},
                                                                     {&eraseAll, kDeleteAll}};
        for (const auto& [statement, sql] : statements) {
            if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) !=
                SQLITE_OK) {
                return false;
            }
        }
        return true;
    }

    Finding OpenFile(const fs::path& path) {
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        if (::access(path.parent_path().c_str(), W_OK) != 0) {
            return {Verdict::Unavailable, "its folder is not writable"};
        }
        const bool existed = Exists(path);
        std::string error;
        db = OpenDatabase(path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
        if (db == nullptr) {
            return {Verdict::Unavailable, error};
        }
        if (sqlite3_db_readonly(db, "main") == 1) {
            return {Verdict::Unavailable, "the file is read-only"};
        }
        Finding finding = Inspect(db);
        if (finding.verdict == Verdict::Usable) {
            finding = Configure(db);
        }
        if (finding.verdict == Verdict::Usable && !Prepare()) {
            finding = {Verdict::Unavailable, sqlite3_errmsg(db)};
        }
        if (finding.verdict == Verdict::Usable && !existed) {
            SyncDirectory(path.parent_path());
        }
        return finding;
    }

    // Gives up the connection to a file that will not be used, leaving the file as it
    // was: no checkpoint of its WAL into a damaged database.
    void Abandon() {
        if (db != nullptr) {
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        }
        Close();
    }

    void OpenInMemory(const fs::path& seedFrom) {
        std::string error;
        db = OpenDatabase(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
        if (db == nullptr) {
            return;  // every call then answers with its default
        }
        if (!seedFrom.empty()) {
            if (sqlite3* source = OpenForReading(seedFrom)) {
                CopyDatabase(source, db);
                sqlite3_close(source);
            }
        }
        Query(db, kCreateTable);
        Prepare();
        persistent = false;
    }

    void Open(const fs::path& path) {
        Finding finding = OpenFile(path);
        if (finding.verdict == Verdict::Damaged) {
            Abandon();
            fs::path aside;
            std::string error;
            if (!SetAside(path, aside, error)) {
                Report("Settings store " + path.string() + " is damaged (" + finding.reason +
                       ") and could not be set aside (" + error +
                       "); using a store in memory, nothing will be saved");
                OpenInMemory({});
                return;
            }
            Report("Settings store " + path.string() + " is damaged (" + finding.reason +
                   "); set it aside as " + aside.string() + " and started a fresh store");
            finding = OpenFile(path);
            SavedFiles::Changed();
        }
        if (finding.verdict != Verdict::Usable) {
            Abandon();
            Report("Settings store " + path.string() + " cannot be written (" + finding.reason +
                   "); using a store in memory, nothing will be saved");
            OpenInMemory(path);
            return;
        }
        persistent = true;
    }

    // Steps a cached read; true with the statement on its row when the key exists.
    bool Find(sqlite3_stmt* statement, const std::string& key) {
        if (statement == nullptr || !BindText(statement, 1, key)) {
            return false;
        }
        int rc = sqlite3_step(statement);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE && !readErrorReported) {
            readErrorReported = true;
            Report("Settings store could not read \"" + key + "\": " + sqlite3_errmsg(db));
        }
        return rc == SQLITE_ROW;
    }

    bool Write(sqlite3_stmt* statement, const std::string& key, bool bound) {
        if (statement == nullptr) {
            return false;
        }
        if (bound && sqlite3_step(statement) == SQLITE_DONE) {
            if (persistent) {
                SavedFiles::Changed();
            }
            return true;
        }
        Report("Settings store could not save \"" + key + "\": " + sqlite3_errmsg(db));
        return false;
    }
};

SettingsStore::SettingsStore(std::filesystem::path path, Log* log)
    : path_(std::move(path)), log_(log), impl_(std::make_unique<Impl>()) {
    impl_->log = log_;
    if (path_.empty()) {
        impl_->OpenInMemory({});
        return;
    }
    std::error_code ec;
    // Absolute, so a name starting with "file:" is never read as a URI.
    fs::path absolute = fs::absolute(path_, ec);
    if (!ec) {
        path_ = absolute;
    }
    impl_->Open(path_);
}

SettingsStore::~SettingsStore() = default;

std::filesystem::path SettingsStore::DefaultPath() {
    char* dir = SDL_GetPrefPath("Discfall", "Discfall");
    if (dir == nullptr) {
        return fs::path(".") / "discfall-settings.db";
    }
    fs::path path = fs::path(dir) / "settings.db";
    SDL_free(dir);
    return path;
}

bool SettingsStore::IsPersistent() const {
    return impl_->persistent;
}

std::int32_t SettingsStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
    StatementUse use(impl_->select);
    if (!impl_->Find(impl_->select, key) ||
        sqlite3_column_type(impl_->select, 0) != SQLITE_INTEGER) {
        return defaultValue;
    }
    sqlite3_int64 value = sqlite3_column_int64(impl_->select, 0);
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return defaultValue;
    }
    return static_cast<std::int32_t>(value);
}

std::string SettingsStore::GetString(const std::string& key,
                                     const std::string& defaultValue) const {
    StatementUse use(impl_->select);
    if (!impl_->Find(impl_->select, key) || sqlite3_column_type(impl_->select, 0) != SQLITE_TEXT) {
        return defaultValue;
    }
    return ColumnText(impl_->select, 0);
}

bool SettingsStore::HasKey(const std::string& key) const {
    StatementUse use(impl_->has);
    return impl_->Find(impl_->has, key);
}

bool SettingsStore::SetInt(const std::string& key, std::int32_t value) {
    StatementUse use(impl_->upsert);
    bool bound =
        BindText(impl_->upsert, 1, key) && sqlite3_bind_int64(impl_->upsert, 2, value) == SQLITE_OK;
    return impl_->Write(impl_->upsert, key, bound);
}

bool SettingsStore::SetString(const std::string& key, const std::string& value) {
    StatementUse use(impl_->upsert);
    bool bound = BindText(impl_->upsert, 1, key) && BindText(impl_->upsert, 2, value);
    return impl_->Write(impl_->upsert, key, bound);
}

void SettingsStore::DeleteKey(const std::string& key) {
    StatementUse use(impl_->erase);
    impl_->Write(impl_->erase, key, BindText(impl_->erase, 1, key));
}

void SettingsStore::DeleteAll() {
    StatementUse use(impl_->eraseAll);
    impl_->Write(impl_->eraseAll, "*", true);
}

}  // namespace df
