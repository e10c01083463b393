/*
 * Checks that AtomicFile::Replace either puts the complete new contents in place or reports an
 * error and leaves the old file as it was, with no extra file in the folder. Each test works in a
 * ScratchDir and compares bytes and the folder's listing afterwards; an empty optional means
 * success. FileSizeLimit provokes a write failure, and the last test takes a course through
 * CourseWriter and back through CourseReader.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <string>

#include "course/AtomicFile.h"
#include "course/CourseReader.h"
#include "course/CourseTestSupport.h"
#include "course/CourseWriter.h"

namespace df {
namespace {

using course_test::ExpectSameCourse;
using course_test::GoldenCourse;
using course_test::ReadBytes;
using course_test::ScratchDir;
using course_test::WriteBytes;

// Sorted, because a directory is listed in no particular order and callers compare the whole list.
std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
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
        // Comes before the limit is lowered: by default SIGXFSZ ends the process, while ignoring
        // it lets the write fail with an error the code under test can report.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit applies to the whole process, so it must be lifted before other code writes files;
    // the signal handler goes back last, once no write can run into the limit.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    // A copy would put the saved state back a second time, perhaps while the first object still
    // needs its limit.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST(AtomicFile, ReplacesTheOldFileAndLeavesNothingElse) {
    ScratchDir dir;
    std::filesystem::path path = dir / "Meadow.xml";
    WriteBytes(path, "old contents");
    ASSERT_EQ(AtomicFile::Replace(path, "new contents"), std::nullopt);
    EXPECT_EQ(ReadBytes(path), "new contents");
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"Meadow.xml"});

    // Covers a target that does not exist yet and contents of zero length, both of which must
    // succeed.
    ASSERT_EQ(AtomicFile::Replace(dir / "Fresh.xml", ""), std::nullopt);
    EXPECT_EQ(ReadBytes(dir / "Fresh.xml"), "");
}

TEST(AtomicFile, AFailedWriteKeepsTheOldFileWhole) {
    ScratchDir dir;
    std::filesystem::path path = dir / "Meadow.xml";
    std::string old = CourseWriter::ToXml(GoldenCourse());
    WriteBytes(path, old);

    std::optional<std::string> error;
    {
        // The new contents are four times the old size, so the write breaks off partway: with 1000
        // old bytes the limit is 1010 and 4000 are asked for. The block ends before the checks, so
        // reading back and reporting run without the limit.
        FileSizeLimit limit(old.size() + 10);
        error = AtomicFile::Replace(path, std::string(old.size() * 4, 'x'));
    }
    ASSERT_TRUE(error.has_value());
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // system's own reason open.
    EXPECT_EQ(error->rfind(path.string() + ": not written: writing: ", 0), 0u) << *error;
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"Meadow.xml"});
}

TEST(AtomicFile, ReportsAFolderThatDoesNotExist) {
    ScratchDir dir;
    std::filesystem::path path = dir / "nowhere" / "Meadow.xml";
    std::optional<std::string> error = AtomicFile::Replace(path, "x");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, path.string() +
                          ": not written: cannot create a file in its folder: No such file or "
                          "directory");
}

// The folder can be written to here, so the failure comes at the replacing step; the listing shows
// that nothing written before it is left behind.
TEST(AtomicFile, RefusesToReplaceAFolder) {
    ScratchDir dir;
    std::filesystem::create_directory(dir / "Meadow.xml");
    std::optional<std::string> error = AtomicFile::Replace(dir / "Meadow.xml", "x");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("not written: replacing the old file"), std::string::npos) << *error;
    EXPECT_TRUE(std::filesystem::is_directory(dir / "Meadow.xml"));
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"Meadow.xml"});
}

TEST(AtomicFile, KeepsThePermissionsOfTheReplacedFile) {
    ScratchDir dir;
    std::filesystem::path path = dir / "Meadow.xml";
    WriteBytes(path, "old");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    // The mode set above is 0640. The new contents must carry it over from the old file and not
    // take the default for new files.
    ASSERT_EQ(AtomicFile::Replace(path, "new"), std::nullopt);
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_write |
                                                               std::filesystem::perms::group_read);
}

TEST(CourseWriter, WritesACourseFileThatReadsBack) {
    ScratchDir dir;
    std::filesystem::path path = dir / "Golden.xml";
    ASSERT_EQ(CourseWriter::WriteFile(GoldenCourse(), path), std::nullopt);
    // Compared byte for byte with ToXml first, so a failure in the reading below points to the
    // reader and not to the write.
    EXPECT_EQ(ReadBytes(path), CourseWriter::ToXml(GoldenCourse()));
    CourseReadResult read = CourseReader::ReadFile(path);
    ASSERT_TRUE(read.ok()) << read.error;
    ExpectSameCourse(GoldenCourse(), *read.course);
}

}  // namespace
}  // namespace df
