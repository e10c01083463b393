#include "platform/store/SettingsStore.h"

#include <SDL.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/SavedFiles.h"
#include "platform/store/StrictVfs.h"

namespace df {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings("
    "key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
// The value column has no declared type, so SQLite keeps integers as integers and
// texts as texts ("123" stays a text), which is how a key's kind is told apart.
constexpr const char* kSelect = "SELECT value FROM settings WHERE key = ?1";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM settings";

// How long a read may wait for another program's lock (readers of a WAL store almost never
// wait), the opening at start-up, a write from the frame (never), and the last save when the
// store closes.
constexpr int kReadWaitMs = 100;
constexpr int kOpenWaitMs = 1000;
constexpr int kFrameWriteWaitMs = 0;
constexpr int kCloseWaitMs = 2000;
constexpr int kBusySleepMs = 5;
// Kept writes are tried again this often, and the player hears of them after this long.
constexpr auto kRetryEvery = std::chrono::milliseconds(250);
constexpr auto kTellAfter = std::chrono::seconds(1);
// A store is a few kilobytes; a bigger file is not copied aside to be read.
constexpr std::uintmax_t kMaxCopyBytes = 64u << 20;

constexpr const char* kNotSavedAtAll =
    "Progress cannot be saved on this device: what you win now is lost when the game closes.";
constexpr const char* kNotSavedNow =
    "Progress cannot be saved right now. The game keeps it and saves it as soon as it can.";

// How a file looks before we trust it with the player's progress: Busy is a file that cannot
// be written for now (a lock, a full disk) and is tried again.
enum class Verdict { Usable, Damaged, Busy, Unavailable };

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

// One stored value as the store keeps it in memory: read back, waiting to be written, or
// a key waiting to be deleted.
struct Value {
    enum class Kind { Integer, Text, Other, Deleted };
    Kind kind = Kind::Deleted;
    std::int64_t integer = 0;
    std::string text;

    static Value Integer(std::int64_t v) { return {Kind::Integer, v, {}}; }
    static Value Text(std::string v) { return {Kind::Text, 0, std::move(v)}; }
    static Value Deleted() { return {}; }
};

using Settings = std::map<std::string, Value>;

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (text == nullptr) {
        return {};
    }
    return {reinterpret_cast<const char*>(text),
            static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

Value ColumnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return Value::Integer(sqlite3_column_int64(statement, column));
        case SQLITE_TEXT:
            return Value::Text(ColumnText(statement, column));
        default:
            return {Value::Kind::Other, 0, {}};
    }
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
    if (result.rc == SQLITE_IOERR_CORRUPTFS) {
        return {Verdict::Damaged, "the file ends inside a page"};
    }
    switch (result.rc & 0xff) {
        case SQLITE_IOERR:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_PROTOCOL:
            return {Verdict::Busy, result.message};
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_NOLFS:
            return {Verdict::Unavailable, result.message};
        default:
            return {Verdict::Damaged, result.message};
    }
}

// Whether the file holds a settings table of our shape; an empty database passes too.
Finding CheckShape(sqlite3* db, bool* hasTable = nullptr) {
    QueryResult schema = Query(db, "SELECT type, name FROM sqlite_master");
    if (schema.rc != SQLITE_OK) {
        return Failure(schema);
    }
    bool found = false;
    for (const auto& row : schema.rows) {
        found = found || (row[0] == "table" && row[1] == "settings");
    }
    if (hasTable != nullptr) {
        *hasTable = found;
    }
    if (schema.rows.empty()) {
        return {};  // a new, empty database
    }
    if (!found) {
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

// The full check: every page of every table, not only the settings rows, since a damaged page
// anywhere can sit in the path of a later write.
Finding Inspect(sqlite3* db) {
    QueryResult check = Query(db, "PRAGMA integrity_check(1)");
    if (check.rc != SQLITE_OK) {
        return Failure(check);
    }
    if (check.rows.empty() || check.rows[0].empty() || check.rows[0][0] != "ok") {
        std::string first = check.rows.empty() ? "no answer" : check.rows[0][0];
        std::replace(first.begin(), first.end(), '\n', ' ');  // the log takes one line
        return {Verdict::Damaged, "integrity_check: " + first};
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
    // Pages are read, never mapped, so every read goes through the strict file layer.
    for (const char* sql : {sync, "PRAGMA fullfsync=ON", "PRAGMA checkpoint_fullfsync=ON",
                            "PRAGMA wal_autocheckpoint=100", "PRAGMA mmap_size=0"}) {
        QueryResult result = Query(db, sql);
        if (result.rc != SQLITE_OK) {
            return Failure(result);
        }
    }
    // Only a new file gets its table: creating it "if not exists" would still wait for
    // another program's write lock.
    bool hasTable = false;
    Finding shape = CheckShape(db, &hasTable);
    if (shape.verdict != Verdict::Usable || hasTable) {
        return shape;
    }
    QueryResult created = Query(db, kCreateTable);
    return created.rc == SQLITE_OK ? Finding{} : Failure(created);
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

bool HasBytes(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec) && fs::file_size(path, ec) > 0 && !ec;
}

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
    return fs::path(path.string() + suffix);
}

// The store and its journals must be plain files: SQLite would wait for ever on a FIFO and
// read a device without end.
std::optional<std::string> NotAFile(const fs::path& path) {
    for (const char* suffix : {"", "-wal", "-journal", "-shm"}) {
        const fs::path file = WithSuffix(path, suffix);
        struct stat info {};
        if (::stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            return file.string() +
                   (S_ISDIR(info.st_mode) ? " is a folder" : " is not a regular file");
        }
    }
    return std::nullopt;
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

// On failure, `error` holds the message and `code` SQLite's extended code.
sqlite3* OpenDatabase(const std::string& name, int flags, std::string& error, int* code = nullptr) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &db, flags, StrictVfs::Name());
    if (rc != SQLITE_OK) {
        error = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        if (code != nullptr) {
            *code = db != nullptr ? sqlite3_extended_errcode(db) : rc;
        }
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    return db;
}

// Every settings row that still reads: from the front of the table up to the first bad page,
// then from the back down to it. Nothing from a table of another shape.
Settings ReadRows(sqlite3* db) {
    Settings found;
    if (CheckShape(db).verdict != Verdict::Usable) {
        return found;
    }
    for (const char* sql : {"SELECT key, value FROM settings ORDER BY key",
                            "SELECT key, value FROM settings ORDER BY key DESC"}) {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            rc = sqlite3_step(statement);
            if (rc == SQLITE_ROW) {
                found.emplace(ColumnText(statement, 0), ColumnValue(statement, 1));
            }
        }
        sqlite3_finalize(statement);
        if (rc == SQLITE_DONE) {
            break;  // the whole table read: no need to come from the other end
        }
    }
    return found;
}

// A scratch folder that removes itself.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "discfall-store-XXXXXX").string();
        if (!ec && ::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) {
            fs::remove_all(path_, ec);
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Reads the settings of a file this process may not write. Read in place first; a store left
// with a journal in a folder we cannot write (no room for the WAL's index, no way to roll a
// journal back) is copied to a scratch folder and read there, journal replayed.
Settings ReadableSettings(const fs::path& path) {
    if (NotAFile(path) || !Exists(path)) {
        return {};
    }
    // An empty journal holds nothing (a failed open can leave one behind).
    const bool journalLeft =
        HasBytes(WithSuffix(path, "-wal")) || HasBytes(WithSuffix(path, "-journal"));
    std::string error;
    const std::string name = journalLeft ? path.string() : FileUri(path, "immutable=1");
    if (sqlite3* db = OpenDatabase(name, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, error)) {
        // Lets SQLite read a file shorter than its header says, up to where it ends.
        Query(db, "PRAGMA writable_schema=ON");
        Settings rows = ReadRows(db);
        const bool readable = CheckShape(db).verdict == Verdict::Usable;
        sqlite3_close(db);
        if (readable || !journalLeft) {
            return rows;
        }
    }
    ScratchFolder scratch;
    std::error_code ec;
    if (scratch.path().empty() || fs::file_size(path, ec) > kMaxCopyBytes || ec) {
        return {};
    }
    const fs::path copy = scratch.path() / "settings.db";
    for (const char* suffix : {"", "-wal", "-journal"}) {
        if (Exists(WithSuffix(path, suffix))) {
            fs::copy_file(WithSuffix(path, suffix), WithSuffix(copy, suffix), ec);
        }
    }
    Settings rows;
    if (sqlite3* db = OpenDatabase(copy.string(), SQLITE_OPEN_READWRITE, error)) {
        rows = ReadRows(db);
        sqlite3_close(db);
    }
    return rows;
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
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;
    // What the busy handler may wait for another program's lock just now.
    int waitMs = kReadWaitMs;

    // Writes not yet on disk, newest value per key; a DeleteAll comes before them.
    Settings pending;
    bool pendingClearAll = false;
    // The file as it was opened, to notice it removed under the game; whether that was
    // reported since it was last written again.
    fs::path file;
    bool removalReported = false;
    // The file that could not be opened yet, and why; empty once it is open (or never will be).
    fs::path waitingFor;
    std::string waitingReason;
    int groupDepth = 0;
    std::optional<Clock::time_point> waitingSince;
    Clock::time_point lastAttempt{};
    bool deferralLogged = false;
    // The last value seen of each key, for a read the file cannot answer.
    Settings known;

    std::function<void(const std::string&)> trouble;
    std::string troubleToTell;
    bool troubleTold = false;
    std::function<void()> observer;

    ~Impl() {
        SaveBeforeClosing();
        KeepFile();
        Close();
    }

    void Report(const std::string& line) const {
        if (log != nullptr) {
            log->Write(line);
        }
    }

    // The player hears of it once, now or when someone listens.
    void Tell(const std::string& sentence) {
        if (troubleTold || !troubleToTell.empty()) {
            return;
        }
        troubleToTell = sentence;
        Deliver();
    }

    void Deliver() {
        if (trouble && !troubleToTell.empty() && !troubleTold) {
            troubleTold = true;
            trouble(troubleToTell);
        }
    }

    static int Busy(void* self, int attempts) {
        const int allowed = static_cast<Impl*>(self)->waitMs;
        if (attempts * kBusySleepMs >= allowed) {
            return 0;
        }
        sqlite3_sleep(kBusySleepMs);
        return 1;
    }

    void Close() {
        for (sqlite3_stmt** statement : {&select, &upsert, &erase, &eraseAll}) {
            sqlite3_finalize(*statement);
            *statement = nullptr;
        }
        sqlite3_close(db);
        db = nullptr;
    }

    bool Prepare() {
        const std::pair<sqlite3_stmt**, const char*> statements[] = {
            {&select, kSelect}, {&upsert, kUpsert}, {&erase, kDelete}, {&eraseAll, kDeleteAll}};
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
        int code = SQLITE_OK;
        db = OpenDatabase(path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error, &code);
        if (db == nullptr) {
            return Failure({code, error, {}});
        }
        sqlite3_busy_handler(db, Busy, this);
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
        if (finding.verdict == Verdict::Usable) {
            file = path;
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

    void OpenInMemory(Settings seed) {
        persistent = false;
        std::string error;
        db = OpenDatabase(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
        if (db == nullptr) {
            return;  // every call then answers with its default
        }
        Query(db, kCreateTable);
        Prepare();
        Carry(std::move(seed));
    }

    // Puts settings read from an old file into this store, in one transaction, under any
    // write made since.
    void Carry(Settings rows) {
        for (auto& [key, value] : rows) {
            if (value.kind == Value::Kind::Integer || value.kind == Value::Kind::Text) {
                pending.try_emplace(key, std::move(value));
            }
        }
        Flush(kFrameWriteWaitMs);
    }

    // Opens the file; a damaged one is set aside first and what still read from it goes to
    // `saved`. A Damaged verdict is a file that could not be set aside.
    Finding OpenOrSetAside(const fs::path& path, std::optional<Settings>& saved) {
        if (std::optional<std::string> problem = NotAFile(path)) {
            return {Verdict::Unavailable, *problem};
        }
        Finding finding = OpenFile(path);
        if (finding.verdict != Verdict::Damaged) {
            return finding;
        }
        Abandon();
        saved = ReadableSettings(path);
        fs::path aside;
        std::string error;
        if (!SetAside(path, aside, error)) {
            finding.reason =
                "it is damaged (" + finding.reason + ") and could not be set aside: " + error;
            return finding;
        }
        Report("Settings store " + path.string() + " is damaged (" + finding.reason +
               "); set it aside as " + aside.string() + " and started a fresh store with the " +
               Count(*saved) + " that still read");
        SavedFiles::Changed();
        return OpenFile(path);
    }

    void Open(const fs::path& path) {
        std::optional<Settings> saved;
        waitMs = kOpenWaitMs;
        Finding finding = OpenOrSetAside(path, saved);
        waitMs = kReadWaitMs;
        if (finding.verdict == Verdict::Usable) {
            persistent = true;
            if (saved) {
                Carry(std::move(*saved));
            }
            return;
        }
        Abandon();
        Settings readable = saved ? std::move(*saved) : ReadableSettings(path);
        if (finding.verdict == Verdict::Busy) {
            WaitFor(path, std::move(readable), saved.has_value(), finding.reason);
            return;
        }
        Report("Settings store " + path.string() + " cannot be written (" + finding.reason +
               "); using a store in memory with the " + Count(readable) +
               " it holds, nothing will be saved");
        OpenInMemory(std::move(readable));
        Tell(kNotSavedAtAll);
    }

    // No file open yet: reads answer with what the file held, writes are kept, and the file
    // is tried again as kept writes are. Settings from a file set aside must be written too.
    void WaitFor(const fs::path& path, Settings readable, bool fromAside,
                 const std::string& reason) {
        Report("Settings store " + path.string() + " cannot be written now (" + reason +
               "); keeping the " + Count(readable) +
               " it holds and every change, and trying again");
        waitingFor = path;
        waitingReason = reason;
        waitingSince = Clock::now();
        lastAttempt = Clock::now();
        deferralLogged = true;
        if (fromAside) {
            Carry(readable);
        }
        known = std::move(readable);
    }

    // Tries the file that could not be opened; true once it is open.
    bool Reopen(int waitLimitMs) {
        std::optional<Settings> saved;
        waitMs = waitLimitMs;
        Finding finding = OpenOrSetAside(waitingFor, saved);
        waitMs = kReadWaitMs;
        if (finding.verdict != Verdict::Usable) {
            Abandon();
            waitingReason = finding.reason;
            if (saved) {
                Carry(std::move(*saved));  // kept until a file takes them
            }
            return false;
        }
        Report("Settings store " + waitingFor.string() + " can be written again");
        waitingFor.clear();
        persistent = true;
        if (saved) {
            Carry(std::move(*saved));
        }
        if (!HasPending()) {
            waitingSince.reset();
            deferralLogged = false;
        }
        return true;
    }

    // Whether the file opened is no longer at its path (a file another program put in its
    // place is left to that program).
    bool FileRemoved() const {
        if (!persistent || file.empty() || db == nullptr) {
            return false;
        }
        struct stat info {};
        return ::stat(file.c_str(), &info) != 0 && errno == ENOENT;
    }

    void KeepFile() {
        if (FileRemoved()) {
            WriteAgain();
        }
    }

    // The file was removed while the game ran. The connection still holds every setting (in
    // the removed file), so they are copied to a new file put at the path in one rename,
    // which is then opened as at start-up; writes would otherwise go to a file nobody sees.
    void WriteAgain() {
        const fs::path path = file;
        if (!removalReported) {
            removalReported = true;
            Report("Settings store " + path.string() +
                   " was removed while the game ran; writing it again");
        }
        Query(db, "PRAGMA wal_checkpoint(TRUNCATE)");
        const fs::path fresh = WithSuffix(path, ".restoring");
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        fs::remove(fresh, ec);
        std::string error;
        bool copied = false;
        if (sqlite3* copy =
                OpenDatabase(fresh.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error)) {
            if (sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db, "main")) {
                copied = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
                copied = sqlite3_backup_finish(backup) == SQLITE_OK && copied;
            }
            copied = sqlite3_close(copy) == SQLITE_OK && copied;
        }
        if (!copied) {
            fs::remove(fresh, ec);  // tried again a few times a second, said once
            return;
        }
        removalReported = false;
        Close();
        // Journals of the removed file must not be read into the new one.
        for (const char* suffix : {"-wal", "-shm", "-journal", ".restoring-journal"}) {
            fs::remove(WithSuffix(path, suffix), ec);
        }
        fs::rename(fresh, path, ec);
        SyncDirectory(path.parent_path());
        SavedFiles::Changed();
        std::optional<Settings> saved;
        Finding finding = OpenOrSetAside(path, saved);
        if (finding.verdict != Verdict::Usable) {
            Abandon();
            persistent = false;
            WaitFor(path, ReadableSettings(path), false, finding.reason);
        }
    }

    static std::string Count(const Settings& rows) {
        std::size_t n = 0;
        for (const auto& [key, value] : rows) {
            n += value.kind == Value::Kind::Integer || value.kind == Value::Kind::Text ? 1 : 0;
        }
        return std::to_string(n) + (n == 1 ? " setting" : " settings");
    }

    // ---- reading ----

    // A kept write first, then the file, then (when the file cannot answer) the last value seen.
    std::optional<Value> Lookup(const std::string& key) {
        if (auto it = pending.find(key); it != pending.end()) {
            return it->second.kind == Value::Kind::Deleted ? std::nullopt
                                                           : std::optional<Value>(it->second);
        }
        if (pendingClearAll) {
            return std::nullopt;
        }
        if (select == nullptr) {
            return Known(key);  // no file open yet
        }
        StatementUse use(select);
        if (!BindText(select, 1, key)) {
            return std::nullopt;
        }
        waitMs = kReadWaitMs;
        int rc = sqlite3_step(select);
        if (rc == SQLITE_ROW) {
            Value value = ColumnValue(select, 0);
            known[key] = value;
            return value;
        }
        if (rc == SQLITE_DONE) {
            known.erase(key);
            return std::nullopt;
        }
        if (!readErrorReported) {
            readErrorReported = true;
            Report("Settings store could not read \"" + key + "\": " + sqlite3_errmsg(db));
        }
        return Known(key);
    }

    std::optional<Value> Known(const std::string& key) const {
        auto seen = known.find(key);
        return seen != known.end() ? std::optional<Value>(seen->second) : std::nullopt;
    }

    // ---- writing ----

    bool Put(const std::string& key, Value value) {
        known[key] = value;
        pending[key] = std::move(value);
        return groupDepth > 0 || Flush(kFrameWriteWaitMs);
    }

    bool HasPending() const { return !pending.empty() || pendingClearAll; }

    bool Step(sqlite3_stmt* statement) {
        return statement != nullptr && sqlite3_step(statement) == SQLITE_DONE;
    }

    bool WriteOne(const std::string& key, const Value& value) {
        if (value.kind == Value::Kind::Deleted) {
            StatementUse use(erase);
            return erase != nullptr && BindText(erase, 1, key) && Step(erase);
        }
        StatementUse use(upsert);
        bool bound = upsert != nullptr && BindText(upsert, 1, key) &&
                     (value.kind == Value::Kind::Integer
                          ? sqlite3_bind_int64(upsert, 2, value.integer) == SQLITE_OK
                          : BindText(upsert, 2, value.text));
        return bound && Step(upsert);
    }

    // Every kept write in one transaction, or none of them.
    bool Commit(int waitLimitMs, std::string& failure) {
        if (db == nullptr) {
            failure = "no database";
            return false;
        }
        waitMs = waitLimitMs;
        bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (ok && pendingClearAll) {
            StatementUse use(eraseAll);
            ok = Step(eraseAll);
        }
        for (auto it = pending.begin(); ok && it != pending.end(); ++it) {
            ok = WriteOne(it->first, it->second);
        }
        ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!ok) {
            failure = sqlite3_errmsg(db);
            if (sqlite3_get_autocommit(db) == 0) {
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            }
        }
        waitMs = kReadWaitMs;
        return ok;
    }

    bool Flush(int waitLimitMs) {
        if (!HasPending()) {
            return true;
        }
        lastAttempt = Clock::now();
        std::string failure;
        if (!Commit(waitLimitMs, failure)) {
            Defer(failure);
            return false;
        }
        pending.clear();
        pendingClearAll = false;
        if (deferralLogged) {
            Report("Settings store saved the settings it was keeping");
        }
        waitingSince.reset();
        deferralLogged = false;
        KeepFile();
        if (persistent) {
            SavedFiles::Changed();
        }
        if (observer && persistent) {
            observer();
        }
        return true;
    }

    void Defer(const std::string& failure) {
        if (!waitingSince) {
            waitingSince = Clock::now();
        }
        if (!deferralLogged) {
            deferralLogged = true;
            Report("Settings store could not save " + Count(pending) + " now (" + failure +
                   "); keeping them and trying again");
        }
    }

    void Retry(bool throttled) {
        if (groupDepth > 0 || (throttled && Clock::now() - lastAttempt < kRetryEvery)) {
            return;
        }
        lastAttempt = Clock::now();
        KeepFile();
        const bool waiting = !waitingFor.empty();
        if (!waiting && !HasPending()) {
            return;
        }
        if ((waiting && !Reopen(kFrameWriteWaitMs)) || !Flush(kFrameWriteWaitMs)) {
            if (HasPending() && waitingSince && Clock::now() - *waitingSince >= kTellAfter) {
                Tell(kNotSavedNow);
            }
        }
    }

    void SaveBeforeClosing() {
        if (!HasPending()) {
            return;
        }
        if (!waitingFor.empty() && !Reopen(kCloseWaitMs)) {
            Report("Settings store could not save " + Count(pending) + " before closing (" +
                   waitingReason + "); they are lost");
            return;
        }
        if (db == nullptr) {
            return;
        }
        std::string failure;
        if (!Commit(kCloseWaitMs, failure)) {
            Report("Settings store could not save " + Count(pending) + " before closing (" +
                   failure + "); they are lost");
        } else if (persistent) {
            SavedFiles::Changed();
        }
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
    std::optional<Value> value = impl_->Lookup(key);
    if (!value || value->kind != Value::Kind::Integer ||
        value->integer < std::numeric_limits<std::int32_t>::min() ||
        value->integer > std::numeric_limits<std::int32_t>::max()) {
        return defaultValue;
    }
    return static_cast<std::int32_t>(value->integer);
}

std::string SettingsStore::GetString(const std::string& key,
                                     const std::string& defaultValue) const {
    std::optional<Value> value = impl_->Lookup(key);
    if (!value || value->kind != Value::Kind::Text) {
        return defaultValue;
    }
    return value->text;
}

bool SettingsStore::HasKey(const std::string& key) const {
    return impl_->Lookup(key).has_value();
}

bool SettingsStore::SetInt(const std::string& key, std::int32_t value) {
    return impl_->Put(key, Value::Integer(value));
}

bool SettingsStore::SetString(const std::string& key, const std::string& value) {
    return impl_->Put(key, Value::Text(value));
}

void SettingsStore::DeleteKey(const std::string& key) {
    impl_->Put(key, Value::Deleted());
}

void SettingsStore::DeleteAll() {
    impl_->pending.clear();
    impl_->known.clear();
    impl_->pendingClearAll = true;
    if (impl_->groupDepth == 0) {
        impl_->Flush(kFrameWriteWaitMs);
    }
}

SettingsStore::WriteGroup::WriteGroup(SettingsStore& store) : store_(store) {
    ++store_.impl_->groupDepth;
}

SettingsStore::WriteGroup::~WriteGroup() {
    if (--store_.impl_->groupDepth == 0) {
        store_.impl_->Flush(kFrameWriteWaitMs);
    }
}

void SettingsStore::RetryPending() {
    impl_->Retry(true);
}

bool SettingsStore::SavePending() {
    impl_->Retry(false);
    return !impl_->HasPending();
}

std::size_t SettingsStore::pendingWrites() const {
    return impl_->pending.size() + (impl_->pendingClearAll ? 1 : 0);
}

void SettingsStore::SetTroubleListener(std::function<void(const std::string&)> listener) {
    impl_->trouble = std::move(listener);
    impl_->Deliver();
}

void SettingsStore::SetCommitObserver(std::function<void()> observer) {
    impl_->observer = std::move(observer);
}

}  // namespace df
