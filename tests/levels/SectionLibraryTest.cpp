/*
 * Checks the reader of section templates from single lines of text up to whole folders. Parse
 * turns text into pieces, Read adds the checks that the pieces make a playable section, and Load
 * reads a folder into a pool indexed by the number in each file name. Problems come back as errors
 * with a file and, where one applies, a line, and ReportTo writes them to a log. Resolve maps a
 * drawn number to a usable template. The folder tests write their own files into a temporary
 * folder, while the last two use the sections that the game ships.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <limits>
#include <string>

#include "app/GameApp.h"
#include "levels/SectionLibrary.h"
#include "platform/core/Log.h"
#include "support/TestEngine.h"

namespace df {
namespace {

// Read and Parse take the text, the name and the index separately, so this name only labels errors
// and no such file has to exist.
constexpr const char* kFile = "section_42.txt";

// A template that passes every check, for cases that break one thing.
const std::string kGood =
    "# a comment line\n"
    "name Corner bank   # trailing comment\n"
    "target 0.8 1.9\n"
    "target -0.4 2.4\n"
    "pocket 1.9 3.1\n"
    "hazard -1.6 0.2\n"
    "wall -2.0 -1.0 -1.0 -1.0\n"
    "block 1.0 -1.5 0.6 0.3 30\n"
    "bumper 0.0 0.5 0.25\n";

TEST(SectionLibraryParse, ReadsEveryKeyword) {
    auto r = SectionLibrary::Read(kGood, kFile, 42);
    // The message after << is evaluated only when the check fails, which is what makes front()
    // valid here: a good result has no errors to take it from.
    ASSERT_TRUE(r.ok()) << r.errors.front().ToString();
    const SectionTemplate& s = r.section;
    EXPECT_EQ(s.index, 42);
    EXPECT_EQ(s.name, "Corner bank");
    EXPECT_EQ(s.RootName(), "Section 42");
    ASSERT_EQ(s.targets.size(), 2u);
    EXPECT_FLOAT_EQ(s.targets[1].position.x, -0.4f);
    EXPECT_EQ(s.targets[1].line, 4);
    ASSERT_TRUE(s.pocket);
    EXPECT_FLOAT_EQ(s.pocket->position.y, 3.1f);
    ASSERT_EQ(s.hazards.size(), 1u);
    // Walls and blocks share one list, so the single wall and the single block make two boxes.
    ASSERT_EQ(s.boxes.size(), 2u);
    ASSERT_EQ(s.bumpers.size(), 1u);
    EXPECT_FLOAT_EQ(s.bumpers[0].radius, 0.25f);
}

TEST(SectionLibraryParse, WallBecomesABoxAlongItsEnds) {
    // Parse is used because this text has no pocket or target, which Read would report as errors.
    auto r = SectionLibrary::Parse("wall 0 0 0 2 0.2\nwall -1 1 1 1\n", kFile, 1);
    ASSERT_TRUE(r.ok());
    // From (0, 0) to (0, 2) with thickness 0.2, the box is centred at (0, 1), its length is 2 +
    // 0.2 = 2.2 and it is turned by 90 degrees. The second wall gives no thickness and gets the
    // default.
    const auto& up = r.section.boxes[0];
    EXPECT_TRUE(up.wall);
    EXPECT_NEAR(up.center.x, 0.0f, 1e-6f);
    EXPECT_NEAR(up.center.y, 1.0f, 1e-6f);
    EXPECT_NEAR(up.size.x, 2.2f, 1e-5f);  // square ends half the thickness past each point
    EXPECT_NEAR(up.size.y, 0.2f, 1e-6f);
    EXPECT_NEAR(up.angle, 90.0f, 1e-4f);
    const auto& across = r.section.boxes[1];
    EXPECT_NEAR(across.size.y, SectionTemplate::kDefaultWallThickness, 1e-6f);
    EXPECT_NEAR(across.angle, 0.0f, 1e-4f);
}

TEST(SectionLibraryParse, ToleratesWindowsLineEndsAndNoFinalNewline) {
    // The carriage return must not stay on the last field, or the name would be "A\r" and the
    // coordinate 0.5 would fail as a number.
    auto r = SectionLibrary::Read("name A\r\ntarget 0 0.5\r\npocket 0 2.5", kFile, 3);
    ASSERT_TRUE(r.ok()) << r.errors.front().ToString();
    EXPECT_EQ(r.section.name, "A");
    EXPECT_TRUE(r.section.pocket);
}

struct BadText {
    const char* text;
    // Zero marks a problem of the file as a whole, such as a missing pocket, which has no line to
    // point at.
    int line;
    const char* message;  // a part of the expected message
};

// GoogleTest finds this overload by the type's namespace and uses it to show the parameter as its
// text instead of raw bytes.
void PrintTo(const BadText& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class SectionLibraryBadText : public ::testing::TestWithParam<BadText> {};

TEST_P(SectionLibraryBadText, IsReportedWithFileAndLine) {
    const BadText& c = GetParam();
    auto r = SectionLibrary::Read(c.text, kFile, 42);
    ASSERT_FALSE(r.ok());
    // Only the first error is compared, so a case may lead to further ones without failing here.
    const SectionError& e = r.errors.front();
    EXPECT_EQ(e.file, kFile);
    EXPECT_EQ(e.line, c.line) << e.ToString();
    EXPECT_NE(e.message.find(c.message), std::string::npos) << e.ToString();
    if (c.line > 0) {
        // rfind with a start of 0 matches only at the beginning, so this checks that the printed
        // error opens with "file:line: ". File-wide errors carry no line number and are skipped.
        EXPECT_EQ(e.ToString().rfind(std::string(kFile) + ":" + std::to_string(c.line) + ": ", 0),
                  0u)
            << e.ToString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reading, SectionLibraryBadText,
    ::testing::Values(BadText{"target 0 1\ntagret 0 1\npocket 0 3\n", 2,
                              "unknown keyword 'tagret'"},
                      BadText{"target 0 1\npocket 0\n", 2, "expected 'pocket X Y'"},
                      BadText{"target 0 1 2\npocket 0 3\n", 1, "expected 'target X Y'"},
                      BadText{"target 0,5 1\npocket 0 3\n", 1, "'0,5' is not a number"},
                      BadText{"target 0 1x\npocket 0 3\n", 1, "'1x' is not a number"},
                      BadText{"target nan 1\npocket 0 3\n", 1, "'nan' is not a number"},
                      BadText{"target 0 inf\npocket 0 3\n", 1, "'inf' is not a number"},
                      BadText{"target 0 1\npocket 0 3\npocket 1 3\n", 3, "second pocket"},
                      BadText{"name A\nname B\ntarget 0 1\npocket 0 3\n", 2, "second 'name'"},
                      BadText{"name\ntarget 0 1\npocket 0 3\n", 1, "expected 'name TEXT'"},
                      BadText{"target 0 1\npocket 0 3\nwall 1 1 1 1\n", 3, "same point"},
                      BadText{"target 0 1\npocket 0 3\nwall 1 1 2 1 0\n", 3, "thickness"},
                      BadText{"target 0 1\npocket 0 3\nblock 1 1 0 0.5\n", 3, "width and height"},
                      BadText{"target 0 1\npocket 0 3\nbumper 1 1 -0.2\n", 3, "bumper radius"}));

// Placement is judged on the full outline of a piece, not on its centre. The block at -2.3 turned
// by 45 degrees reaches down (0.6 + 0.2) * 0.707 = 0.57 to about -2.87, into the band, though
// unturned it would end at -2.5. In the overlap cases the error sits on the later line and names
// the earlier piece.
INSTANTIATE_TEST_SUITE_P(
    Placement, SectionLibraryBadText,
    ::testing::Values(
        BadText{"target 0 1\n", 0, "no pocket"}, BadText{"pocket 0 3\n", 0, "no target"},
        BadText{"", 0, "no pocket"},
        // Half a disc radius past the right rail.
        BadText{"target 2.45 0\npocket 0 3\n", 1, "target reaches outside the table"},
        BadText{"target 0 1\npocket 0 3.4\n", 2, "pocket reaches outside the table"},
        BadText{"target 0 1\npocket 0 3\nwall 2.0 0 2.0 3.6\n", 3, "wall reaches outside"},
        // Inside the break band, and grazing it from above.
        BadText{"target 0 -3.3\npocket 0 3\n", 1, "target lies in the break band"},
        BadText{"target 0 1\npocket 0 3\nhazard 2.2 -2.6\n", 3, "hazard lies in the break band"},
        BadText{"target 0 1\npocket 0 3\nblock 0 -2.5 1 0.8\n", 3, "block lies in the break band"},
        // A turned block whose corner dips into the band.
        BadText{"target 0 1\npocket 0 3\nblock 0 -2.3 1.2 0.4 45\n", 3, "break band"},
        BadText{"target 0 1\ntarget 0.3 1\npocket 0 3\n", 2, "overlaps the target on line 1"},
        BadText{"target 0 2.6\npocket 0 3\n", 2, "pocket overlaps the target on line 1"},
        BadText{"target 0 1\npocket 0 3\nhazard 0.5 3\n", 3, "overlaps the pocket on line 2"},
        BadText{"target 0 1\npocket 0 3\nwall -1 1.1 1 1.1\n", 3, "wall overlaps the target"},
        BadText{"target 0 1\npocket 0 3\nbumper 0.5 3 0.2\n", 3, "bumper overlaps the pocket"},
        // Beside the block's side but inside its turned corner.
        BadText{"target 0.75 0\npocket 0 3\nblock 0 0 1 1 45\n", 3, "block overlaps the target"}));

// These are the near neighbours of the failing cases, so together they pin each limit from both
// sides: targets 0.36 apart pass where 0.3 fails. The corner of the turned unit block reaches
// 0.707 along x, so a target at 0.9 clears it where one at 0.75 does not.
TEST(SectionLibraryPlacement, CloseButClearPiecesPass) {
    // Each just clear of its neighbour, the rail or the band.
    const char* cases[] = {
        "target 0 1\ntarget 0.36 1\npocket 0 3\n",
        "target 2.37 0\npocket 0 3\n",
        "target 0 -2.62\npocket 0 3\n",
        "target -2.37 -2.0\npocket 0 3\n",
        "target 0.9 0\npocket 0 3\nblock 0 0 1 1 45\n",
        // Walls may meet: an L-shaped corner.
        "target 0 1\npocket 0 3\nwall -1 2 -1 0\nwall -1 0 1 0\nbumper -1 2 0.2\n",
    };
    for (const char* text : cases) {
        auto r = SectionLibrary::Read(text, kFile, 1);
        EXPECT_TRUE(r.ok()) << text << " -> " << r.errors.front().ToString();
    }
}

TEST(SectionLibraryPlacement, ReportsEveryProblemOfAFile) {
    auto r = SectionLibrary::Read("target 0 -3.3\ntarget 9 0\n", kFile, 1);
    ASSERT_EQ(r.errors.size(), 3u);
    EXPECT_EQ(r.errors[0].message, "no pocket");
    EXPECT_EQ(r.errors[1].line, 1);
    EXPECT_EQ(r.errors[2].line, 2);
}

class SectionLibraryFolder : public ::testing::Test {
  protected:
    void Write(const std::string& name, const std::string& text) {
        // Binary mode writes the bytes unchanged on every platform. The temporary stream closes at
        // the end of the statement, so the file is complete before a Load that follows.
        std::ofstream(dir.path() / name, std::ios::binary) << text;
    }
    test::TempDir dir;
};

// One folder holds every kind of entry. Files 0, 7 and 100 are usable, 8 and 9 have bad contents,
// 10 is a folder, and three names break the numbering rule: 5 and 007 are padded wrongly and 115
// is past the last index. README is passed over without a line.
TEST_F(SectionLibraryFolder, KeepsGoodFilesAndNamesTheBadOnes) {
    Write("section_00.txt", "target 0 1\npocket 0 3\n");
    Write("section_07.txt", kGood);
    Write("section_08.txt", "target 0 1\npocket 0 3\nhazzard 1 1\n");
    Write("section_09.txt", "target 0 1\n");
    Write("section_5.txt", "target 0 1\npocket 0 3\n");
    Write("section_100.txt", "target 0 1\npocket 0 3\n");
    Write("section_115.txt", "target 0 1\npocket 0 3\n");
    Write("section_007.txt", "target 0 1\npocket 0 3\n");
    Write("README", "not a template");
    std::filesystem::create_directory(dir.path() / "section_10.txt");

    SectionLibrary library;
    ASSERT_TRUE(library.Load(dir.path()));
    EXPECT_EQ(library.UsableIndices(), (std::vector<int>{0, 7, 100}));
    ASSERT_NE(library.Get(7), nullptr);
    EXPECT_EQ(library.Get(7)->index, 7);
    EXPECT_EQ(library.Get(7)->name, "Corner bank");
    // A template with an error is left out of the pool, so callers must be ready for null even
    // when the file exists.
    EXPECT_EQ(library.Get(8), nullptr);
    EXPECT_FALSE(library.usable(-1));
    EXPECT_FALSE(library.usable(SectionLibrary::kCapacity));

    Log log;
    // The lines are still recorded for the checks below; only their output is turned off.
    log.SetEcho(false);
    library.ReportTo(log);
    EXPECT_TRUE(log.Contains("section_08.txt:3: unknown keyword 'hazzard'"));
    EXPECT_TRUE(log.Contains("section_09.txt: no pocket"));
    EXPECT_TRUE(log.Contains("section_10.txt: is a folder, not a file"));
    std::string naming = std::string(": ") + SectionLibrary::kNamingRule;
    for (const char* name : {"section_5.txt", "section_115.txt", "section_007.txt"}) {
        EXPECT_TRUE(log.Contains(name + naming)) << name;
    }
    EXPECT_TRUE(
        log.Contains("section_01.txt to section_06.txt: missing; the nearest templates stand in"));
    // The run starts at 11 because 08, 09 and 10 exist. They have their own errors and are not
    // also called missing.
    EXPECT_TRUE(
        log.Contains("section_11.txt to section_99.txt: missing; the nearest templates stand in"));
    // Numbers above 99 are reported as missing here because section_100.txt exists; a folder with
    // none of them gets no such line.
    EXPECT_TRUE(log.Contains(
        "section_101.txt to section_114.txt: missing; the nearest templates stand in"));
    // Three bad entries, three bad names and three missing runs make nine, so nothing else is
    // logged, not even for README.
    EXPECT_EQ(log.Lines().size(), 9u);
}

TEST_F(SectionLibraryFolder, ResolvesADrawToTheNearestUsableTemplate) {
    SectionLibrary library;
    ASSERT_TRUE(library.Load(dir.path()));
    // An empty folder loads successfully but leaves nothing to choose from, and -1 says so.
    // Callers must check for it before using the result as an index.
    EXPECT_EQ(library.Resolve(5), -1);  // nothing usable yet

    Write("section_02.txt", "target 0 1\npocket 0 3\n");
    Write("section_08.txt", "target 0 1\npocket 0 3\n");
    Write("section_09.txt", "target 0 1\n");  // bad: no pocket
    ASSERT_TRUE(library.Load(dir.path()));
    // Only 2 and 8 are usable, since 9 has no pocket. A draw of 5 is three away from both and goes
    // to the lower. The extreme draws are there because their distance to a template does not fit
    // in an int.
    const std::pair<int, int> cases[] = {{2, 2},
                                         {8, 8},
                                         {9, 8},
                                         {4, 2},
                                         {6, 8},
                                         {5, 2},  // a tie goes down
                                         {-3, 2},
                                         {99, 8},
                                         {1000, 8},
                                         {std::numeric_limits<int>::min(), 2},
                                         {std::numeric_limits<int>::max(), 8}};
    for (auto [draw, expected] : cases) {
        EXPECT_EQ(library.Resolve(draw), expected) << "draw " << draw;
    }
}

TEST_F(SectionLibraryFolder, RefusesAnOversizedFileUnread) {
    // One byte over the limit. The content is a single long comment, so if it were read the error
    // would be a missing pocket instead of the size.
    Write("section_01.txt", std::string(SectionLibrary::kMaxFileBytes + 1, '#'));
    SectionLibrary library;
    ASSERT_TRUE(library.Load(dir.path()));
    EXPECT_TRUE(library.UsableIndices().empty());
    ASSERT_EQ(library.errors().size(), 3u);  // with the missing 00 and 02..99
    EXPECT_EQ(library.errors()[0].ToString(),
              "section_01.txt: is 65537 bytes; at most 65536 are read");
}

TEST_F(SectionLibraryFolder, ReloadForgetsThePreviousPool) {
    Write("section_03.txt", "target 0 1\npocket 0 3\n");
    SectionLibrary library;
    ASSERT_TRUE(library.Load(dir.path()));
    EXPECT_TRUE(library.usable(3));
    // A failed load also empties the pool and replaces the earlier errors. The first load reported
    // missing files, yet only the folder error is left afterwards.
    EXPECT_FALSE(library.Load(dir.path() / "missing"));
    EXPECT_FALSE(library.usable(3));
    ASSERT_EQ(library.errors().size(), 1u);
    EXPECT_NE(library.errors()[0].message.find("cannot list the folder"), std::string::npos);
}

// 5,000 overlapping targets in a file under the size cap used to cost half a minute, gigabytes
// and millions of log lines at every start of the play scene.
TEST(SectionLibraryLimits, ReadingStopsAtTheFirstLimitWithOneLine) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> errors;
    };
    // Every target is on the same spot, so comparing all pairs would give millions of overlaps.
    // The 16th line breaks the limit of 15, and that single error also shows that no placement
    // checks follow.
    std::string targets;
    for (int i = 0; i < 5000; ++i) {
        targets += "target 0 1\n";
    }
    std::string walls = "pocket 0 3\ntarget 0 1\n";
    for (int i = 0; i < 3000; ++i) {
        walls += "block 1 1 0.5 0.5\n";
    }
    std::string typos;
    for (int i = 0; i < 3000; ++i) {
        typos += "tagret 0 1\n";
    }
    const Case cases[] = {
        {"targets", targets, {"f.txt:16: more than 15 targets; the rest of the file is not read"}},
        {"pieces",
         walls,
         {"f.txt:67: more than 64 walls, blocks, bumpers and hazards; the rest of the file is "
          "not read"}},
    };
    for (const Case& c : cases) {
        auto r = SectionLibrary::Read(c.text, "f.txt", 1);
        std::vector<std::string> errors;
        for (const SectionError& e : r.errors) {
            errors.push_back(e.ToString());
        }
        // The whole list is compared, so any extra error beside the limit line fails the case.
        EXPECT_EQ(errors, c.errors) << c.name;
    }
    auto r = SectionLibrary::Read(typos, "f.txt", 1);
    // Ten typos are reported, then one closing line, which carries the number of the line where
    // reading stopped.
    ASSERT_EQ(r.errors.size(), SectionLibrary::kMaxErrors + 1);
    EXPECT_EQ(r.errors.back().ToString(),
              "f.txt:10: too many errors; the rest of the file is not read");
}

TEST(SectionLibraryLimits, PlacementProblemsAreCapped) {
    std::string text = "pocket 0 3\n";
    // Fifteen is the most targets a file may have, so reading finishes and the placement checks
    // run. Fifteen on one spot make 15 * 14 / 2 = 105 overlapping pairs: 10 are listed and the
    // closing line counts the other 95.
    for (int i = 0; i < 15; ++i) {
        text += "target 0 1\n";
    }
    auto r = SectionLibrary::Read(text, "f.txt", 1);
    ASSERT_EQ(r.errors.size(), SectionLibrary::kMaxErrors + 1);
    EXPECT_EQ(r.errors.back().ToString(), "f.txt: and 95 more placement problems");
}

TEST_F(SectionLibraryFolder, AFifoOrADeviceIsRefusedWithoutWaiting) {
    // Opening a FIFO for reading normally waits for a writer, and /dev/zero never ends, so the
    // kind of file has to be checked before any reading. If it were not, Load would hang here
    // instead of failing a check. The second entry is a link, which shows that the target of a
    // link is judged.
    ASSERT_EQ(::mkfifo((dir.path() / "section_04.txt").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir.path() / "section_05.txt");
    SectionLibrary library;
    ASSERT_TRUE(library.Load(dir.path()));
    Log log;
    log.SetEcho(false);
    library.ReportTo(log);
    EXPECT_TRUE(log.Contains("section_04.txt: is not a regular file"));
    EXPECT_TRUE(log.Contains("section_05.txt: is not a regular file"));
}

// A deleted template is played by its neighbour; the log names the file that is gone.
TEST_F(SectionLibraryFolder, ADeletedTemplateIsNamedOnce) {
    const std::filesystem::path shipped = std::filesystem::path(GameApp::DataDir()) / "sections";
    for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
        // Copies the shipped folder except for one file, so the only thing wrong with the copy is
        // the gap at 42.
        if (entry.path().filename() != "section_42.txt") {
            std::filesystem::copy(entry.path(), dir.path() / entry.path().filename());
        }
    }
    SectionLibrary library;
    ASSERT_TRUE(library.Load(dir.path()));
    Log log;
    log.SetEcho(false);
    library.ReportTo(log);
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"section_42.txt: missing; the nearest template stands in"});
    // Both neighbours, 41 and 43, are one away, and a tie goes to the lower.
    EXPECT_EQ(library.Resolve(42), 41);
}

TEST(SectionLibraryShipped, TheGentleBandLoadsClean) {
    SectionLibrary library;
    ASSERT_TRUE(library.Load(std::filesystem::path(GameApp::DataDir()) / "sections"));
    for (const SectionError& e : library.errors()) {
        // Adds a failure without ending the test, so all problems in the shipped folder are listed
        // in one run. This covers every file there, not only the first twenty.
        ADD_FAILURE() << e.ToString();
    }
    for (int i = 0; i < 20; ++i) {
        // This has to stop the test on failure, because Get returns null for an unusable index and
        // the next line dereferences it.
        ASSERT_TRUE(library.usable(i)) << "section " << i;
        const SectionTemplate& s = *library.Get(i);
        EXPECT_FALSE(s.name.empty()) << "section " << i;
        EXPECT_LE(s.targets.size(), 2u) << "section " << i;
    }
}

}  // namespace
}  // namespace df
