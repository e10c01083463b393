/*
 * Checks the XML text made from a course from several sides: against a stored file, against
 * pugixml's own output, and by reading it back and comparing every field. Text made in memory
 * accepts any name, while writing to a file first refuses names XML cannot hold and returns an
 * error instead of creating the file. Absent and empty fields have to stay distinct on the way out
 * and back. The floats have a fixed text form, which is checked literally as well as by the round
 * trip.
 */
#include <gtest/gtest.h>

#include <limits>
#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "course/CourseReader.h"
#include "course/CourseTestSupport.h"
#include "course/CourseWriter.h"

namespace df {
namespace {

using course_test::ExpectSameCourse;
using course_test::GoldenCourse;
using course_test::GoldenPath;
using course_test::MakeTile;
using course_test::ReadBytes;

TEST(CourseWriter, ReproducesTheGoldenFileByteForByte) {
    EXPECT_EQ(CourseWriter::ToXml(GoldenCourse()), ReadBytes(GoldenPath()));
}

TEST(CourseWriter, LeavesAbsentFieldsOutAndWritesEmptyOnesSelfClosing) {
    // The difficulty has no absent state, so it is written as 0 even here, while the missing name
    // and holes leave no element behind.
    Course course;  // no name, no holes
    EXPECT_EQ(CourseWriter::ToXml(course),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<Course xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
              "  <courseDifficulty>0</courseDifficulty>\n"
              "</Course>\n");

    // Present but empty now: both the name and the hole list must appear as self-closing elements,
    // on either side of the difficulty.
    course.courseName = "";
    course.holes.emplace();
    std::string text = CourseWriter::ToXml(course);
    EXPECT_NE(
        text.find("  <courseName />\n  <courseDifficulty>0</courseDifficulty>\n  <holes />\n"),
        std::string::npos)
        << text;

    CourseHole hole;  // tiles absent
    course.holes->push_back(hole);
    // The vector holds its own copy of the first hole, so giving this one tiles leaves the first
    // without any.
    hole.tiles.emplace();  // tiles empty
    hole.tiles->push_back(MakeTile(std::nullopt, {}, 0));
    course.holes->push_back(hole);
    text = CourseWriter::ToXml(course);
    // Searching from one past the first match finds the second hole. The text before it belongs to
    // the hole without tiles and must hold no tiles element.
    std::size_t second = text.find("<CourseHole>", text.find("<CourseHole>") + 1);
    ASSERT_NE(second, std::string::npos) << text;
    EXPECT_EQ(text.substr(0, second).find("<tiles"), std::string::npos) << text;
    // The position directly follows the opening tag, so the nameless tile got no name element, not
    // even an empty one.
    EXPECT_NE(text.find("<Tile>\n          <position>", second), std::string::npos) << text;
    EXPECT_EQ(text.find("spriteName"), std::string::npos) << text;
}

TEST(CourseWriter, NamesSurviveTheRoundTrip) {
    // Each name is one a careless writer or parser would change: mark-up characters, outer spaces,
    // text of blanks only, which pugixml drops by default, and a carriage return, which XML
    // parsers turn into a line feed unless it is written as a character reference.
    const char* names[] = {"Pitch & Putt",       "<b>Bold</b>", "\"quoted\" 'and' not",
                           "  spaced  ",         "   ",         "tab\tline\nbreak",
                           "carriage\r\nreturn", "nbsp\u00A0",  "Ünïcödé ⛳"};
    for (const char* name : names) {
        Course course;
        course.courseName = name;
        course.holes = std::vector<CourseHole>(1);
        (*course.holes)[0].tiles = std::vector<Tile>{MakeTile(name, {}, 0)};
        CourseReadResult read = CourseReader::Read(CourseWriter::ToXml(course), "names.xml");
        ASSERT_TRUE(read.ok()) << read.error;
        ExpectSameCourse(course, *read.course);
    }
}

// XML 1.0 holds no control character but tab, line feed and carriage return (not even as a
// character reference), no U+FFFE or U+FFFF, and only UTF-8 text: such a name is refused with
// a clear error, and nothing is written.
TEST(CourseWriter, RefusesNamesXmlCannotHold) {
    struct Case {
        std::string name;
        const char* fault;
    };
    // The name with a zero byte needs its length, 8, or it would end at "cut". The U+FFFE name is
    // split in two literals because the hex escape would otherwise swallow the "c" of "char". The
    // last two are a lone Latin-1 byte and a surrogate encoded as if it were a character; neither
    // is valid UTF-8.
    const Case cases[] = {
        {"bell\x07", "the character U+0007, which XML 1.0 cannot hold"},
        {std::string("cut\0here", 8), "the character U+0000, which XML 1.0 cannot hold"},
        {"\x1B[31mred", "the character U+001B, which XML 1.0 cannot hold"},
        {"not\xEF\xBF\xBE"
         "char",
         "the character U+FFFE, which XML 1.0 cannot hold"},
        {"Caf\xE9", "bytes that are not UTF-8 text"},
        {"half \xED\xA0\x80 pair", "bytes that are not UTF-8 text"},
    };
    course_test::ScratchDir dir;
    for (const Case& c : cases) {
        // The same name is tried as the course name and as that of the second tile of the second
        // hole, so the error must give the right place, counted from one.
        for (bool inTile : {false, true}) {
            Course course = GoldenCourse();
            (inTile ? (*(*course.holes)[1].tiles)[1].spriteName : course.courseName) = c.name;
            auto path = dir.path() / "refused.xml";
            std::optional<std::string> error = CourseWriter::WriteFile(course, path);
            ASSERT_TRUE(error.has_value()) << c.fault;
            std::string expected =
                path.string() + ": not written: " +
                (inTile ? "hole 2, tile 2: the tile name holds " : "the course name holds ") +
                c.fault;
            EXPECT_EQ(*error, expected);
            // The path is the same for every case, so the check has to come before the file is
            // opened: even an empty file left behind would fail here.
            EXPECT_FALSE(std::filesystem::exists(path)) << c.fault;
        }
    }
    // The counterpart: a course with only storable names yields no error.
    EXPECT_EQ(CourseWriter::Unstorable(GoldenCourse()), std::nullopt);
}

// The writer lays out text itself, for speed; pugixml's own indented save of the same document
// must come out byte for byte the same.
TEST(CourseWriter, WritesWhatPugixmlWouldWriteForTheSameDocument) {
    // The variations aim at the places where the two layouts could part: escaped text, a control
    // character that ToXml still writes out, exponent floats, a tile without a name, and empty or
    // absent lists.
    Course varied = GoldenCourse();
    varied.courseName = "A <b>&amp;</b> \"course\" with\ttabs\nand\x01 control";
    (*varied.holes)[0].tiles->push_back(MakeTile(std::nullopt, {1e-7f, -3.4e38f, 0.1f}, -90));
    (*varied.holes)[1].tiles.emplace();
    varied.holes->push_back(CourseHole{});
    Course bare;
    bare.holes.emplace();

    for (const Course& course : {GoldenCourse(), varied, bare, Course{}}) {
        std::string text = CourseWriter::ToXml(course);
        // parse_declaration keeps the XML declaration as a node. Without it pugixml would save a
        // default declaration lacking the encoding, and the texts would differ. The default parse
        // drops the blank text between elements, so the indentation compared below is pugixml's
        // own.
        pugi::xml_document document;
        ASSERT_TRUE(
            document.load_string(text.c_str(), pugi::parse_default | pugi::parse_declaration));
        std::ostringstream saved;
        document.save(saved, "  ", pugi::format_indent, pugi::encoding_utf8);
        EXPECT_EQ(text, saved.str());
    }
}

TEST(CourseWriter, WritesEachFloatCaseInItsFileFormAndReadsItBack) {
    struct Case {
        float value;
        const char* text;
    };
    // Floats take the fewest digits that read back to the same value, so 0.1f is "0.1" and not the
    // longer decimal of its bits. Exponents have a sign and at least two digits: 1e-5f gives
    // "1E-05".
    const Case cases[] = {
        {15.0f, "15"},
        {-2.5f, "-2.5"},
        {0.1f, "0.1"},
        {1e-5f, "1E-05"},
        {1e15f, "1E+15"},
        {std::numeric_limits<float>::infinity(), "INF"},
        {-std::numeric_limits<float>::infinity(), "-INF"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {std::numeric_limits<float>::min(), "1.1754944E-38"},
    };
    for (const Case& c : cases) {
        Course course;
        course.holes = std::vector<CourseHole>(1);
        CourseHole& hole = (*course.holes)[0];
        // The value goes into x here and into z of the tile below, so each search can only match
        // the field it is meant for; y carries the negated value through the round trip.
        hole.ballStartPosition = {c.value, -c.value, 0.0f};
        hole.tiles = std::vector<Tile>{MakeTile("Course_1", {0.0f, 0.0f, c.value}, 0)};
        std::string text = CourseWriter::ToXml(course);
        EXPECT_NE(text.find(std::string("<x>") + c.text + "</x>"), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("<z>") + c.text + "</z>"), std::string::npos) << text;

        CourseReadResult read = CourseReader::Read(text, "floats.xml");
        ASSERT_TRUE(read.ok()) << read.error;
        ExpectSameCourse(course, *read.course);
    }
}

TEST(CourseWriter, WritesACourseFileThatReadsBack) {
    course_test::ScratchDir dir;
    std::filesystem::path path = dir / "Golden.xml";
    // WriteFile returns an error text or nothing, so nullopt means success. The bytes are then
    // compared with ToXml before the file is parsed, which tells a writing fault from a reading
    // fault.
    ASSERT_EQ(CourseWriter::WriteFile(GoldenCourse(), path), std::nullopt);
    EXPECT_EQ(ReadBytes(path), CourseWriter::ToXml(GoldenCourse()));
    CourseReadResult read = CourseReader::ReadFile(path);
    ASSERT_TRUE(read.ok()) << read.error;
    ExpectSameCourse(GoldenCourse(), *read.course);
}

}  // namespace
}  // namespace df
