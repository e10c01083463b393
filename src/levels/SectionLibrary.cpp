/*
 * Reads section templates from a folder of text files, checks them and keeps the good ones in one
 * slot per number. Load sorts out the file names and passes each file to LoadFile, which runs
 * Read: first Parse, line by line through LineReader, then Validate, which tests the placement
 * with simple shapes. A section is stored when neither step reports an error; otherwise its slot
 * stays empty and the messages collect in errors_ for ReportTo. Resolve then finds the nearest
 * filled slot for a number whose own slot is empty.
 */
#include "levels/SectionLibrary.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "platform/core/DataFile.h"
#include "platform/core/Excerpt.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"

namespace df {

namespace {

// Slack for rounding in Overlap and InsideTable, so that a piece placed exactly on a limit passes.
constexpr float kEpsilon = 1e-4f;
// Room left between a disc and anything else, so nothing starts in contact.
constexpr float kDiscGap = 0.02f;
// Sanity bounds on piece sizes.
constexpr float kMinPiece = 0.04f;
// The messages in AddBumper spell out both bumper bounds, and those in AddWall and AddBlock the
// 0.04 of kMinPiece, so a change here needs the texts changed too.
constexpr float kMinBumper = 0.05f;
constexpr float kMaxBumper = 0.8f;

// ---- reading ----

std::string_view Trim(std::string_view s) {
    // The carriage return is in the list so that files with Windows line ends read the same.
    const char* spaces = " \t\r\f\v";
    std::size_t first = s.find_first_not_of(spaces);
    if (first == std::string_view::npos) {
        return {};
    }
    std::size_t last = s.find_last_not_of(spaces);
    return s.substr(first, last - first + 1);
}

// The words are views into s, so the text behind s must outlive them. A run of blanks gives no
// empty word.
std::vector<std::string_view> Split(std::string_view s) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) {
            ++i;
        }
        std::size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') {
            ++i;
        }
        if (i > start) {
            words.push_back(s.substr(start, i - start));
        }
    }
    return words;
}

// A finite decimal, the whole word and nothing else.
std::optional<float> Number(std::string_view word) {
    float value = 0.0f;
    const char* end = word.data() + word.size();
    // The fixed format leaves an exponent unread, so "1e3" stops at the e and fails the test for
    // the end of the word. Words such as "inf" do parse, which is why the value must also be
    // finite.
    auto [ptr, ec] = std::from_chars(word.data(), end, value, std::chars_format::fixed);
    if (ec != std::errc{} || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The counts are of the numbers that follow the keyword; form is quoted in the error when the
// count is wrong.
struct Usage {
    std::string_view keyword;
    std::size_t required;
    std::size_t optional;
    const char* form;
};

// Add reads its values by position and relies on these counts. A new keyword needs a row here and
// a branch in Add; with the row alone its lines would be accepted and dropped. The keyword "name"
// is absent because free text follows it.
constexpr Usage kUsages[] = {
    {"target", 2, 0, "target X Y"},
    {"pocket", 2, 0, "pocket X Y"},
    {"hazard", 2, 0, "hazard X Y"},
    {"wall", 4, 1, "wall X1 Y1 X2 Y2 [THICKNESS]"},
    {"block", 4, 1, "block CX CY W H [ANGLE]"},
    {"bumper", 3, 0, "bumper CX CY R"},
};

// The match is exact, so "Wall" is unknown.
const Usage* FindUsage(std::string_view keyword) {
    for (const Usage& u : kUsages) {
        if (u.keyword == keyword) {
            return &u;
        }
    }
    return nullptr;
}

// Adds one line at a time to a shared ParseResult. It keeps references to the result and the file
// name, so both must outlive it. A faulty line is reported and skipped, and reading goes on, so
// one pass can find several mistakes; stopped() tells the caller when a limit has ended that.
class LineReader {
  public:
    LineReader(SectionLibrary::ParseResult& result, const std::string& file)
        : result_(result), file_(file) {}

    void ReadLine(std::string_view raw, int line) {
        line_ = line;
        // The comment is cut first, even in a name: "name Corner # easy" gives "Corner".
        std::string_view text = Trim(raw.substr(0, raw.find('#')));
        if (text.empty()) {
            return;
        }
        std::vector<std::string_view> words = Split(text);
        std::string_view keyword = words.front();
        if (keyword == "name") {
            // The name is taken from the text rather than from the words, which keeps the spaces
            // inside it.
            ReadName(Trim(text.substr(keyword.size())));
            return;
        }
        const Usage* usage = FindUsage(keyword);
        if (!usage) {
            Error("unknown keyword " + Excerpt::Quoted(keyword));
            return;
        }
        // words has at least one entry, because the trimmed text is not empty, so this cannot wrap
        // below zero. A wall takes 4 numbers and 1 optional one: 4 or 5 pass, 3 or 6 are reported.
        std::size_t given = words.size() - 1;
        if (given < usage->required || given > usage->required + usage->optional) {
            Error(std::string("expected '") + usage->form + "'");
            return;
        }
        // The whole line is converted before Add sees it, so a bad number leaves no half-made
        // piece behind.
        std::vector<float> values;
        for (std::size_t i = 1; i < words.size(); ++i) {
            std::optional<float> v = Number(words[i]);
            if (!v) {
                Error(Excerpt::Quoted(words[i]) + " is not a number");
                return;
            }
            values.push_back(*v);
        }
        Add(keyword, values);
        CheckLimits();
    }

    void Error(std::string message) {
        result_.errors.push_back({file_, line_, std::move(message)});
        // Stop appends its message directly instead of calling Error, so the list can end one
        // longer than kMaxErrors and the two do not call each other in a circle.
        if (result_.errors.size() >= SectionLibrary::kMaxErrors && !stopped_) {
            Stop("too many errors; the rest of the file is not read");
        }
    }

    // A limit was reached: nothing after this line is read.
    bool stopped() const { return stopped_; }

  private:
    void Stop(std::string message) {
        stopped_ = true;
        result_.errors.push_back({file_, line_, std::move(message)});
    }

    void CheckLimits() {
        const SectionTemplate& s = section();
        // Called after each added line, so reading ends on the first piece beyond a limit; a count
        // equal to the limit is still fine.
        if (s.targets.size() > SectionLibrary::kMaxTargets) {
            Stop("more than " + std::to_string(SectionLibrary::kMaxTargets) +
                 " targets; the rest of the file is not read");
        } else if (s.boxes.size() + s.bumpers.size() + s.hazards.size() >
                   SectionLibrary::kMaxPieces) {
            Stop("more than " + std::to_string(SectionLibrary::kMaxPieces) +
                 " walls, blocks, bumpers and hazards; the rest of the file is not read");
        }
    }

    SectionTemplate& section() { return result_.section; }

    void ReadName(std::string_view name) {
        if (name.empty()) {
            Error("expected 'name TEXT'");
        } else if (!section().name.empty()) {
            // The first name stays, as does the first pocket in Add.
            Error("second 'name'");
        } else {
            section().name = std::string(name);
        }
    }

    void Add(std::string_view keyword, const std::vector<float>& v) {
        SectionTemplate& s = section();
        if (keyword == "target") {
            s.targets.push_back({{v[0], v[1]}, line_});
        } else if (keyword == "pocket") {
            if (s.pocket) {
                Error("second pocket (the first is on line " + std::to_string(s.pocket->line) +
                      ")");
                return;
            }
            s.pocket = SectionTemplate::Spot{{v[0], v[1]}, line_};
        } else if (keyword == "hazard") {
            s.hazards.push_back({{v[0], v[1]}, line_});
        } else if (keyword == "wall") {
            AddWall(v);
        } else if (keyword == "block") {
            AddBlock(v);
        } else if (keyword == "bumper") {
            AddBumper(v);
        }
    }

    void AddWall(const std::vector<float>& v) {
        Vector2 a{v[0], v[1]};
        Vector2 b{v[2], v[3]};
        // The thickness is the optional fifth number.
        float thickness = v.size() > 4 ? v[4] : SectionTemplate::kDefaultWallThickness;
        float length = Vector2::Distance(a, b);
        // Ends this close give no dependable direction for the angle below.
        if (length < kMinPiece) {
            Error("wall ends are the same point");
            return;
        }
        if (thickness < kMinPiece) {
            Error("wall thickness must be at least 0.04");
            return;
        }
        float angle = std::atan2(b.y - a.y, b.x - a.x) * Mathf::kRad2Deg;
        // The box is longer than the line by one thickness, half at each end, so two walls that
        // share an end point close the corner. For "wall 0 0 3 4 0.2" the length is 5, the centre
        // (1.5, 2), the size 5.2 by 0.2 and the angle about 53.13 degrees.
        section().boxes.push_back(
            {(a + b) * 0.5f, {length + thickness, thickness}, angle, true, line_});
    }

    void AddBlock(const std::vector<float>& v) {
        if (v[2] < kMinPiece || v[3] < kMinPiece) {
            Error("block width and height must be at least 0.04");
            return;
        }
        // Degrees, turned about the block's centre; without the number the block stays upright.
        float angle = v.size() > 4 ? v[4] : 0.0f;
        section().boxes.push_back({{v[0], v[1]}, {v[2], v[3]}, angle, false, line_});
    }

    void AddBumper(const std::vector<float>& v) {
        // Both bounds are allowed radii.
        if (v[2] < kMinBumper || v[2] > kMaxBumper) {
            Error("bumper radius must be between 0.05 and 0.8");
            return;
        }
        section().bumpers.push_back({{v[0], v[1]}, v[2], line_});
    }

    SectionLibrary::ParseResult& result_;
    const std::string& file_;
    int line_ = 0;
    bool stopped_ = false;
};

// ---- placement geometry ----

// A circle or a turned box, enough to test the placement rules.
struct Shape {
    // Chooses the fields that count: radius for a circle, half and the two axes for a box.
    bool round = true;
    Vector2 center;
    float radius = 0.0f;  // round
    Vector2 half;         // box half size
    // Both axes must have length 1 and stand at right angles, or the dot products in DistanceToBox
    // would not be distances.
    Vector2 axisX{1, 0};  // box axes in world space
    Vector2 axisY{0, 1};
    std::string kind;  // "target", "wall", ...
    int line = 0;
    bool solid = false;  // a wall, block or bumper: may touch other solids

    std::string Named() const { return kind + " on line " + std::to_string(line); }

    std::array<Vector2, 4> Corners() const {
        Vector2 ex = axisX * half.x;
        Vector2 ey = axisY * half.y;
        return {center + ex + ey, center - ex + ey, center - ex - ey, center + ex - ey};
    }
};

// solid stays false for targets, pockets and hazards; a bumper passes true.
Shape Circle(Vector2 c, float r, std::string kind, int line, bool solid = false) {
    Shape s;
    s.center = c;
    s.radius = r;
    s.kind = std::move(kind);
    s.line = line;
    s.solid = solid;
    return s;
}

Shape Boxed(const SectionTemplate::Box& b) {
    Shape s;
    s.round = false;
    s.center = b.center;
    s.half = b.size * 0.5f;
    float rad = b.angle * Mathf::kDeg2Rad;
    s.axisX = {std::cos(rad), std::sin(rad)};
    // The x axis turned by a quarter: at 90 degrees axisX is (0, 1) and axisY is (-1, 0), apart
    // from rounding.
    s.axisY = {-s.axisX.y, s.axisX.x};
    s.kind = b.wall ? "wall" : "block";
    s.line = b.line;
    s.solid = true;
    return s;
}

// Axis-aligned rectangle as a shape.
Shape Rect(Vector2 lo, Vector2 hi) {
    // The axes keep their upright defaults. Kind and line stay unset, as this shape serves as the
    // break band and is not named in messages.
    Shape s;
    s.round = false;
    s.center = (lo + hi) * 0.5f;
    s.half = (hi - lo) * 0.5f;
    s.solid = true;
    return s;
}

// The stretch that the shape covers along an axis, as low and high end. The axis must have length
// 1, because a circle's radius is added unscaled.
std::pair<float, float> Project(const Shape& s, Vector2 axis) {
    if (s.round) {
        float c = Vector2::Dot(s.center, axis);
        return {c - s.radius, c + s.radius};
    }
    float lo = 1e30f;
    float hi = -1e30f;
    for (Vector2 p : s.Corners()) {
        float d = Vector2::Dot(p, axis);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    return {lo, hi};
}

// Distance from p to box b (0 inside).
float DistanceToBox(Vector2 p, const Shape& b) {
    // The point is moved into the box's own axes, and the absolute values fold the four sides into
    // one corner. With half sizes 1 and 0.5, a point at (-4, 4.5) in those axes lies 3 and 4
    // outside, so the distance is 5.
    Vector2 d = p - b.center;
    float lx = Vector2::Dot(d, b.axisX);
    float ly = Vector2::Dot(d, b.axisY);
    float ox = std::max(std::abs(lx) - b.half.x, 0.0f);
    float oy = std::max(std::abs(ly) - b.half.y, 0.0f);
    return std::sqrt(ox * ox + oy * oy);
}

// Whether a and b come closer than gap.
bool Overlap(const Shape& a, const Shape& b, float gap) {
    if (a.round && b.round) {
        // Shapes exactly gap apart do not overlap: two radii of 0.3 with a gap of 0.02 need
        // centres 0.62 apart.
        return Vector2::Distance(a.center, b.center) < a.radius + b.radius + gap - kEpsilon;
    }
    if (a.round || b.round) {
        const Shape& c = a.round ? a : b;
        const Shape& box = a.round ? b : a;
        return DistanceToBox(c.center, box) < c.radius + gap - kEpsilon;
    }
    // Two boxes: separating axes.
    for (Vector2 axis : {a.axisX, a.axisY, b.axisX, b.axisY}) {
        auto [alo, ahi] = Project(a, axis);
        auto [blo, bhi] = Project(b, axis);
        // One axis with room between the two stretches proves the boxes apart. For two rectangles
        // their four side directions are enough to test, so finding no such axis means they meet.
        if (ahi + gap <= blo + kEpsilon || bhi + gap <= alo + kEpsilon) {
            return false;
        }
    }
    return true;
}

bool InsideTable(const Shape& s) {
    using T = SectionTemplate;
    // Uses the full reach of the shape, so a turned wall is measured at its corners and a circle
    // at its rim, not at the centre.
    for (Vector2 axis : {Vector2{1, 0}, Vector2{0, 1}}) {
        auto [lo, hi] = Project(s, axis);
        float min = axis.x > 0 ? T::kTableLeft : T::kTableBottom;
        float max = axis.x > 0 ? T::kTableRight : T::kTableTop;
        if (lo < min - kEpsilon || hi > max + kEpsilon) {
            return false;
        }
    }
    return true;
}

// Targets, the pocket and hazards have just a position in the file and get their radius from the
// constants; boxes and bumpers bring their own size.
std::vector<Shape> ShapesOf(const SectionTemplate& s) {
    using T = SectionTemplate;
    std::vector<Shape> shapes;
    for (const auto& t : s.targets) {
        shapes.push_back(Circle(t.position, T::kDiscRadius, "target", t.line));
    }
    if (s.pocket) {
        shapes.push_back(Circle(s.pocket->position, T::kPocketRadius, "pocket", s.pocket->line));
    }
    for (const auto& h : s.hazards) {
        shapes.push_back(Circle(h.position, T::kHazardRadius, "hazard", h.line));
    }
    for (const auto& b : s.boxes) {
        shapes.push_back(Boxed(b));
    }
    for (const auto& b : s.bumpers) {
        shapes.push_back(Circle(b.center, b.radius, "bumper", b.line, true));
    }
    return shapes;
}

}  // namespace

std::string SectionError::ToString() const {
    std::string out = file;
    if (line > 0) {
        out += ":" + std::to_string(line);
    }
    return out + ": " + message;
}

SectionLibrary::ParseResult SectionLibrary::Parse(std::string_view text, const std::string& file,
                                                  int index) {
    // The section keeps the pieces of the good lines even when errors are listed, so a caller has
    // to look at the errors before using it.
    ParseResult result;
    result.section.index = index;
    LineReader reader(result, file);
    int line = 0;
    std::size_t start = 0;
    while (start <= text.size() && !reader.stopped()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        // Raised before the line is read, so numbers start at 1 and blank or comment lines count
        // as they do in an editor.
        ++line;
        reader.ReadLine(text.substr(start, end - start), line);
        // Steps over the line break; after the last line this lands beyond the text's size and
        // ends the loop.
        start = end + 1;
    }
    return result;
}

// Tests a finished section without its text: first what it must contain, then each shape by
// itself, then the shapes in pairs. It goes on after a problem, so one piece can be reported for
// several reasons.
std::vector<SectionError> SectionLibrary::Validate(const SectionTemplate& section,
                                                   const std::string& file) {
    using T = SectionTemplate;
    std::vector<SectionError> errors;
    auto error = [&](int line, std::string message) {
        errors.push_back({file, line, std::move(message)});
    };
    if (!section.pocket) {
        error(0, "no pocket");
    }
    if (section.targets.empty()) {
        error(0, "no target");
    }
    if (section.targets.size() > kMaxTargets) {
        error(0, "more than " + std::to_string(kMaxTargets) + " targets");
    }
    if (section.boxes.size() + section.bumpers.size() + section.hazards.size() > kMaxPieces) {
        error(0, "more than " + std::to_string(kMaxPieces) + " walls, blocks, bumpers and hazards");
    }

    // A strip centred on x = 0 at the break line that must stay free of every piece, walls
    // included. It is tested with no extra gap, so a piece may touch its edge.
    const Shape breakBand =
        Rect({-T::kBreakClearHalfWidth, T::kBreakLineY - T::kBreakClearHalfHeight},
             {T::kBreakClearHalfWidth, T::kBreakLineY + T::kBreakClearHalfHeight});
    std::vector<Shape> shapes = ShapesOf(section);
    for (const Shape& s : shapes) {
        if (!InsideTable(s)) {
            error(s.line, s.kind + " reaches outside the table");
        }
        if (Overlap(s, breakBand, 0.0f)) {
            error(s.line, s.kind + " lies in the break band");
        }
    }
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // Starting at i + 1 tests each pair once and keeps a shape from being compared with
        // itself.
        for (std::size_t j = i + 1; j < shapes.size(); ++j) {
            const Shape& a = shapes[i];
            const Shape& b = shapes[j];
            // Solid pieces may cross each other, as walls do where they meet in a corner. This
            // leaves pairs with at least one circle that is a target, pocket or hazard.
            if (a.solid && b.solid) {
                continue;
            }
            if (Overlap(a, b, kDiscGap)) {
                // Report on the later line, naming the earlier thing.
                const Shape& later = a.line >= b.line ? a : b;
                // later refers to a or b itself and is not a copy, so comparing addresses tells
                // which of the two it is.
                const Shape& earlier = &later == &a ? b : a;
                error(later.line, later.kind + " overlaps the " + earlier.Named());
            }
        }
    }
    std::stable_sort(errors.begin(), errors.end(),
                     [](const SectionError& x, const SectionError& y) { return x.line < y.line; });
    if (errors.size() > kMaxErrors) {
        const std::size_t more = errors.size() - kMaxErrors;
        errors.resize(kMaxErrors);
        errors.push_back({file, 0, "and " + std::to_string(more) + " more placement problems"});
    }
    return errors;
}

SectionLibrary::ParseResult SectionLibrary::Read(std::string_view text, const std::string& file,
                                                 int index) {
    ParseResult result = Parse(text, file, index);
    // Placement is tested after a clean parse. Otherwise a mistyped pocket line would be reported
    // twice, once for itself and once as "no pocket".
    if (result.ok()) {
        result.errors = Validate(result.section, file);
    }
    return result;
}

// Returns false when the folder cannot be listed. Faulty or missing files still give true and
// leave their messages in errors_.
bool SectionLibrary::Load(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    // Cleared first, so a second Load does not mix with what the last one found.
    sections_ = {};
    errors_.clear();
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) {
        errors_.push_back({dir.string(), 0, "cannot list the folder: " + ec.message()});
        return false;
    }
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : it) {
        files.push_back(entry.path());
    }
    // A folder is listed in no fixed order; sorting gives the messages the same order on each run.
    std::sort(files.begin(), files.end());
    std::array<bool, kCapacity> seen{};
    for (const fs::path& path : files) {
        std::string name = path.filename().string();
        if (name.rfind("section_", 0) != 0) {
            continue;  // README and friends
        }
        const int index = IndexOf(name);
        if (index < 0) {
            errors_.push_back({name, 0, kNamingRule});
            continue;
        }
        // Marked before the file is read: a broken file gets its own errors and is not called
        // missing as well.
        seen[static_cast<std::size_t>(index)] = true;
        LoadFile(path, index);
    }
    ReportGaps(seen);
    return true;
}

void SectionLibrary::LoadFile(const std::filesystem::path& path, int index) {
    std::string name = path.filename().string();
    std::string error;
    std::optional<std::string> text = DataFile::Read(path, kMaxFileBytes, error);
    if (!text) {
        errors_.push_back({name, 0, error});
        return;
    }
    ParseResult result = Read(*text, name, index);
    if (!result.ok()) {
        errors_.insert(errors_.end(), result.errors.begin(), result.errors.end());
        return;
    }
    // Reached without errors alone, so a filled slot means a section that passed Parse and
    // Validate.
    sections_[static_cast<std::size_t>(index)] = std::move(result.section);
}

// A number with no file at all: one line per run of missing numbers, so a deleted
// template is noticed while a half-empty folder does not flood the log.
void SectionLibrary::ReportGaps(const std::array<bool, kCapacity>& seen) {
    for (int i = 0; i < kCapacity;) {
        if (seen[static_cast<std::size_t>(i)]) {
            ++i;
            continue;
        }
        int last = i;
        // Stretches last to the end of the run. If 4, 5 and 6 have no file, one message covers
        // "section_04.txt to section_06.txt" and the search goes on at 7.
        while (last + 1 < kCapacity && !seen[static_cast<std::size_t>(last + 1)]) {
            ++last;
        }
        if (last == i) {
            errors_.push_back({FileName(i), 0, "missing; the nearest template stands in"});
        } else {
            errors_.push_back({FileName(i) + " to " + FileName(last), 0,
                               "missing; the nearest templates stand in"});
        }
        i = last + 1;
    }
}

// Only the name FileName gives a number counts: "section_5.txt" and "section_007.txt" do not.
int SectionLibrary::IndexOf(const std::string& name) {
    constexpr std::size_t kDigits = 8;  // after "section_"
    int index = -1;
    // The smaller of the two lengths keeps the start inside a name shorter than the prefix.
    const char* first = name.data() + std::min(kDigits, name.size());
    std::from_chars_result read = std::from_chars(first, name.data() + name.size(), index);
    // from_chars stops at the first character that is no digit, so the text after the number is
    // still unchecked; building the name again and comparing covers it. A number too large for int
    // shows up in ec.
    if (read.ec != std::errc() || index < 0 || index >= kCapacity || FileName(index) != name) {
        return -1;
    }
    return index;
}

std::string SectionLibrary::FileName(int index) {
    char name[32];
    // Pads to two digits without cutting longer numbers: 5 gives section_05.txt and 100 gives
    // section_100.txt. The buffer has room for whatever an int can print.
    std::snprintf(name, sizeof name, "section_%02d.txt", index);
    return name;
}

bool SectionLibrary::usable(int index) const {
    // The range tests come first, so a number outside the slots is refused before it is used as an
    // index.
    return index >= 0 && index < kCapacity && sections_[static_cast<std::size_t>(index)];
}

const SectionTemplate* SectionLibrary::Get(int index) const {
    // Points into sections_, so the pointer must not be kept across another Load, which empties
    // the slots.
    return usable(index) ? &*sections_[static_cast<std::size_t>(index)] : nullptr;
}

std::vector<int> SectionLibrary::UsableIndices() const {
    std::vector<int> indices;
    for (int i = 0; i < kCapacity; ++i) {
        if (usable(i)) {
            indices.push_back(i);
        }
    }
    return indices;
}

int SectionLibrary::Resolve(int index) const {
    // Widened to long long, so that the difference cannot overflow even for an extreme index.
    auto distance = [index](int i) { return std::llabs(static_cast<long long>(i) - index); };
    int best = -1;
    for (int i = 0; i < kCapacity; ++i) {
        // A usable index wins with distance 0. On a tie the strict comparison keeps the lower
        // number: asked for 5 with 3 and 7 usable, it gives 3. With nothing usable the result
        // stays -1.
        if (usable(i) && (best < 0 || distance(i) < distance(best))) {
            best = i;
        }
    }
    return best;
}

void SectionLibrary::ReportTo(Log& log) const {
    for (const SectionError& e : errors_) {
        log.Write(e.ToString());
    }
}

}  // namespace df
