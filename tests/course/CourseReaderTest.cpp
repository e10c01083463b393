/*
 * Feeds course documents to CourseReader, from memory and from disk, and checks the course or the
 * error that comes back. Accepted variants and refused files sit in two tables, ReaderCases and
 * BadCases, each run by one looping test. Small helpers build the XML text, and OneTileCourse
 * builds the course that the same text should yield. Accepted input is compared field by field
 * through ExpectSameCourse; refused input must give no course and an error that begins with the
 * source's name. The golden file ties the reader to CourseWriter, since reading and writing it
 * must give the same bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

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
using course_test::ScratchDir;
using course_test::WriteBytes;

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
const std::string kRootStart =
    "<Course xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">";

std::string Document(const std::string& body) {
    return kDeclaration + kRootStart + body + "</Course>";
}

// The coordinates are passed as text, not as floats, so that a case can also write values that are
// no number, such as "1,5" or "inf".
std::string Vector(const char* name, const char* x, const char* y, const char* z) {
    return std::string("<") + name + "><x>" + x + "</x><y>" + y + "</y><z>" + z + "</z></" + name +
           ">";
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text. Several callers insert text that contains what
    // they search for, such as "\n" becoming "\r\n", and would loop without end if it were
    // searched again. For the same reason the text to find must not be empty.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// One hole with one tile, for the cases that look at a single field.
Course OneTileCourse(std::optional<std::string> sprite, Vector3 position, int rotation) {
    Course course;
    course.courseName = "One";
    course.holes = std::vector<CourseHole>(1);
    CourseHole& hole = (*course.holes)[0];
    hole.tiles = std::vector<Tile>{MakeTile(std::move(sprite), position, rotation)};
    // These values repeat the ones written in the oneTile text of ReaderCases; change both
    // together.
    hole.ballStartPosition = {1.0f, 2.0f, 0.0f};
    hole.holePosition = {3.0f, 4.0f, 0.0f};
    hole.par = 3;
    return course;
}

// Puts a zero high byte after every character, so "A" becomes 41 00. This is right for ASCII input
// only; bytes of a longer UTF-8 sequence would turn into separate characters.
std::string Utf16LittleEndianWithBom(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

TEST(CourseReader, ReadsTheGoldenFile) {
    CourseReadResult read = CourseReader::ReadFile(GoldenPath());
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_TRUE(read.error.empty());
    ExpectSameCourse(GoldenCourse(), *read.course);
}

TEST(CourseReader, GoldenFileSurvivesReadAndWrite) {
    std::string golden = ReadBytes(GoldenPath());
    CourseReadResult read = CourseReader::Read(golden, "Golden.xml");
    ASSERT_TRUE(read.ok()) << read.error;
    // Compares bytes, not fields, so indentation, line ends and number formats have to survive as
    // well.
    EXPECT_EQ(CourseWriter::ToXml(*read.course), golden);
}

// A document and the course it must produce; the text in "what" names the case when a check fails.
struct ReaderCase {
    const char* what;
    std::string bytes;
    Course expected;
};

std::vector<ReaderCase> ReaderCases() {
    const std::string golden = ReadBytes(GoldenPath());
    // The plain body that many cases start from. They change one piece of it with Replace, so the
    // expected course differs from OneTileCourse's usual values in that piece at most.
    const std::string oneTile =
        "<courseName>One</courseName><courseDifficulty>0</courseDifficulty><holes><CourseHole>"
        "<tiles><Tile><spriteName>Course_5</spriteName>" +
        Vector("position", "1.5", "-2", "0") + "<rotation>90</rotation></Tile></tiles>" +
        Vector("ballStartPosition", "1", "2", "0") + Vector("holePosition", "3", "4", "0") +
        "<par>3</par></CourseHole></holes>";
    std::vector<ReaderCase> cases;

    cases.push_back(
        {"children in another order at every level",
         Document("<holes><CourseHole><par>3</par>" + Vector("holePosition", "3", "4", "0") +
                  "<tiles><Tile><rotation>90</rotation>"
                  "<position><z>0</z><y>-2</y><x>1.5</x></position>"
                  "<spriteName>Course_5</spriteName></Tile></tiles>" +
                  "<ballStartPosition><y>2</y><z>0</z><x>1</x></ballStartPosition>"
                  "</CourseHole></holes><courseDifficulty>0</courseDifficulty>"
                  "<courseName>One</courseName>"),
         OneTileCourse("Course_5", {1.5f, -2.0f, 0.0f}, 90)});

    // The unknown elements hold familiar or bad content on purpose: the x in Decoration must not
    // reach a tile, and the "bad" x in wind must not be parsed as a number.
    std::string extras = Replace(oneTile, "<tiles>", "<tiles><Decoration><x>9</x></Decoration>");
    extras = Replace(extras, "<Tile>", "<Tile colour=\"red\"><glow>yes</glow>");
    extras = Replace(extras, "<par>", "<wind><x>bad</x></wind><par>");
    extras = Replace(extras, "<holes>", "<author>Ann</author><holes extra=\"1\">");
    cases.push_back({"unknown elements and attributes", Document(extras),
                     OneTileCourse("Course_5", {1.5f, -2.0f, 0.0f}, 90)});

    // The prefixed par comes second. Since a later element of a field wins, a reader that ignored
    // prefixes would return 9 here instead of 3.
    cases.push_back({"elements with a prefix",
                     Document(Replace(oneTile, "<par>3</par>", "<par>3</par><xsd:par>9</xsd:par>")),
                     OneTileCourse("Course_5", {1.5f, -2.0f, 0.0f}, 90)});

    {
        Course expected;
        expected.courseName = "Bare";
        // The first hole comes from an empty element and keeps its tiles absent. The second has
        // one tile with nothing set, which still counts as a tile.
        expected.holes = std::vector<CourseHole>(2);
        (*expected.holes)[1].tiles = std::vector<Tile>{Tile{}};
        (*expected.holes)[1].par = 2;
        cases.push_back({"missing elements keep their defaults",
                         Document("<courseName>Bare</courseName><holes><CourseHole />"
                                  "<CourseHole><tiles><Tile /></tiles><par>2</par></CourseHole>"
                                  "</holes>"),
                         expected});
    }

    // Both changes touch only the encoding of the text, so the result must equal the golden
    // course, with no carriage return left in a value.
    cases.push_back({"a byte-order mark and CRLF line ends",
                     "\xEF\xBB\xBF" + Replace(golden, "\n", "\r\n"), GoldenCourse()});

    // The declaration is changed along with the bytes, so that the named encoding agrees with the
    // byte-order mark.
    cases.push_back({"UTF-16 with a byte-order mark",
                     Utf16LittleEndianWithBom(Replace(golden, "utf-8", "utf-16")), GoldenCourse()});

    {
        Course expected;
        // The single byte E9 is an accented e in ISO-8859-1. The course holds UTF-8, where the
        // same letter takes the two bytes C3 A9.
        expected.courseName = "Caf\xC3\xA9";
        cases.push_back({"an encoding named in the declaration",
                         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                         "<Course><courseName>Caf\xE9</courseName></Course>",
                         expected});
    }

    cases.push_back({"no declaration and no namespace declarations", "<Course />", Course{}});

    // 1e-50 lies below the smallest positive float and is read as zero. The opposite end is
    // treated differently: 1e39 exceeds the largest float, and BadCases expects it to be refused.
    cases.push_back({"a coordinate too small for a float",
                     Document(Replace(oneTile, "<x>1.5</x>", "<x>1e-50</x>")),
                     OneTileCourse("Course_5", {0.0f, -2.0f, 0.0f}, 90)});

    {
        // An empty xmlns means no namespace, so this root is accepted, while the root in
        // "urn:course" in BadCases is not.
        Course expected;
        expected.courseName = "Swapped";
        cases.push_back(
            {"namespace declarations in the other order, and an explicit empty namespace",
             "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
             "<Course xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
             "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns=\"\">\n"
             "  <courseName>Swapped</courseName>\n</Course>\n",
             expected});
    }

    cases.push_back({"holes absent", Document("<courseName>None</courseName>"), [] {
                         Course c;
                         c.courseName = "None";
                         return c;
                     }()});

    for (const char* empty : {"<holes />", "<holes></holes>", "<holes>\n  </holes>"}) {
        Course expected;
        // Holes that are present but empty differ from holes that are absent: this optional holds
        // an empty vector, whereas the case before leaves it unset. All three spellings must give
        // the empty vector, even with white space inside.
        expected.holes.emplace();
        cases.push_back({"holes empty", Document(empty), expected});
    }

    {
        Course expected;
        expected.holes = std::vector<CourseHole>(1);
        (*expected.holes)[0].tiles.emplace();
        cases.push_back({"tiles empty",
                         Document("<holes><CourseHole><tiles /></CourseHole></holes>"), expected});
    }

    cases.push_back({"an angle just below 270 was stored as 269 and stays 269",
                     Document(Replace(oneTile, "<rotation>90", "<rotation>269")),
                     OneTileCourse("Course_5", {1.5f, -2.0f, 0.0f}, 269)});

    cases.push_back(
        {"an empty sprite name is empty text, not absent",
         Document(Replace(oneTile, "<spriteName>Course_5</spriteName>", "<spriteName />")),
         OneTileCourse("", {1.5f, -2.0f, 0.0f}, 90)});

    cases.push_back({"a missing sprite name is absent",
                     Document(Replace(oneTile, "<spriteName>Course_5</spriteName>", "")),
                     OneTileCourse(std::nullopt, {1.5f, -2.0f, 0.0f}, 90)});

    // The comment splits the course name into "O" and "ne", and the sprite name is part CDATA,
    // part plain text. The reader has to join all the pieces, not take the first one. The number
    // loses its white space and its plus sign.
    cases.push_back({"white space around numbers, a plus sign, split and CDATA text",
                     Document(Replace(Replace(Replace(oneTile, "<x>1.5</x>", "<x>\n  +1.5\t</x>"),
                                              "<courseName>One", "<courseName>O<!-- note -->ne"),
                                      "<spriteName>Course_5", "<spriteName><![CDATA[Course_]]>5")),
                     OneTileCourse("Course_5", {1.5f, -2.0f, 0.0f}, 90)});

    cases.push_back({"an XML escape in a name",
                     Document("<courseName>A &lt;&amp;&gt; B&#x21;</courseName>"), [] {
                         Course c;
                         c.courseName = "A <&> B!";
                         return c;
                     }()});

    {
        std::string deepest;  // 31 levels under <Course>: 32 in all, the most allowed
        for (int i = 0; i < 31; ++i) {
            deepest = "<a>" + deepest + "</a>";
        }
        // The name stands after the nested elements, so this also shows that reading goes on
        // properly once the deep unknown element is skipped.
        Course expected;
        expected.courseName = "Deep";
        cases.push_back({"elements nested exactly as deep as allowed",
                         Document(deepest + "<courseName>Deep</courseName>"), expected});
    }

    // The repeated name comes after the holes, so the whole body has been read once before the
    // second value replaces the first.
    cases.push_back({"a second element of a field wins",
                     Document(oneTile + "<courseName>Two</courseName>"), [&] {
                         Course c = OneTileCourse("Course_5", {1.5f, -2.0f, 0.0f}, 90);
                         c.courseName = "Two";
                         return c;
                     }()});

    return cases;
}

TEST(CourseReader, ReadsEveryVariantOfTheDocument) {
    for (const ReaderCase& c : ReaderCases()) {
        SCOPED_TRACE(c.what);
        CourseReadResult read = CourseReader::Read(c.bytes, "case.xml");
        // A failed assertion leaves the test here, before the empty optional is dereferenced; the
        // cases after it are then not run.
        ASSERT_TRUE(read.ok()) << read.error;
        ExpectSameCourse(c.expected, *read.course);
    }
}

// The error is the beginning of the message, not all of it, so an entry can stop before details
// such as a column number.
struct BadCase {
    const char* what;
    std::string bytes;
    std::string error;  // the message after "bad.xml: "
};

std::vector<BadCase> BadCases() {
    const std::string golden = ReadBytes(GoldenPath());
    auto oneHole = [](const std::string& hole) {
        return Document("<holes><CourseHole>" + hole + "</CourseHole></holes>");
    };
    auto oneTile = [&](const std::string& tile) {
        return oneHole("<tiles><Tile>" + tile + "</Tile></tiles>");
    };
    // Forty opening tags, then forty closing ones: well formed, and past the limit of 32 wherever
    // a case places it.
    std::string nested;
    for (int i = 0; i < 40; ++i) {
        nested += "<deep>";
    }
    for (int i = 0; i < 40; ++i) {
        nested += "</deep>";
    }
    // Well formed too, but deep enough to exhaust the stack of a reader that recursed to the
    // bottom. The refusal has to come at the limit, not after the whole tree has been walked.
    std::string veryDeep;
    for (int i = 0; i < 200000; ++i) {
        veryDeep += "<d>";
    }
    for (int i = 0; i < 200000; ++i) {
        veryDeep += "</d>";
    }
    // White space after the root is legal XML, so the size is the one thing wrong with this text.
    // It exceeds the limit by the length of the golden file.
    std::string huge = golden + std::string(CourseReader::kMaxFileBytes, ' ');

    // The entries run from input that is no XML, through wrong roots, to bad values and excess
    // depth or size. Field errors name the line, then the hole and tile counted from 1, then the
    // element and its text. The binary case passes its length of 16 because the literal contains
    // zero bytes, at which a plain C string would end. In the long bad value, 100 sevens and an x
    // are quoted as 40 sevens and an ellipsis.
    return {
        {"an empty file", "", "not an XML document: No document element found at line 1, column 1"},
        {"plain text", "just some words\n", "not an XML document: No document element found"},
        {"JSON", "{\"courseName\": \"Meadow\"}", "not an XML document: No document element found"},
        {"binary bytes", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "not an XML document"},
        {"a cut-off file", golden.substr(0, golden.find("<rotation>270")),
         "not an XML document: Start-end tags mismatch at line 33"},
        {"mismatched tags", Document("<courseName>A</coursename>"),
         "not an XML document: Start-end tags mismatch at line 2, column"},
        {"two root elements", "<Course /><Course />",
         "not an XML document: more than one root element"},
        {"a wrong root", kDeclaration + "<Level><courseName>A</courseName></Level>",
         "not a course file: the root element is <Level>, not <Course>"},
        {"a root with a prefix", "<c:Course xmlns:c=\"urn:course\" />",
         "not a course file: the root element is <c:Course>, not <Course>"},
        {"a root in a namespace", "<Course xmlns=\"urn:course\" />",
         "not a course file: <Course> is in the namespace \"urn:course\", not in no namespace"},
        {"a float with a decimal comma", oneTile(Vector("position", "1,5", "0", "0")),
         "line 2: hole 1, tile 1: <position x> \"1,5\" is not a number"},
        {"a float in lower-case inf", oneHole(Vector("holePosition", "0", "inf", "0")),
         "line 2: hole 1: <holePosition y> \"inf\" is not a number"},
        {"an encoding the reader cannot decode",
         "<?xml version=\"1.0\" encoding=\"windows-1252\"?>"
         "<Course><courseName>Caf\xE9</courseName></Course>",
         "the declared encoding \"windows-1252\" cannot be read; a course file is UTF-8"},
        {"another encoding the reader cannot decode",
         "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><Course />",
         "the declared encoding \"Shift_JIS\" cannot be read; a course file is UTF-8"},
        {"a float beyond 32 bits", oneHole(Vector("ballStartPosition", "0", "0", "1e39")),
         "line 2: hole 1: <ballStartPosition z> \"1e39\" is out of range"},
        {"a fractional par", oneHole("<par>3.0</par>"),
         "line 2: hole 1: <par> \"3.0\" is not a whole number"},
        {"an empty par", oneHole("<par />"), "line 2: hole 1: <par> \"\" is not a whole number"},
        {"a rotation in words", oneTile("<rotation>ninety</rotation>"),
         "line 2: hole 1, tile 1: <rotation> \"ninety\" is not a whole number"},
        {"a difficulty beyond 32 bits", Document("<courseDifficulty>3000000000</courseDifficulty>"),
         "line 2: <courseDifficulty> \"3000000000\" is out of range"},
        {"a long bad value is cut short",
         Document("<courseDifficulty>" + std::string(100, '7') + "x</courseDifficulty>"),
         "line 2: <courseDifficulty> \"" + std::string(40, '7') + "...\" is not a whole number"},
        {"the bad value of the third hole",
         Document("<holes><CourseHole /><CourseHole />\n<CourseHole><par>x</par></CourseHole>"
                  "</holes>"),
         "line 3: hole 3: <par> \"x\" is not a whole number"},
        {"elements nested too deep", Document("<courseName>A</courseName>" + nested),
         "line 2: elements nested more than 32 deep"},
        {"elements nested one level too deep", Document([] {
             std::string tooDeep;  // 32 levels under <Course>
             // One turn more than in the deepest accepted case: 32 levels plus the root make 33.
             for (int i = 0; i < 32; ++i) {
                 tooDeep = "<a>" + tooDeep + "</a>";
             }
             return tooDeep;
         }()),
         "line 2: elements nested more than 32 deep"},
        {"elements nested two hundred thousand deep", Document(veryDeep),
         "line 2: elements nested more than 32 deep"},
        {"elements nested too deep inside a name",
         Document("<courseName>A" + nested + "</courseName>"),
         "line 2: elements nested more than 32 deep"},
        {"elements nested too deep inside a tile's position",
         oneTile("<position><x>1</x>\n<y>" + nested + "2</y></position>"),
         "line 3: elements nested more than 32 deep"},
        {"elements nested too deep in an unknown element of a hole",
         oneHole("<wind>" + nested + "</wind>"), "line 2: elements nested more than 32 deep"},
        {"a file of many megabytes", huge,
         "the file is " + std::to_string(huge.size()) + " bytes; a course file is at most " +
             std::to_string(CourseReader::kMaxFileBytes) + " bytes"},
    };
}

TEST(CourseReader, RefusesBadFilesWithAClearError) {
    for (const BadCase& c : BadCases()) {
        SCOPED_TRACE(c.what);
        CourseReadResult read = CourseReader::Read(c.bytes, "bad.xml");
        EXPECT_FALSE(read.ok());
        EXPECT_FALSE(read.course.has_value()) << "a bad file must give no course at all";
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // error begins with the name and the expected text.
        EXPECT_EQ(read.error.rfind("bad.xml: " + c.error, 0), 0u) << read.error;
    }
}

TEST(CourseReader, ReadsFromBytesAndFromAFileAlike) {
    ScratchDir dir;
    std::string bytes = ReadBytes(GoldenPath());
    WriteBytes(dir / "Copy.xml", bytes);
    // Holds the same content as std::byte, the element type that the span overload of Read takes.
    std::vector<std::byte> resource(bytes.size());
    std::memcpy(resource.data(), bytes.data(), bytes.size());

    CourseReadResult fromFile = CourseReader::ReadFile(dir / "Copy.xml");
    CourseReadResult fromBytes = CourseReader::Read(std::span<const std::byte>(resource), "Copy");
    ASSERT_TRUE(fromFile.ok()) << fromFile.error;
    ASSERT_TRUE(fromBytes.ok()) << fromBytes.error;
    ExpectSameCourse(*fromFile.course, *fromBytes.course);
}

TEST(CourseReader, NamesTheFileThatCannotBeRead) {
    ScratchDir dir;
    std::filesystem::path missing = dir / "Missing.xml";
    CourseReadResult read = CourseReader::ReadFile(missing);
    EXPECT_FALSE(read.ok());
    // Only the start is compared; the reason after the last colon is left open.
    EXPECT_EQ(read.error.rfind(missing.string() + ": cannot be read: ", 0), 0u) << read.error;

    // A directory exists but has no content to read as a file, and must be reported in the same
    // way as a missing one.
    read = CourseReader::ReadFile(dir.path());
    EXPECT_FALSE(read.ok());
    EXPECT_EQ(read.error.rfind(dir.path().string() + ": cannot be read: ", 0), 0u) << read.error;

    std::filesystem::path bad = dir / "Bad.xml";
    WriteBytes(bad, "<Level />");
    read = CourseReader::ReadFile(bad);
    // Here the file can be read and its content is at fault. The error still starts with the full
    // path, where Read puts the name it was given.
    EXPECT_EQ(read.error,
              bad.string() + ": not a course file: the root element is <Level>, not <Course>");
}

TEST(CourseReader, RefusesAHugeFileBeforeReadingIt) {
    ScratchDir dir;
    std::filesystem::path big = dir / "Big.xml";
    WriteBytes(big, ReadBytes(GoldenPath()));
    // 64 shifted left by 20 is 67108864, the size named in the expected error. The file begins
    // with a valid course and continues with zero bytes, so an error about its size shows that the
    // size was judged before the content.
    std::filesystem::resize_file(big, 64u << 20);  // sparse: costs no disk
    CourseReadResult read = CourseReader::ReadFile(big);
    EXPECT_FALSE(read.ok());
    EXPECT_EQ(read.error, big.string() + ": the file is 67108864 bytes; a course file is at most " +
                              std::to_string(CourseReader::kMaxFileBytes) + " bytes");
}

}  // namespace
}  // namespace df
