/*
 * Checks how files are read within a byte limit and how text is shortened for messages. Reading
 * yields the bytes or fills in an error, and the tests compare that error word for word. The
 * refused inputs include ones that would block or have no end, so a regression may show up as a
 * hang instead of a failed check.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/DataFile.h"
#include "platform/core/Excerpt.h"
#include "support/TestEngine.h"

namespace df {
namespace {

namespace fs = std::filesystem;

TEST(DataFile, ReadsARegularFileWhole) {
    test::TempDir dir;
    // The explicit length keeps the string from ending at the inner zero: 17 bytes are written out
    // and the literal's own terminator makes 18. The limit passed below equals the size, so the
    // limit itself is still allowed.
    const std::string bytes = std::string("line one\n\0binary\xff", 18);
    std::ofstream(dir.path() / "data.txt", std::ios::binary) << bytes;
    std::string error;
    EXPECT_EQ(DataFile::Read(dir.path() / "data.txt", bytes.size(), error), bytes);
    std::ofstream(dir.path() / "empty.txt", std::ios::binary).flush();
    // An empty file under a limit of 0 is a success with no bytes, not a failure.
    EXPECT_EQ(DataFile::Read(dir.path() / "empty.txt", 0, error), "");
}

// Each of these used to hang the game, or read until memory ran out.
TEST(DataFile, RefusesWhatIsNotARegularFileAtOnce) {
    test::TempDir dir;
    // Opening a FIFO for reading normally waits for a writer, and none comes here.
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir.path() / "zero-link");
    // One byte over the limit of 1000 used below.
    std::ofstream(dir.path() / "big.txt") << std::string(1001, 'x');
    struct Case {
        fs::path path;
        const char* error;
    };
    const Case cases[] = {
        {dir.path() / "fifo", "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
        {dir.path() / "zero-link", "is not a regular file"},
        {dir.path(), "is a folder, not a file"},
        {dir.path() / "big.txt", "is 1001 bytes; at most 1000 are read"},
        {dir.path() / "missing.txt", "cannot be opened: No such file or directory"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(DataFile::Read(c.path, 1000, error)) << c.path;
        EXPECT_EQ(error, c.error) << c.path;
    }
}

TEST(Excerpt, QuotesShortTextAndCutsLongTextOnACharacter) {
    struct Case {
        std::string text;
        std::string quoted;
    };
    // Control bytes come out as \x and two hex digits, and the dots of a cut text stay inside the
    // quotes. In the last case byte 40 is only half a letter, so the cut falls back to 39.
    const Case cases[] = {
        {"tagret", "'tagret'"},
        {"", "''"},
        {"a\nb\x1b[2J", "'a\\x0Ab\\x1B[2J'"},
        {std::string(20'000'000, 'w'), "'" + std::string(40, 'w') + "...'"},
        // 39 bytes, then a two-byte letter that would be split at byte 40
        {std::string(39, 'a') + "\xC3\xA9tail", "'" + std::string(39, 'a') + "...'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Excerpt::Quoted(c.text), c.quoted);
    }
}

}  // namespace
}  // namespace df
