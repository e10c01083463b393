/*
 * Turns a course held in memory into the text of its XML file and puts that text on disk.
 * WriteFile first has Unstorable look through the names, then ToXml builds the whole document in
 * one string, which goes to AtomicFile. ToXml does no checking itself and relies on names that
 * would pass Unstorable. The helpers for holes, tiles and vectors emit in document order through
 * one XmlText, which appends to the string ToXml owns.
 */
#include "course/CourseWriter.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string_view>

#include "course/XmlNumber.h"
#include "platform/core/AtomicFile.h"
#include "platform/store/SavedFiles.h"

namespace df {

namespace {

// Writes the document straight into text, in exactly the layout pugixml's indented save gives
// (the tests hold the two side by side): building a DOM first would cost more than saving it.
class XmlText {
  public:
    explicit XmlText(std::string& out) : out_(out) {}

    void Open(int level, std::string_view name) {
        Line(level, std::string_view("<"), name, std::string_view(">\n"));
    }
    void Close(int level, std::string_view name) {
        Line(level, std::string_view("</"), name, std::string_view(">\n"));
    }
    void Empty(int level, std::string_view name) {
        Line(level, std::string_view("<"), name, std::string_view(" />\n"));
    }

    // Empty text still leaves an element, so an empty name stays distinct from an absent one,
    // which the callers skip altogether.
    void Text(int level, std::string_view name, std::string_view text) {
        if (text.empty()) {
            Empty(level, name);
            return;
        }
        // Only the opening tag goes through Line: the text may be of any length and could overrun
        // its fixed buffer.
        Line(level, std::string_view("<"), name, std::string_view(">"));
        AppendEscaped(text);
        out_.append("</").append(name).append(">\n");
    }

    void Int(int level, std::string_view name, std::int32_t value) {
        XmlNumber::Buffer buffer;
        Line(level, std::string_view("<"), name, std::string_view(">"),
             XmlNumber::FormatInt(value, buffer), std::string_view("</"), name,
             std::string_view(">\n"));
    }

    void Float(int level, std::string_view name, float value) {
        XmlNumber::Buffer buffer;
        Line(level, std::string_view("<"), name, std::string_view(">"),
             XmlNumber::FormatFloat(value, buffer), std::string_view("</"), name,
             std::string_view(">\n"));
    }

  private:
    // The indentation and `parts` in one append; the parts are element names and numbers, so a
    // line fits the buffer.
    template <class... Parts>
    void Line(int level, Parts... parts) {
        // Nothing below checks this bound, so a longer name or deeper level must be held against
        // it. For example, courseDifficulty at level 1 takes 2 spaces, 18 and 20 bytes of tags and
        // at most 11 of number, 51 in all.
        char line[160];
        auto indent = static_cast<std::size_t>(2 * level);
        std::memset(line, ' ', indent);
        char* at = line + indent;
        ((std::memcpy(at, parts.data(), parts.size()), at += parts.size()), ...);
        out_.append(line, static_cast<std::size_t>(at - line));
    }

    // As pugixml escapes text, except that a carriage return becomes a character reference:
    // written as it is, every reader would turn it into a line feed. A NUL cannot be stored in
    // XML at all and is left out.
    void AppendEscaped(std::string_view text) {
        for (char c : text) {
            // Unsigned, because where char is signed the bytes of a multi-byte UTF-8 character
            // would be negative, count as below 32 and be torn into references.
            auto u = static_cast<unsigned char>(c);
            if (c == '&') {
                out_.append("&amp;");
            } else if (c == '<') {
                out_.append("&lt;");
            } else if (c == '>') {
                out_.append("&gt;");
            } else if (u == 0) {
                continue;
            } else if (u < 32 && c != '\t' && c != '\n') {
                // Two digits are enough, as u is 1 to 31 here: a carriage return, 13, becomes
                // &#13;. The array has no terminating NUL, so its size is the exact length to
                // append.
                const char reference[] = {'&', '#', static_cast<char>('0' + u / 10),
                                          static_cast<char>('0' + u % 10), ';'};
                out_.append(reference, sizeof reference);
            } else {
                out_.push_back(c);
            }
        }
    }

    // Borrowed: the string must outlive this writer. Each call appends at once and holds nothing
    // back, so ToXml can also append to it directly.
    std::string& out_;
};

void WriteVector(XmlText& xml, int level, std::string_view name, const Vector3& vector) {
    xml.Open(level, name);
    xml.Float(level + 1, "x", vector.x);
    xml.Float(level + 1, "y", vector.y);
    xml.Float(level + 1, "z", vector.z);
    xml.Close(level, name);
}

void WriteTile(XmlText& xml, const Tile& tile) {
    // The level is fixed by the nesting: Course is 0, holes 1, CourseHole 2, tiles 3.
    xml.Open(4, "Tile");
    if (tile.spriteName) {
        xml.Text(5, "spriteName", *tile.spriteName);
    }
    WriteVector(xml, 5, "position", tile.position);
    xml.Int(5, "rotation", tile.rotation);
    xml.Close(4, "Tile");
}

void WriteHole(XmlText& xml, const CourseHole& hole) {
    xml.Open(2, "CourseHole");
    // An absent list writes nothing, an empty one a single self-closing element, so the two stay
    // apart in the file.
    if (hole.tiles && hole.tiles->empty()) {
        xml.Empty(3, "tiles");
    } else if (hole.tiles) {
        xml.Open(3, "tiles");
        for (const Tile& tile : *hole.tiles) {
            WriteTile(xml, tile);
        }
        xml.Close(3, "tiles");
    }
    WriteVector(xml, 3, "ballStartPosition", hole.ballStartPosition);
    WriteVector(xml, 3, "holePosition", hole.holePosition);
    xml.Int(3, "par", hole.par);
    xml.Close(2, "CourseHole");
}

// About what one tile takes in the file, to size the text once.
constexpr std::size_t kBytesPerTile = 220;

std::size_t EstimatedSize(const Course& course) {
    std::size_t tiles = 0;
    if (course.holes) {
        for (const CourseHole& hole : *course.holes) {
            // The extra one stands for the hole's own elements. Two holes of 10 tiles each give
            // 512 + 22 * 220 = 5352 bytes; a low guess costs only a reallocation.
            tiles += hole.tiles ? hole.tiles->size() + 1 : 1;
        }
    }
    return 512 + tiles * kBytesPerTile;
}

// The first character of `text` that XML 1.0 cannot hold, described, or nothing.
std::optional<std::string> FirstUnstorable(std::string_view text) {
    auto hex = [](unsigned code) {
        char out[16];
        std::snprintf(out, sizeof out, "U+%04X", code);
        return std::string(out);
    };
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        // Stray continuation bytes got length 2 above and are refused here, with 0xC0 and 0xC1,
        // which could only begin overlong two-byte forms. The length test keeps the loop below
        // from reading past a sequence cut short.
        if ((lead >= 0x80 && lead < 0xC2) || lead > 0xF4 || i + length > text.size()) {
            return std::string("bytes that are not UTF-8 text");
        }
        // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. The
        // bytes E2 82 AC go from 0x2 to 0x82 to 0x20AC.
        unsigned code = length == 1 ? lead : lead & (0x3Fu >> (length - 1));
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return std::string("bytes that are not UTF-8 text");
            }
            code = (code << 6) | (next & 0x3Fu);
        }
        // Bytes of the right pattern can still be invalid: E0 80 AF decodes to 0x2F, which needs
        // only one byte, and ED A0 80 to the surrogate 0xD800.
        bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return std::string("bytes that are not UTF-8 text");
        }
        // NUL is caught here too, so WriteFile refuses a name that AppendEscaped alone would have
        // shortened.
        if ((code < 0x20 && code != '\t' && code != '\n' && code != '\r') || code == 0xFFFE ||
            code == 0xFFFF) {
            return "the character " + hex(code) + ", which XML 1.0 cannot hold";
        }
        i += length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> CourseWriter::Unstorable(const Course& course) {
    if (course.courseName) {
        if (auto fault = FirstUnstorable(*course.courseName)) {
            return "the course name holds " + *fault;
        }
    }
    if (!course.holes) {
        return std::nullopt;
    }
    for (std::size_t h = 0; h < course.holes->size(); ++h) {
        const auto& tiles = (*course.holes)[h].tiles;
        // A hole without a tile list is passed over; the message counts holes and tiles from 1.
        for (std::size_t t = 0; tiles && t < tiles->size(); ++t) {
            if (const auto& name = (*tiles)[t].spriteName) {
                if (auto fault = FirstUnstorable(*name)) {
                    return "hole " + std::to_string(h + 1) + ", tile " + std::to_string(t + 1) +
                           ": the tile name holds " + *fault;
                }
            }
        }
    }
    return std::nullopt;
}

std::string CourseWriter::ToXml(const Course& course) {
    std::string out;
    out.reserve(EstimatedSize(course));
    // The root is written by hand because XmlText has no way to give an element attributes; its
    // closing tag is appended at the end.
    out.append(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<Course xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n");
    XmlText xml(out);
    if (course.courseName) {
        xml.Text(1, "courseName", *course.courseName);
    }
    xml.Int(1, "courseDifficulty", course.courseDifficulty);
    if (course.holes && course.holes->empty()) {
        xml.Empty(1, "holes");
    } else if (course.holes) {
        xml.Open(1, "holes");
        for (const CourseHole& hole : *course.holes) {
            WriteHole(xml, hole);
        }
        xml.Close(1, "holes");
    }
    out.append("</Course>\n");
    return out;
}

std::optional<std::string> CourseWriter::WriteFile(const Course& course,
                                                   const std::filesystem::path& path) {
    // Checked before anything touches the path, so a refused course leaves the file already there
    // as it was.
    if (auto fault = Unstorable(course)) {
        return path.string() + ": not written: " + *fault;
    }
    std::string text;
    try {
        text = ToXml(course);
    } catch (const std::exception& e) {  // out of memory, in practice
        return path.string() + ": not written: " + e.what();
    }
    std::optional<std::string> error = AtomicFile::Replace(path, text);
    if (!error) {
        SavedFiles::Changed();  // a saved course is a kept file
    }
    return error;
}

}  // namespace df
