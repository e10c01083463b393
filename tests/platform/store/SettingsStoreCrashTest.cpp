// Kills a writing process at random moments and checks that the store file stays whole
// and keeps every write the store acknowledged before the kill.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "helpers/StoreWriterText.h"
#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "support/TempDir.h"

namespace df {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 120;
// Every this many kills the check goes through SettingsStore itself; in between a raw
// connection that does not checkpoint on close, so the WAL grows across runs and the
// writer meets a leftover WAL and its own checkpoints.
constexpr int kStoreCheckEvery = 10;

// On Linux /proc/self/exe links to the running test program, so the writer is found beside it
// whatever the working directory is.
fs::path WriterProgram() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "store_writer_main";
}

// One run of store_writer_main, its output read through a pipe.
class WriterProcess {
  public:
    // Starts the writer at write number `first`. The last acknowledged write begins as first - 1,
    // so a run killed before it acknowledges anything hands back the total it was given.
    WriterProcess(const fs::path& program, const fs::path& store, long first)
        : first_(first), next_(first), lastAcked_(first - 1) {
        int fds[2];
        // O_CLOEXEC closes both pipe ends in the child at exec. The copy that dup2 makes on
        // standard output does not inherit the flag and stays open.
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            problem_ = "pipe2 failed";
            return;
        }
        // The strings are built before the fork, so the child has no memory to allocate between
        // fork and exec.
        const std::string programText = program.string();
        const std::string storeText = store.string();
        const std::string firstText = std::to_string(first);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::execl(programText.c_str(), programText.c_str(), storeText.c_str(), firstText.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        // The parent's write end is closed by now. If it stayed open, the pipe would never report
        // its end and the loop in Kill would wait forever.
        fd_ = fds[0];
        if (pid_ < 0) {
            problem_ = "fork failed";
        }
    }

    // Also ends the child when a failed ASSERT leaves the test early; after an earlier Kill the
    // call does nothing.
    ~WriterProcess() {
        Kill();
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    WriterProcess(const WriterProcess&) = delete;
    WriterProcess& operator=(const WriterProcess&) = delete;

    // Waits until the first write is acknowledged; false if the output ends first.
    bool WaitForFirstAck(int timeoutMs) {
        // One fixed deadline for the whole wait. ReadSome also returns true when nothing or just
        // part of a line has come, so the time left is worked out anew on each turn.
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (lastAcked_ < first_) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !ReadSome(static_cast<int>(left.count()))) {
                return false;
            }
        }
        return true;
    }

    // Kills the writer, collects its exit status, then reads the pipe to its end. Lines written
    // before the kill are still in the pipe and count as acknowledged, so LastAcked is final only
    // after this call.
    void Kill() {
        // Covers a failed pipe or fork and a second call. The check matters because kill with a
        // pid of -1 would signal every process the user may signal.
        if (pid_ <= 0) {
            return;
        }
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status_, 0);
        pid_ = -1;
        while (ReadSome(-1)) {
        }
    }

    // False if the writer ended by itself before the signal came, because waitpid then reports
    // that earlier end.
    bool DiedOfTheKill() const { return WIFSIGNALED(status_) && WTERMSIG(status_) == SIGKILL; }
    std::string Status() const {
        if (WIFEXITED(status_)) {
            return "exited with " + std::to_string(WEXITSTATUS(status_));
        }
        return WIFSIGNALED(status_) ? "killed by signal " + std::to_string(WTERMSIG(status_))
                                    : "still running";
    }
    long LastAcked() const { return lastAcked_; }
    const std::string& Problem() const { return problem_; }

  private:
    // Reads what arrives within the timeout (-1: no limit); false at the end of the output.
    bool ReadSome(int timeoutMs) {
        pollfd poll{fd_, POLLIN, 0};
        if (::poll(&poll, 1, timeoutMs) <= 0) {
            return true;  // nothing yet
        }
        char chunk[4096];
        const ssize_t got = ::read(fd_, chunk, sizeof chunk);
        if (got <= 0) {
            return false;
        }
        pending_.append(chunk, static_cast<std::size_t>(got));
        // One read can bring several lines or a piece of one. From "5\n6\n7" the writes 5 and 6
        // are acknowledged, while "7" waits, as it might be the start of 71.
        for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
            Acknowledge(pending_.substr(0, end));
            pending_.erase(0, end + 1);
        }
        return true;
    }

    // Acknowledgements must come in unbroken order. A wrong line leaves the counters alone and is
    // kept as the problem, which the test checks after the kill.
    void Acknowledge(const std::string& line) {
        if (line != std::to_string(next_)) {
            problem_ = "expected acknowledgement " + std::to_string(next_) + ", got " + line;
            return;
        }
        lastAcked_ = next_++;
    }

    pid_t pid_ = -1;
    int fd_ = -1;
    int status_ = 0;
    long first_;
    long next_;
    long lastAcked_;
    std::string pending_;  // a line cut off by the kill is never an acknowledgement
    std::string problem_;
};

// What a check needs to look up: absent keys give nullopt, and so does the other kind.
struct View {
    std::function<std::optional<std::int64_t>(const std::string&)> integer;
    std::function<std::optional<std::string>(const std::string&)> text;
};

// Writes 0..acked were acknowledged; write acked + 1 may or may not have landed.
::testing::AssertionResult HoldsAcknowledged(const View& view, long acked) {
    for (long i = 0; i <= acked; ++i) {
        const std::string key = "k" + std::to_string(i);
        // An absent key gives nullopt, which differs from every number, so a lost value and a
        // wrong one both fail here.
        if (view.integer(key) != i) {
            return ::testing::AssertionFailure()
                   << key << " lost (acknowledged up to " << acked << ")";
        }
        if (test::StoreWriterWritesText(i) &&
            view.text("s" + std::to_string(i)) != test::StoreWriterText(i)) {
            return ::testing::AssertionFailure() << "s" << i << " lost or wrong";
        }
    }
    // The writer can be killed after a write has landed but before its line is out. With acked =
    // 7, k0 to k7 must exist, k8 may exist but must hold 8, and k9 must not exist.
    const auto inFlight = view.integer("k" + std::to_string(acked + 1));
    if (inFlight && *inFlight != acked + 1) {
        return ::testing::AssertionFailure() << "write in flight landed as " << *inFlight;
    }
    if (view.integer("k" + std::to_string(acked + 2))) {
        return ::testing::AssertionFailure() << "a write beyond the one in flight exists";
    }
    const auto last = view.integer("last");
    // "last" may already show the write in flight, so with acked = 7 both 7 and 8 pass. Before the
    // first acknowledgement there is nothing to hold it to.
    if (acked >= 0 && (!last || *last < acked || *last > acked + 1)) {
        return ::testing::AssertionFailure()
               << "\"last\" is " << (last ? std::to_string(*last) : "absent") << ", acknowledged "
               << acked;
    }
    return ::testing::AssertionSuccess();
}

// Keeps the SQLite type next to the value, so that a number stored as text is not taken for a
// number.
struct RawValue {
    int type = SQLITE_NULL;
    std::int64_t integer = 0;
    std::string text;
};

// Opens the file with plain SQLite: integrity_check, then every row.
::testing::AssertionResult RawCheck(const fs::path& path, long acked) {
    if (!fs::exists(path)) {  // killed before it created the file
        return acked < 0 ? ::testing::AssertionSuccess()
                         : ::testing::AssertionFailure() << path << " is gone";
    }
    sqlite3* db = nullptr;
    // Without the CREATE flag a missing file is an error and not a new empty database. Write
    // access lets SQLite recover the WAL that the killed writer left.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return ::testing::AssertionFailure() << "cannot open " << path;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::string integrity;
    std::map<std::string, RawValue> rows;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    // A sound file gives the single row "ok"; otherwise each row names a problem, and they are
    // joined for the message.
    while (sqlite3_step(statement) == SQLITE_ROW) {
        integrity += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    // If the kill came before the table was made, prepare fails and leaves a null statement. Step
    // then returns an error and finalize does nothing, so rows stays empty, which passes only
    // while nothing was acknowledged.
    sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        RawValue& value = rows[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))];
        value.type = sqlite3_column_type(statement, 1);
        if (value.type == SQLITE_INTEGER) {
            value.integer = sqlite3_column_int64(statement, 1);
        } else if (value.type == SQLITE_TEXT) {
            value.text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    // Judged after the close, so that an early return leaves no connection open for the next
    // writer to meet.
    if (integrity != "ok") {
        return ::testing::AssertionFailure() << "integrity_check: " << integrity;
    }
    View view{[&](const std::string& key) -> std::optional<std::int64_t> {
                  auto it = rows.find(key);
                  if (it == rows.end() || it->second.type != SQLITE_INTEGER) {
                      return std::nullopt;
                  }
                  return it->second.integer;
              },
              [&](const std::string& key) -> std::optional<std::string> {
                  auto it = rows.find(key);
                  if (it == rows.end() || it->second.type != SQLITE_TEXT) {
                      return std::nullopt;
                  }
                  return it->second.text;
              }};
    return HoldsAcknowledged(view, acked);
}

// Opens the file as the game does.
::testing::AssertionResult StoreCheck(const fs::path& path, long acked) {
    Log log;
    log.SetEcho(false);
    SettingsStore store(path, &log);
    // Anything logged while opening counts as a failure, even if all the values can still be read.
    if (!log.Lines().empty()) {
        return ::testing::AssertionFailure() << "the store logged: " << log.Lines()[0];
    }
    View view{[&](const std::string& key) -> std::optional<std::int64_t> {
                  if (!store.HasKey(key)) {
                      return std::nullopt;
                  }
                  // The fallback of -1 can never pass for a real value, since writes are numbered
                  // from 0.
                  return store.GetInt(key, -1);
              },
              [&](const std::string& key) -> std::optional<std::string> {
                  if (!store.HasKey(key)) {
                      return std::nullopt;
                  }
                  return store.GetString(key, "");
              }};
    return HoldsAcknowledged(view, acked);
}

// Setting DISCFALL_CRASH_SEED repeats the same choices and delays as an earlier run. The exact
// point of each kill still depends on how the system schedules the writer.
std::uint64_t CrashSeed() {
    if (const char* seed = std::getenv("DISCFALL_CRASH_SEED")) {
        return std::strtoull(seed, nullptr, 10);
    }
    return std::random_device{}();
}

TEST(SettingsStoreCrashTest, KilledWriterLosesNoAcknowledgedWrite) {
    const fs::path program = WriterProgram();
    ASSERT_TRUE(fs::exists(program)) << program << " is built beside the tests";
    const test::TempDir dir;
    const fs::path store = dir / "settings.db";
    const std::uint64_t seed = CrashSeed();
    SCOPED_TRACE("DISCFALL_CRASH_SEED=" + std::to_string(seed));
    std::mt19937_64 random(seed);

    // Carried from run to run over the same file, so each check covers every write acknowledged
    // since the first run, not just those of the latest.
    long acked = -1;
    int killsDuringOpen = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        WriterProcess writer(program, store, acked + 1);
        // Some kills land while the store is opened and a leftover WAL recovered.
        const bool duringOpen = random() % 5 == 0;
        if (!duringOpen) {
            ASSERT_TRUE(writer.WaitForFirstAck(20000)) << writer.Problem();
        }
        killsDuringOpen += duringOpen ? 1 : 0;
        // In microseconds: below 20 ms when the delay must span the program's start and the
        // opening of the store, below 4 ms when writes are already flowing.
        const auto maxDelay = duringOpen ? 20000 : 4000;
        std::this_thread::sleep_for(std::chrono::microseconds(random() % maxDelay));
        writer.Kill();
        // A writer that stopped by itself, for example with 127 when exec failed, would make the
        // checks below meaningless.
        ASSERT_TRUE(writer.DiedOfTheKill()) << "store_writer_main " << writer.Status();
        ASSERT_EQ(writer.Problem(), "");
        acked = writer.LastAcked();

        // Runs before StoreCheck, so it sees the files as the kill left them, before the store has
        // opened them.
        ASSERT_TRUE(RawCheck(store, acked));
        // With 120 kills this is true at 9, 19 and so on up to 119. The second condition keeps a
        // final check if kKills stops being a multiple of ten.
        if (kill % kStoreCheckEvery == kStoreCheckEvery - 1 || kill == kKills - 1) {
            ASSERT_TRUE(StoreCheck(store, acked));
        }
    }
    // Writes are numbered from 0, so the count is one more than the last number.
    RecordProperty("acknowledged_writes", static_cast<int>(acked + 1));
    RecordProperty("kills_during_open", killsDuringOpen);
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos)
            << entry.path();
    }
}

}  // namespace
}  // namespace df
