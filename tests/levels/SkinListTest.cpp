/*
 * Checks how skin lines are read and that the shipped skins.txt holds skins a player can tell
 * apart. Most tests feed text to LoadText and compare the resulting slots and errors; the others
 * go through Load with real, missing or unreadable paths. The common rule is that a skin keeps the
 * number written on its line: a bad or missing line leaves a slot that looks like skin 0, and
 * later skins do not move up. Even a failed load leaves the classic skin to draw with.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/GameApp.h"
#include "levels/SkinList.h"
#include "platform/core/Log.h"
#include "support/TestEngine.h"

namespace df {
namespace {

// Adds up the differences of the three colour channels and ignores alpha. White against black
// gives 3; two greys 0.1 apart in each channel give 0.3.
float ColourGap(Color a, Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST(SkinListShipped, HoldsManyDistinctSkinsWithTheClassicFirst) {
    SkinList list;
    ASSERT_TRUE(list.Load(std::filesystem::path(GameApp::DataDir()) / "skins.txt"));
    for (const auto& e : list.errors()) {
        ADD_FAILURE() << e.ToString("skins.txt");
    }
    ASSERT_GE(list.count(), 64);

    const Skin& classic = list.at(0);
    EXPECT_EQ(classic.name, "Classic White");
    EXPECT_EQ(classic.look.pattern, DiscSkin::Pattern::Plain);
    EXPECT_GT(classic.look.base.r, 0.9f);
    EXPECT_GT(classic.look.base.g, 0.9f);
    EXPECT_GT(classic.look.base.b, 0.9f);

    std::set<std::string> names;
    std::set<int> patterns;
    // Each skin is compared with the ones before it, so a pair is checked once.
    for (int i = 0; i < list.count(); ++i) {
        const Skin& s = list.at(i);
        EXPECT_TRUE(s.listed) << i;
        EXPECT_EQ(s.index, i);
        EXPECT_TRUE(names.insert(s.name).second) << "name used twice: " << s.name;
        patterns.insert(static_cast<int>(s.look.pattern));
        // A pattern needs contrast to show at disc size.
        if (s.look.pattern != DiscSkin::Pattern::Plain) {
            EXPECT_GT(ColourGap(s.look.base, s.look.accent), 0.35f) << s.name;
        }
        // Two skins with one pattern must differ clearly in colour.
        for (int j = 0; j < i; ++j) {
            const Skin& o = list.at(j);
            if (o.look.pattern != s.look.pattern) {
                continue;
            }
            // Base and accent gaps count together: 0.2 between the bases and 0.15 between the
            // accents passes at 0.35, though neither would alone.
            float gap =
                ColourGap(s.look.base, o.look.base) + ColourGap(s.look.accent, o.look.accent);
            EXPECT_GT(gap, 0.3f) << s.name << " looks like " << o.name;
        }
    }
    // The set holds each pattern once, so this size means that no pattern is left without a skin.
    EXPECT_EQ(patterns.size(), static_cast<std::size_t>(DiscSkin::kPatternCount));
}

TEST(SkinListRead, ReadsColoursPatternAndTheNameToTheEnd) {
    SkinList list;
    list.LoadText(
        "# index pattern base accent name\n"
        "\n"
        "0 plain #F4F4F0 #BDBDB5 Classic White\n"
        "  1\tswirl   #1E6FD9 #ff0080   Deep Ocean   \r\n");
    EXPECT_TRUE(list.errors().empty());
    ASSERT_EQ(list.count(), 2);
    // This line was written with leading spaces, a tab, repeated spaces, lowercase hex digits and
    // a carriage return at the end. The name keeps its inner space but loses the padding around
    // it.
    const Skin& s = list.at(1);
    EXPECT_EQ(s.name, "Deep Ocean");
    EXPECT_EQ(s.look.pattern, DiscSkin::Pattern::Swirl);
    EXPECT_EQ(s.look.base, Color::Hex(0x1E6FD9));
    EXPECT_EQ(s.look.accent, Color::Hex(0xFF0080));
}

// One faulty line and a part of the message it must produce; the message is searched for, not
// compared whole.
struct BadLine {
    const char* line;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup and shows the line itself when a case fails,
// instead of the raw struct.
void PrintTo(const BadLine& c, std::ostream* os) {
    *os << '"' << c.line << '"';
}

class SkinListBadLine : public ::testing::TestWithParam<BadLine> {};

// The bad line sits between two good ones; it is named, and the skins after
// it keep their numbers.
TEST_P(SkinListBadLine, IsReportedAndSkippedWithoutShiftingTheRest) {
    SkinList list;
    list.LoadText(std::string("0 plain #F4F4F0 #BDBDB5 Classic White\n") + GetParam().line +
                  "\n2 star #6A4FE0 #F7C948 Starry Night\n");
    ASSERT_FALSE(list.errors().empty());
    const SkinList::Error& e = list.errors().front();
    EXPECT_EQ(e.line, 2);
    EXPECT_NE(e.message.find(GetParam().message), std::string::npos) << e.message;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(e.ToString("skins.txt").rfind("skins.txt:2: ", 0), 0u);
    // Skin 2 alone fixes the length at three, whatever happened to the line before it.
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.at(2).name, "Starry Night");
    EXPECT_TRUE(list.at(2).listed);
    // The lost slot looks like the classic skin.
    EXPECT_FALSE(list.at(1).listed);
    EXPECT_EQ(list.at(1).look, list.at(0).look);
}

// The cases take the fields in turn: pattern, colour length, missing hash, non-hex digit, missing
// name, and a number that is a word, negative or already used. The last one claims number 0 again,
// so slot 1 stays empty there too.
INSTANTIATE_TEST_SUITE_P(
    Lines, SkinListBadLine,
    ::testing::Values(BadLine{"1 plaid #FFFFFF #000000 Tartan", "unknown pattern 'plaid'"},
                      BadLine{"1 plain #FFFFF #000000 Short", "'#FFFFF' is not a colour"},
                      BadLine{"1 plain #FFFFFF 000000 Hashless", "'000000' is not a colour"},
                      BadLine{"1 plain #GGFFFF #000000 Not hex", "'#GGFFFF' is not a colour"},
                      BadLine{"1 plain #FFFFFF #000000", "expected 'INDEX PATTERN"},
                      BadLine{"one plain #FFFFFF #000000 Word", "'one' is not a skin number"},
                      BadLine{"-1 plain #FFFFFF #000000 Negative", "'-1' is not a skin number"},
                      BadLine{"0 ring #FFFFFF #000000 Twice", "skin 0 is already on line 1"}));

TEST(SkinListRead, AnOutOfRangeLineDoesNotGrowTheList) {
    SkinList list;
    list.LoadText("0 plain #F4F4F0 #BDBDB5 Classic White\n99999999 plain #FFFFFF #000000 Far\n");
    // Sizing the list by the highest number read would ask for a hundred million slots here; the
    // line is refused with an error instead.
    EXPECT_EQ(list.count(), 1);
    ASSERT_EQ(list.errors().size(), 1u);
    EXPECT_EQ(list.errors()[0].line, 2);
}

TEST(SkinListRead, MissingNumbersAreReportedAndFilledWithTheClassic) {
    SkinList list;
    list.LoadText("0 plain #F4F4F0 #BDBDB5 Classic White\n3 dots #EE5FA7 #FFFFFF Polka Pink\n");
    // The highest number is 3, so there are four slots. Numbers 1 and 2 have no line, which gives
    // the two errors.
    ASSERT_EQ(list.count(), 4);
    ASSERT_EQ(list.errors().size(), 2u);
    // A missing skin has no line to point at, so the text goes from the file name straight to the
    // message.
    EXPECT_EQ(list.errors()[0].ToString("skins.txt"),
              "skins.txt: skin 1 is missing; it shows as skin 0");
    EXPECT_EQ(list.at(3).name, "Polka Pink");
    EXPECT_EQ(list.at(2).look, list.at(0).look);
}

TEST(SkinListRead, DamagedStoredNumbersFallBackToSkinZero) {
    SkinList list;
    list.LoadText("0 plain #F4F4F0 #BDBDB5 Classic White\n1 ring #3D7DF2 #FFFFFF Blue Ring\n");
    EXPECT_EQ(list.at(1).name, "Blue Ring");
    // Number 2 is the first one past the end of this two-skin list.
    EXPECT_EQ(list.at(2).name, "Classic White");
    EXPECT_EQ(list.at(-5).name, "Classic White");
}

TEST(SkinListRead, AFifoOrAnEndlessDeviceLeavesTheClassicSkinAtOnce) {
    test::TempDir dir;
    // Opening a FIFO for reading normally blocks until something writes to it, and /dev/zero never
    // reaches an end. The file type therefore has to be checked before any reading, or the test
    // would hang.
    ASSERT_EQ(::mkfifo((dir.path() / "skins.txt").c_str(), 0600), 0);
    for (const std::filesystem::path& path :
         {dir.path() / "skins.txt", std::filesystem::path("/dev/zero")}) {
        SkinList list;
        EXPECT_FALSE(list.Load(path));
        EXPECT_EQ(list.count(), 1);
        ASSERT_EQ(list.errors().size(), 1u);
        EXPECT_EQ(list.errors()[0].message, "the skin list is not a regular file");
    }
}

TEST(SkinListRead, AMissingFileLeavesTheClassicSkin) {
    SkinList list;
    EXPECT_FALSE(list.Load("/nonexistent/skins.txt"));
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.at(0).name, "Classic White");
    Log log;
    log.SetEcho(false);
    list.ReportTo(log, "skins.txt");
    // The last part is the system's own wording for a missing file.
    EXPECT_TRUE(
        log.Contains("skins.txt: the skin list cannot be opened: No such file or directory"));
}

}  // namespace
}  // namespace df
