/*
 * Checks that a file is replaced whole or not at all: either the new bytes stand under its name,
 * or the old ones stay and an error text comes back. The tests work in a temporary folder, go
 * through the one-shot Replace or through Write calls ended by Commit, then compare the bytes read
 * back with what was expected. Several also compare the folder listing, so a stray temporary file
 * fails them as surely as wrong contents. A full disk is imitated by a size limit on the whole
 * process, which has to be lifted again before the checks.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "support/TestEngine.h"

namespace df {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes untranslated. A path that cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that closes at the end of the statement, so the bytes are written
// before a caller changes the file's time or permissions.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Lists dot files, folders and links too. The iterator's order is unspecified, hence the sort
// before names are compared.
std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Makes every write beyond `bytes` fail, as a full disk would, for as long as it lives.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Ignored before the limit is lowered: by default this signal ends the process, while
        // ignored it lets the write fail with an error.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit drops. The hard one stays, so the destructor may raise the soft
        // limit again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes back first, so no write can meet it once the old signal handler is in
        // place.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    // A copy would restore the limit and the handler a second time.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST(AtomicFile, ReplacesTheOldFileAndLeavesNothingElse) {
    test::TempDir dir;
    fs::path path = dir.path() / "Meadow.xml";
    WriteBytes(path, "old contents");
    ASSERT_EQ(AtomicFile::Replace(path, "new contents"), std::nullopt);
    EXPECT_EQ(ReadBytes(path), "new contents");
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"Meadow.xml"});

    // No old file is needed, and empty contents still make a file.
    ASSERT_EQ(AtomicFile::Replace(dir.path() / "Fresh.xml", ""), std::nullopt);
    EXPECT_EQ(ReadBytes(dir.path() / "Fresh.xml"), "");
}

// What a killed save leaves is removed once it is a minute old; nothing else is, however like
// it its name looks.
TEST(AtomicFile, LeftoversOfAKilledSaveGoAndNothingElseDoes) {
    test::TempDir dir;
    const fs::path folder = dir.path();
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    // A leftover's name is a dot, the file name with its extension, ".tmp-", a number, a dash and
    // a number.
    const std::vector<std::string> leftovers = {".Meadow.xml.tmp-4242-0",
                                                ".Pebble Lagoon.xml.tmp-1-17"};
    // Each name breaks that pattern in one place: no second number, a letter for a number, another
    // extension, no leading dot, a tail after the numbers, nothing before the extension, or an
    // empty first number.
    const std::vector<std::string> kept = {
        "Meadow.xml",          ".Meadow.xml.tmp-4242", ".Meadow.xml.tmp-x-0",
        ".Meadow.png.tmp-1-0", "Meadow.xml.tmp-1-0",   ".Meadow.xml.tmp-1-0~",
        ".xml.tmp-1-0",        ".Meadow.xml.tmp--0",   ".Meadow.xml.tmp-1-0.bak"};
    for (const std::string& name : leftovers) {
        WriteBytes(folder / name, "cut short");
        // Five minutes is past the one-minute age asked for below, so for these files the name
        // alone decides.
        fs::last_write_time(folder / name, old);
    }
    for (const std::string& name : kept) {
        WriteBytes(folder / name, "mine");
        fs::last_write_time(folder / name, old);
    }
    // These three names do fit the pattern. The first file is spared for its age, the next entry
    // for being a folder.
    WriteBytes(folder / ".Fresh.xml.tmp-9-3", "a save at work");
    fs::create_directory(folder / ".Dir.xml.tmp-1-1");
    fs::last_write_time(folder / ".Dir.xml.tmp-1-1", old);
    // The link's target is an old regular file, so a check that followed the link would take it
    // for a leftover.
    fs::create_symlink(folder / "Meadow.xml", folder / ".Link.xml.tmp-1-2");

    EXPECT_EQ(AtomicFile::RemoveLeftovers(folder, ".xml", std::chrono::minutes(1)), 2);
    std::vector<std::string> expected = kept;
    expected.insert(expected.end(),
                    {".Fresh.xml.tmp-9-3", ".Dir.xml.tmp-1-1", ".Link.xml.tmp-1-2"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FilesIn(folder), expected);
    EXPECT_EQ(ReadBytes(folder / "Meadow.xml"), "mine");
    // A missing folder counts as nothing removed, not as an error.
    EXPECT_EQ(AtomicFile::RemoveLeftovers(folder / "nowhere", ".xml", std::chrono::minutes(1)), 0);
}

TEST(AtomicFile, AFailedWriteKeepsTheOldFileWhole) {
    test::TempDir dir;
    fs::path path = dir.path() / "Meadow.xml";
    const std::string old(5000, 'o');
    WriteBytes(path, old);

    // Declared outside the block so that the limit is gone before the checks, whose own output may
    // go to a file.
    std::optional<std::string> error;
    {
        // With 5000 old bytes the limit is 5010, and the 20000 new ones must cross it.
        FileSizeLimit limit(old.size() + 10);
        error = AtomicFile::Replace(path, std::string(old.size() * 4, 'x'));
    }
    ASSERT_TRUE(error.has_value());
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(error->rfind(path.string() + ": not written: writing: ", 0), 0u) << *error;
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"Meadow.xml"});
}

// A recording that grows past the limit fails at the write that crosses it, keeps failing,
// and its commit reports the first error without touching the old file.
TEST(AtomicFile, PieceByPieceFailsAtTheFirstShortWriteAndKeepsTheOldFile) {
    test::TempDir dir;
    fs::path path = dir.path() / "session.txt";
    WriteBytes(path, "old");
    std::optional<std::string> error;
    {
        FileSizeLimit limit(1000);
        AtomicFile file(path);
        ASSERT_TRUE(file.ok()) << file.error();
        // 600 bytes fit under 1000; the next 600 would make 1200, and that Write itself has to
        // return false, not just the Commit.
        EXPECT_TRUE(file.Write(std::string(600, 'a')));
        EXPECT_FALSE(file.Write(std::string(600, 'b')));
        EXPECT_FALSE(file.Write("c"));
        error = file.Commit();
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("not written: writing: File too large"), std::string::npos) << *error;
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"session.txt"});
}

TEST(AtomicFile, PiecesReachThePathOnlyAtCommit) {
    test::TempDir dir;
    fs::path path = dir.path() / "session.txt";
    {
        AtomicFile file(path);
        ASSERT_TRUE(file.Write("0 down 1 2\n"));
        ASSERT_TRUE(file.Write("1 up 1 2\n"));
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(file.Commit(), std::nullopt);
    }
    EXPECT_EQ(ReadBytes(path), "0 down 1 2\n1 up 1 2\n");
    {
        // Destroyed without a Commit, it must leave the committed text alone and take its
        // temporary file with it.
        AtomicFile abandoned(path);
        abandoned.Write("never committed");
    }
    EXPECT_EQ(ReadBytes(path), "0 down 1 2\n1 up 1 2\n");
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"session.txt"});
}

TEST(AtomicFile, ReportsAFolderThatDoesNotExist) {
    test::TempDir dir;
    fs::path path = dir.path() / "nowhere" / "Meadow.xml";
    std::optional<std::string> error = AtomicFile::Replace(path, "x");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, path.string() +
                          ": not written: cannot create a file in its folder: No such file or "
                          "directory");
}

// Renaming over a device or a FIFO would replace the node itself (as root, /dev/full).
TEST(AtomicFile, RefusesToReplaceWhatIsNotARegularFile) {
    test::TempDir dir;
    fs::create_directory(dir.path() / "Meadow.xml");
    ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
    struct Case {
        fs::path path;
        const char* error;
    };
    // The folder is turned down only at the replacing step, the pipe and the device for their
    // kind.
    const Case cases[] = {
        {dir.path() / "Meadow.xml", "not written: replacing the old file: Is a directory"},
        {dir.path() / "pipe", "not written: not a regular file"},
        {"/dev/full", "not written: not a regular file"},
    };
    for (const Case& c : cases) {
        std::optional<std::string> error = AtomicFile::Replace(c.path, "x");
        ASSERT_TRUE(error.has_value()) << c.path;
        EXPECT_EQ(*error, c.path.string() + ": " + c.error);
    }
    EXPECT_TRUE(fs::is_directory(dir.path() / "Meadow.xml"));
    EXPECT_TRUE(fs::is_fifo(dir.path() / "pipe"));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    // The folder's late failure must not leave a temporary file behind either.
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"Meadow.xml", "pipe"}));
}

TEST(AtomicFile, KeepsThePermissionsOfTheReplacedFile) {
    test::TempDir dir;
    fs::path path = dir.path() / "Meadow.xml";
    WriteBytes(path, "old");
    // This is 0640, which differs from both 0600 and the 0644 a new file gets under the common
    // umask 022, so a match means the mode was carried over.
    const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(path, mode);
    ASSERT_EQ(AtomicFile::Replace(path, "new"), std::nullopt);
    EXPECT_EQ(fs::status(path).permissions(), mode);
}

}  // namespace
}  // namespace df
