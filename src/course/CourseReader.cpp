#include "course/CourseReader.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <system_error>

#include "course/XmlNumber.h"
#include "platform/core/DataFile.h"

namespace df {

namespace {

// Text that is an element's first content is kept as the element's value instead of a node of
// its own, which halves the nodes of a course file. Whitespace-only text is kept when it is an
// element's only content, so a course name of spaces reads back as written.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_embed_pcdata |
                                   pugi::parse_ws_pcdata_single | pugi::parse_declaration;

// The encodings pugixml decodes (it tells UTF-16 and UTF-32 from their bytes, and Latin-1 from
// the declaration); ASCII is a part of UTF-8. Any other declared encoding it would read as
// UTF-8, garbling every byte above 127, so such a file is refused instead.
bool ReadableEncoding(std::string_view declared) {
    static constexpr std::string_view kKnown[] = {"utf-8",      "utf8",   "utf-16",   "utf-16le",
                                                  "utf-16be",   "utf-32", "utf-32le", "utf-32be",
                                                  "iso-8859-1", "latin1", "us-ascii", "ascii"};
    std::string lower(declared);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return std::find(std::begin(kKnown), std::end(kKnown), lower) != std::end(kKnown);
}

// The encoding the XML declaration names, when there is one.
std::string_view DeclaredEncoding(const pugi::xml_document& document) {
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_declaration) {
            return node.attribute("encoding").value();
        }
        if (node.type() == pugi::node_element) {
            break;
        }
    }
    return {};
}

CourseReadResult Failed(std::string_view name, std::string_view what) {
    CourseReadResult result;
    result.error.reserve(name.size() + what.size() + 2);
    result.error.append(name).append(": ").append(what);
    return result;
}

bool IsText(pugi::xml_node node) {
    pugi::xml_node_type type = node.type();
    return type == pugi::node_pcdata || type == pugi::node_cdata;
}

bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A number's text without the white space XML allows around it, measured in the same pass:
// cheaper than a library strlen on these short texts.
std::string_view TrimmedView(const char* text) {
    while (IsXmlSpace(*text)) {
        ++text;
    }
    const char* end = text;
    for (const char* at = text; *at != '\0'; ++at) {
        if (!IsXmlSpace(*at)) {
            end = at + 1;
        }
    }
    return {text, static_cast<std::size_t>(end - text)};
}

// Compares an element name with a field name without a library call; the reader does this
// for every element of the file.
template <std::size_t N>
bool NameIs(const char* name, const char (&field)[N]) {
    for (std::size_t i = 0; i < N - 1; ++i) {
        if (name[i] != field[i]) {
            return false;
        }
    }
    return name[N - 1] == '\0';
}

// The first element more than `limit` levels deep, counting `top` as level 1, or none.
// pugixml parses without recursion and this walks without it, so depth is no danger to the
// stack; the limit only keeps out files that cannot be courses.
pugi::xml_node FindTooDeep(pugi::xml_node top, int limit) {
    pugi::xml_node node = top;
    int depth = 1;
    while (true) {
        if (depth > limit && node.type() == pugi::node_element) {
            return node;
        }
        if (pugi::xml_node child = node.first_child()) {
            node = child;
            ++depth;
            continue;
        }
        while (node != top && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node == top) {
            return {};
        }
        node = node.next_sibling();
    }
}

std::size_t LineOf(std::string_view bytes, std::size_t end) {
    std::string_view before = bytes.substr(0, std::min(end, bytes.size()));
    return 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
}

// "line L, column C" (from 1) of byte `offset` in `bytes`, for XML syntax errors.
std::string LineAndColumn(std::string_view bytes, std::ptrdiff_t offset) {
    std::size_t end =
        std::min(bytes.size(), static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0)));
    std::size_t lineStart = bytes.substr(0, end).rfind('\n');
    std::size_t column = end - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return "line " + std::to_string(LineOf(bytes, end)) + ", column " + std::to_string(column);
}

// "line L: " for the element, or nothing when pugixml cannot tell where it is.
std::string LinePrefix(std::string_view bytes, pugi::xml_node element) {
    std::ptrdiff_t offset = element.offset_debug();
    if (offset < 0) {
        return {};
    }
    return "line " + std::to_string(LineOf(bytes, static_cast<std::size_t>(offset))) + ": ";
}

std::string Quoted(std::string_view text) {
    constexpr std::size_t kShown = 40;
    std::string quoted = "\"";
    quoted.append(text.substr(0, kShown));
    if (text.size() > kShown) {
        quoted.append("...");
    }
    return quoted.append("\"");
}

// Turns the element tree into records, stopping at the first bad value. Every child is
// matched by name, so order does not matter and a later element of the same name replaces an
// earlier one; everything else is skipped once it has passed the depth check.
class TreeReader {
  public:
    explicit TreeReader(std::string_view bytes) : bytes_(bytes) {}

    // `root` is <Course>, level 1 of the file.
    bool ReadCourse(pugi::xml_node root, Course& course) {
        return ForEachChild(root, [&](pugi::xml_node child, const char* name) {
            if (NameIs(name, "courseName")) {
                return ReadText(child, course.courseName.emplace(), 2);
            }
            if (NameIs(name, "courseDifficulty")) {
                return ReadInt(child, course.courseDifficulty, 2);
            }
            if (NameIs(name, "holes")) {
                return ReadHoles(child, course.holes.emplace());
            }
            return Skip(child, 2);
        });
    }

    const std::string& error() const { return error_; }

  private:
    static constexpr std::size_t kEditorHoles = 18;
    static constexpr std::size_t kEditorTiles = 99;

    // Calls `read(child, name)` for each child of `parent` until one returns false. Elements
    // always have a name, so only nameless nodes (text, or the end) cost the library's emptiness
    // test; this runs for every element of the file.
    template <class Read>
    static bool ForEachChild(pugi::xml_node parent, Read&& read) {
        for (pugi::xml_node child = parent.first_child();; child = child.next_sibling()) {
            const char* name = child.name();
            if (*name == '\0' && !child) {
                return true;
            }
            if (!read(child, name)) {
                return false;
            }
        }
    }

    // <holes>, level 2.
    bool ReadHoles(pugi::xml_node holes, std::vector<CourseHole>& records) {
        records.reserve(kEditorHoles);
        bool ok = ForEachChild(holes, [&](pugi::xml_node child, const char* name) {
            if (!NameIs(name, "CourseHole")) {
                return Skip(child, 3);
            }
            hole_ = static_cast<int>(records.size());
            return ReadHole(child, records.emplace_back());
        });
        hole_ = -1;
        return ok;
    }

    // <CourseHole>, level 3.
    bool ReadHole(pugi::xml_node hole, CourseHole& record) {
        return ForEachChild(hole, [&](pugi::xml_node child, const char* name) {
            if (NameIs(name, "tiles")) {
                return ReadTiles(child, record.tiles.emplace());
            }
            if (NameIs(name, "ballStartPosition")) {
                return ReadVector(child, record.ballStartPosition, 4);
            }
            if (NameIs(name, "holePosition")) {
                return ReadVector(child, record.holePosition, 4);
            }
            if (NameIs(name, "par")) {
                return ReadInt(child, record.par, 4);
            }
            return Skip(child, 4);
        });
    }

    // <tiles>, level 4.
    bool ReadTiles(pugi::xml_node tiles, std::vector<Tile>& records) {
        records.reserve(kEditorTiles);
        bool ok = ForEachChild(tiles, [&](pugi::xml_node child, const char* name) {
            if (!NameIs(name, "Tile")) {
                return Skip(child, 5);
            }
            tile_ = static_cast<int>(records.size());
            return ReadTile(child, records.emplace_back());
        });
        tile_ = -1;
        return ok;
    }

    // <Tile>, level 5.
    bool ReadTile(pugi::xml_node tile, Tile& record) {
        return ForEachChild(tile, [&](pugi::xml_node child, const char* name) {
            if (NameIs(name, "spriteName")) {
                return ReadText(child, record.spriteName.emplace(), 6);
            }
            if (NameIs(name, "position")) {
                return ReadVector(child, record.position, 6);
            }
            if (NameIs(name, "rotation")) {
                return ReadInt(child, record.rotation, 6);
            }
            return Skip(child, 6);
        });
    }

    bool ReadVector(pugi::xml_node vector, Vector3& record, int level) {
        return ForEachChild(vector, [&](pugi::xml_node child, const char* name) {
            if (NameIs(name, "x")) {
                return ReadFloat(child, record.x, level + 1);
            }
            if (NameIs(name, "y")) {
                return ReadFloat(child, record.y, level + 1);
            }
            if (NameIs(name, "z")) {
                return ReadFloat(child, record.z, level + 1);
            }
            return Skip(child, level + 1);
        });
    }

    bool ReadFloat(pugi::xml_node element, float& value, int level) {
        const char* text = nullptr;
        if (!Text(element, level, text)) {
            return false;
        }
        std::string_view number = TrimmedView(text);
        XmlNumber::Error error = XmlNumber::ParseFloat(number, value);
        if (error != XmlNumber::Error::None) {
            std::string field = std::string(element.parent().name()) + " " + element.name();
            return FailNumber(element, field, number, error, "a number");
        }
        return true;
    }

    bool ReadInt(pugi::xml_node element, std::int32_t& value, int level) {
        const char* text = nullptr;
        if (!Text(element, level, text)) {
            return false;
        }
        std::string_view number = TrimmedView(text);
        XmlNumber::Error error = XmlNumber::ParseInt(number, value);
        if (error != XmlNumber::Error::None) {
            return FailNumber(element, element.name(), number, error, "a whole number");
        }
        return true;
    }

    bool ReadText(pugi::xml_node element, std::string& value, int level) {
        const char* text = nullptr;
        if (!Text(element, level, text)) {
            return false;
        }
        value.assign(text);
        return true;
    }

    // An element's text: its text and CDATA joined (a comment splits text in two). Elements
    // inside it do not count, once they have passed the depth check. Valid until the next call.
    bool Text(pugi::xml_node element, int level, const char*& text) {
        const char* first = element.value();  // the leading text, embedded by the parser
        pugi::xml_node child = element.first_child();
        if (!child) {
            text = first;
            return true;
        }
        scratch_.assign(first);
        for (; child; child = child.next_sibling()) {
            if (IsText(child)) {
                scratch_.append(child.value());
            } else if (!Skip(child, level + 1)) {
                return false;
            }
        }
        text = scratch_.c_str();
        return true;
    }

    // A node that is no field, at `level`: text between fields, or an element of another
    // name whose content must still not nest too deep.
    bool Skip(pugi::xml_node node, int level) {
        if (node.type() != pugi::node_element) {
            return true;
        }
        pugi::xml_node deep = FindTooDeep(node, CourseReader::kMaxDepth - level + 1);
        if (deep) {
            error_ = LinePrefix(bytes_, deep) + "elements nested more than " +
                     std::to_string(CourseReader::kMaxDepth) + " deep";
            return false;
        }
        return true;
    }

    bool FailNumber(pugi::xml_node element, const std::string& field, std::string_view text,
                    XmlNumber::Error error, std::string_view expected) {
        std::string where = LinePrefix(bytes_, element);
        if (hole_ >= 0) {
            where += "hole " + std::to_string(hole_ + 1);
            if (tile_ >= 0) {
                where += ", tile " + std::to_string(tile_ + 1);
            }
            where += ": ";
        }
        error_ = where + "<" + field + "> " + Quoted(text) +
                 (error == XmlNumber::Error::OutOfRange ? " is out of range"
                                                        : " is not " + std::string(expected));
        return false;
    }

    std::string_view bytes_;
    std::string scratch_;
    std::string error_;
    int hole_ = -1;
    int tile_ = -1;
};

CourseReadResult TooBig(std::string_view name, std::uintmax_t size) {
    return Failed(name, "the file is " + std::to_string(size) +
                            " bytes; a course file is at most " +
                            std::to_string(CourseReader::kMaxFileBytes) + " bytes");
}

CourseReadResult ReadDocument(std::string_view bytes, std::string_view name) {
    if (bytes.size() > CourseReader::kMaxFileBytes) {
        return TooBig(name, bytes.size());
    }
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size(), kParseOptions);
    if (!parsed) {
        return Failed(name, std::string("not an XML document: ") + parsed.description() + " at " +
                                LineAndColumn(bytes, parsed.offset));
    }
    if (std::string_view declared = DeclaredEncoding(document);
        !declared.empty() && !ReadableEncoding(declared)) {
        return Failed(name, "the declared encoding \"" + std::string(declared.substr(0, 40)) +
                                "\" cannot be read; a course file is UTF-8");
    }
    pugi::xml_node root = document.document_element();
    for (pugi::xml_node other = root.next_sibling(); other; other = other.next_sibling()) {
        if (other.type() == pugi::node_element) {
            return Failed(name, "not an XML document: more than one root element");
        }
    }
    if (std::strcmp(root.name(), "Course") != 0) {
        return Failed(name, std::string("not a course file: the root element is <") + root.name() +
                                ">, not <Course>");
    }
    if (const char* space = root.attribute("xmlns").value(); *space != '\0') {
        return Failed(name, std::string("not a course file: <Course> is in the namespace \"") +
                                space + "\", not in no namespace");
    }
    TreeReader reader(bytes);
    CourseReadResult result;
    if (!reader.ReadCourse(root, result.course.emplace())) {
        return Failed(name, reader.error());
    }
    return result;
}

}  // namespace

CourseReadResult CourseReader::Read(std::string_view bytes, std::string_view name) {
    try {
        return ReadDocument(bytes, name);
    } catch (const std::exception& e) {  // out of memory, in practice
        return Failed(name, std::string("could not be read: ") + e.what());
    }
}

CourseReadResult CourseReader::Read(std::span<const std::byte> bytes, std::string_view name) {
    return Read(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), name);
}

CourseReadResult CourseReader::ReadFile(const std::filesystem::path& path) {
    std::string name = path.string();
    try {
        std::error_code ec;
        std::uintmax_t size = std::filesystem::file_size(path, ec);
        if (ec) {
            return Failed(name, "cannot be read: " + ec.message());
        }
        if (size > kMaxFileBytes) {
            return TooBig(name, size);
        }
        // Opened as a regular file only, so nothing swapped in after the size check blocks.
        std::string error;
        std::optional<std::string> bytes = DataFile::Read(path, kMaxFileBytes, error);
        if (!bytes) {
            return Failed(name, error);
        }
        return Read(std::string_view(*bytes), name);
    } catch (const std::exception& e) {
        return Failed(name, std::string("could not be read: ") + e.what());
    }
}

}  // namespace df
