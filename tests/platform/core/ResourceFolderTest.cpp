/*
 * Checks a resource folder that finds files by group and name, with a user's folder optionally
 * laid over the shipped one. The tests write real files into a temporary folder, then compare what
 * is listed, what is read by name and where new files would go. Mount sets the base folder of a
 * group and has to come before MountOver, which adds the upper one. The last test puts files that
 * cannot be read as courses beside a good one.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/core/ResourceFolder.h"
#include "support/TestEngine.h"

namespace df {
namespace {

namespace fs = std::filesystem;

// Creates missing parent folders first, since opening a stream does not. The stream is a
// temporary, so the text is flushed and closed before the function returns.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Keeps the parent folder's name in front of the file name, as in "user/Meadow.xml", so a listing
// shows which layer a file came from. The order is left as given, because it is part of what is
// checked.
std::string Names(const std::vector<ResourceFile>& files) {
    std::string names;
    for (const ResourceFile& f : files) {
        names += (names.empty() ? "" : " ") + f.path.parent_path().filename().string() + "/" +
                 f.path.filename().string();
    }
    return names;
}

// A shipped folder with a per-user folder laid over it.
struct Layers {
    // Must stay the first member: the paths below are built from it in order of declaration.
    test::TempDir dir;
    fs::path shipped = dir.path() / "shipped";
    fs::path user = dir.path() / "user";
    ResourceFolder resources;
    // Mounts both paths before either folder exists on disk; the tests create them afterwards as
    // needed.
    Layers() {
        resources.Mount("Courses", shipped);
        resources.MountOver("Courses", user);
    }
};

TEST(ResourceFolderLayers, UserFilesFollowTheShippedOnesAndReplaceTheirNamesakes) {
    struct Case {
        std::vector<std::string> shipped;
        std::vector<std::string> user;
        const char* listing;
    };
    // In the three-file clash, the user's Meadow keeps the middle slot of the shipped one, while
    // Alpine has no namesake and goes to the end.
    const Case cases[] = {
        {{"Meadow.xml", "Lakeside.xml"}, {}, "shipped/Lakeside.xml shipped/Meadow.xml"},
        {{}, {"Mine.xml"}, "user/Mine.xml"},
        // Shipped first, each folder in file-name order.
        {{"Meadow.xml", "Lakeside.xml"},
         {"Zigzag.xml", "Alpine.xml"},
         "shipped/Lakeside.xml shipped/Meadow.xml user/Alpine.xml user/Zigzag.xml"},
        // A clash: the user's course takes the shipped one's place, listed once.
        {{"Lakeside.xml", "Meadow.xml", "Switchback.xml"},
         {"Meadow.xml", "Alpine.xml"},
         "shipped/Lakeside.xml user/Meadow.xml shipped/Switchback.xml user/Alpine.xml"},
        // Names clash whatever the extension.
        {{"Meadow.xml"}, {"Meadow.txt"}, "user/Meadow.txt"},
    };
    for (const Case& c : cases) {
        Layers layers;
        // The shipped folder exists even when it has no files. The user folder appears only when a
        // file is written to it, so the first case also covers a missing upper folder.
        fs::create_directories(layers.shipped);
        for (const std::string& f : c.shipped) {
            Write(layers.shipped / f, "shipped " + f);
        }
        for (const std::string& f : c.user) {
            Write(layers.user / f, "user " + f);
        }
        EXPECT_EQ(Names(layers.resources.List("Courses")), c.listing);
    }
}

TEST(ResourceFolderLayers, LoadingByNameFindsTheListedFile) {
    Layers layers;
    Write(layers.shipped / "Meadow.xml", "shipped");
    Write(layers.shipped / "Lakeside.xml", "shipped lakeside");
    // Names are looked up without an extension. The files change between the reads below, so a
    // lookup has to follow the disk and not remember an earlier answer.
    EXPECT_EQ(layers.resources.ReadBytes("Courses/Meadow"), "shipped");

    Write(layers.user / "Meadow.xml", "mine");
    EXPECT_EQ(layers.resources.ReadBytes("Courses/Meadow"), "mine");
    EXPECT_EQ(layers.resources.ReadBytes("Courses/Lakeside"), "shipped lakeside");
    EXPECT_FALSE(layers.resources.ReadBytes("Courses/Nowhere"));

    // Removing the user's copy brings the untouched shipped course back.
    fs::remove(layers.user / "Meadow.xml");
    EXPECT_EQ(layers.resources.ReadBytes("Courses/Meadow"), "shipped");
}

TEST(ResourceFolderLayers, NewFilesBelongInTheTopFolder) {
    // Nothing is read here, so the paths need not exist. DirectoryOf keeps naming the base folder,
    // while WritableDirectoryOf moves to the one laid on top.
    ResourceFolder resources;
    EXPECT_FALSE(resources.WritableDirectoryOf("Courses"));
    resources.Mount("Courses", "/shipped");
    EXPECT_EQ(resources.WritableDirectoryOf("Courses"), fs::path("/shipped"));
    resources.MountOver("Courses", "/user");
    EXPECT_EQ(resources.WritableDirectoryOf("Courses"), fs::path("/user"));
    EXPECT_EQ(resources.DirectoryOf("Courses"), fs::path("/shipped"));
    // Mounting again starts over with one folder.
    resources.Mount("Courses", "/other");
    EXPECT_EQ(resources.WritableDirectoryOf("Courses"), fs::path("/other"));
}

TEST(ResourceFolderLayers, TheEngineLaysTheUsersCoursesOverTheShippedOnes) {
    test::TempDir dir;
    Write(dir.path() / "shipped/Meadow.xml", "shipped");
    Write(dir.path() / "user/Mine.xml", "mine");
    // The folders are filled before the engine is built from this config, and the engine does the
    // mounting itself.
    EngineConfig config;
    config.coursesDir = dir.path() / "shipped";
    config.userCoursesDir = dir.path() / "user";
    test::TestEngine game(config);
    EXPECT_EQ(Names(game.engine().resources().List("Courses")), "shipped/Meadow.xml user/Mine.xml");
    EXPECT_EQ(game.engine().resources().WritableDirectoryOf("Courses"), dir.path() / "user");
}

// A course folder with a FIFO, a link to an endless device and a file too big to be a
// course beside a good one: listing and reading never wait or run out of memory.
TEST(ResourceFolder, ListsAndReadsOnlyRegularFilesOfASaneSize) {
    test::TempDir dir;
    std::ofstream(dir.path() / "Meadow.xml") << "<Course/>";
    ASSERT_EQ(::mkfifo((dir.path() / "Pipe.xml").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir.path() / "Zero.xml");
    {
        std::ofstream big(dir.path() / "Big.xml");
        // Seeking to the limit and writing one byte gives a file of kMaxBytes + 1 without writing
        // out the rest. The inner block closes the stream, so the size is final before the folder
        // is used.
        big.seekp(static_cast<std::streamoff>(ResourceFolder::kMaxBytes));
        big << "x";
    }
    ResourceFolder folder;
    folder.Mount("Courses", dir.path());
    std::vector<std::string> names;
    for (const ResourceFile& f : folder.List("Courses")) {
        names.push_back(f.name);
    }
    // Big is listed although reading it is refused below: the listing leaves out what is not a
    // regular file, and the size limit applies on reading.
    EXPECT_EQ(names, (std::vector<std::string>{"Big", "Meadow"}));
    EXPECT_EQ(folder.ReadBytes("Courses/Meadow"), "<Course/>");
    EXPECT_EQ(folder.ReadBytes("Courses/Big"), std::nullopt);
    EXPECT_EQ(folder.ReadBytes("Courses/Pipe"), std::nullopt);
    EXPECT_EQ(folder.ReadBytes("Courses/Zero"), std::nullopt);
}

}  // namespace
}  // namespace df
