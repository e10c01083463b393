/*
 * Reads, writes and replays input sessions as text. Parse splits the text into lines, takes a
 * frame and a verb from each, and lets ReadArguments fill the event by the verb's entry in kVerbs;
 * Format goes the other way through the same table, so the two must stay in step. Feed then pushes
 * entries into Input as their frames come up, relying on the frame order that Parse enforces.
 * InputRecorder sends each event through Format to its output file, and Finish commits it.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/core/DataFile.h"
#include "platform/core/Excerpt.h"

namespace df {

namespace {

using Kind = InputEvent::Kind;

// One row drives both directions: Parse looks up the word and Format the kind. The flags tell
// ReadArguments which values to expect.
struct Verb {
    const char* word;
    Kind kind;
    bool finger;  // takes a finger id before X Y
    bool point;   // takes X Y
};

constexpr Verb kVerbs[] = {
    {"down", Kind::PointerDown, false, true},
    {"move", Kind::PointerMove, false, true},
    {"up", Kind::PointerUp, false, true},
    {"secondary-down", Kind::SecondaryDown, false, true},
    {"secondary-up", Kind::SecondaryUp, false, true},
    {"touch-begin", Kind::TouchBegin, true, true},
    {"touch-move", Kind::TouchMove, true, true},
    {"touch-end", Kind::TouchEnd, true, true},
    {"key-down", Kind::KeyDown, false, false},
    {"key-up", Kind::KeyUp, false, false},
    {"text", Kind::Text, false, false},
};

template <typename T>
bool ParseNumber(std::string_view word, T& out) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    // The whole word must be used up, so "12px" fails instead of reading as 12.
    return ec == std::errc() && end == word.data() + word.size();
}

// A coordinate a screen can have: finite and within reach.
bool ParseCoordinate(std::string_view word, float& out) {
    // from_chars also reads "inf" and "nan" as floats, so a successful parse alone is not enough.
    return ParseNumber(word, out) && std::isfinite(out) &&
           std::fabs(out) <= InputScript::kMaxCoordinate;
}

std::string_view Trim(std::string_view s) {
    std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The next space-separated word of rest, which loses it.
std::string_view NextWord(std::string_view& rest) {
    rest = Trim(rest);
    std::size_t end = rest.find_first_of(" \t");
    // With no blank left, end is npos and substr takes the rest whole; an empty word therefore
    // means the line is used up.
    std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    return word;
}

// The whole of rest as one quoted text with \" and \\ escapes.
bool ParseQuoted(std::string_view rest, std::string& out) {
    rest = Trim(rest);
    if (rest.empty() || rest.front() != '"') {
        return false;
    }
    out.clear();
    for (std::size_t i = 1; i < rest.size(); ++i) {
        char c = rest[i];
        if (c == '\\' && i + 1 < rest.size()) {
            char n = rest[++i];
            // \n becomes a line break; after a backslash, other characters stand for themselves.
            out += n == 'n' ? '\n' : n;
        } else if (c == '"') {
            // The closing quote must be the last character: "a" followed by more text is refused,
            // as is a text that never closes.
            return i + 1 == rest.size();
        } else {
            out += c;
        }
    }
    return false;
}

std::string Quote(const std::string& text) {
    std::string q = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            q += '\\';
            q += c;
        } else if (c == '\n') {
            // A raw line break would split the entry in two, as Parse cuts lines before it looks
            // at quotes.
            q += "\\n";
        } else {
            q += c;
        }
    }
    return q + "\"";
}

// Key names are written bare ("Left Shift") unless the bare form would read back as
// something else: no name, spaces at an end or doubled, a tab, a line break, a leading quote.
bool NeedsQuotes(const std::string& name) {
    return name.empty() || name.front() == ' ' || name.back() == ' ' || name.front() == '"' ||
           name.find("  ") != std::string::npos ||
           name.find_first_of("\t\n\r") != std::string::npos;
}

const Verb* FindVerb(std::string_view word) {
    for (const Verb& v : kVerbs) {
        if (word == v.word) {
            return &v;
        }
    }
    return nullptr;
}

// The words after the verb into the event; a message when they do not fit.
std::string ReadArguments(const Verb& verb, std::string_view rest, InputEvent& event) {
    // An empty result means success here and in the returns below; Parse turns other text into its
    // error.
    if (verb.kind == Kind::Text) {
        return ParseQuoted(rest, event.text) ? "" : "text needs one quoted string";
    }
    if (!verb.point) {
        // Key names may hold spaces ("AC Back", "Keypad Enter"): quoted, or the words of the
        // rest of the line with one space between them.
        if (!Trim(rest).empty() && Trim(rest).front() == '"') {
            return ParseQuoted(rest, event.text)
                       ? ""
                       : std::string(verb.word) + " takes one name, quoted or not";
        }
        event.text.clear();
        // Runs of blanks shrink to one space, which is why NeedsQuotes asks for quotes around
        // names with doubled spaces.
        for (std::string_view w; !(w = NextWord(rest)).empty();) {
            event.text += (event.text.empty() ? "" : " ") + std::string(w);
        }
        return event.text.empty() ? std::string(verb.word) + " needs a key name" : "";
    }
    std::vector<std::string_view> args;
    for (std::string_view w; !(w = NextWord(rest)).empty();) {
        args.push_back(w);
    }
    std::size_t expected = verb.finger ? 3u : 2u;
    if (args.size() != expected) {
        return std::string(verb.word) + " takes " + std::to_string(expected) + " values";
    }
    // Index of X: "touch-move 3 10 20" takes 3 as the finger and leaves at on 1, while "down 10
    // 20" keeps it on 0.
    std::size_t at = 0;
    if (verb.finger && !ParseNumber(args[at++], event.fingerId)) {
        return "bad finger id " + Excerpt::Quoted(args[0]);
    }
    if (!ParseCoordinate(args[at], event.position.x) ||
        !ParseCoordinate(args[at + 1], event.position.y)) {
        return "bad coordinates (finite numbers up to 1000000 pixels)";
    }
    return "";
}

// Shortest text that reads back to the same float, whatever the locale.
std::string FormatCoordinate(float v) {
    // The shortest form of a float fits well within 32 characters.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string& error) {
    InputScript script;
    std::string_view all = text;
    // One entry a line at most: sized once, so a long script costs its entries and no more.
    script.entries_.reserve(static_cast<std::size_t>(std::count(all.begin(), all.end(), '\n')) + 1);
    int number = 0;
    std::int64_t previousFrame = 0;
    for (std::size_t start = 0; start < all.size();) {
        std::size_t end = all.find('\n', start);
        std::string_view line =
            all.substr(start, end == std::string_view::npos ? end : end - start);
        // Moved on before the line is looked at, so the continue below cannot loop on the same
        // line.
        start = end == std::string_view::npos ? all.size() : end + 1;
        // Blank and comment lines count too, so the number in an error matches the line in the
        // file.
        ++number;
        // Drops the carriage return of a CRLF line end, which Trim would leave in place.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        std::string_view rest = Trim(line);
        if (rest.empty() || rest.front() == '#') {
            continue;
        }
        auto fail = [&](const std::string& what) {
            error = std::to_string(number) + ": " + what;
            return std::nullopt;
        };
        std::string_view frameWord = NextWord(rest);
        std::string_view verbWord = NextWord(rest);
        Entry entry;
        // from_chars accepts a minus sign, so negative frames need their own test.
        if (!ParseNumber(frameWord, entry.frame) || entry.frame < 0) {
            return fail("expected a frame number, got " + Excerpt::Quoted(frameWord));
        }
        // Feed stops at the first entry of a later frame, so an earlier frame behind it would come
        // late. Equal frames are fine and keep their order.
        if (entry.frame < previousFrame) {
            return fail("frame " + std::string(frameWord) +
                        " comes before the frame of the line above");
        }
        const Verb* verb = FindVerb(verbWord);
        if (!verb) {
            return fail("unknown event " + Excerpt::Quoted(verbWord));
        }
        entry.event.kind = verb->kind;
        if (std::string problem = ReadArguments(*verb, rest, entry.event); !problem.empty()) {
            return fail(problem);
        }
        previousFrame = entry.frame;
        script.entries_.push_back(std::move(entry));
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& path,
                                             std::string& error) {
    std::optional<std::string> text = DataFile::Read(path, kMaxBytes, error);
    if (!text) {
        error = path.string() + ": " + error;
        return std::nullopt;
    }
    auto script = Parse(*text, error);
    if (!script) {
        // No space after the colon, as Parse's message starts with the line number: "run.txt:3:
        // unknown event ...".
        error = path.string() + ":" + error;
    }
    return script;
}

// Gives one line without its line break: finger 2 moving to (10, 20.5) on frame 7 becomes "7
// touch-move 2 10 20.5".
std::string InputScript::Format(std::int64_t frame, const InputEvent& e) {
    std::string verb;
    for (const Verb& v : kVerbs) {
        if (v.kind == e.kind) {
            verb = v.word;
        }
    }
    std::string line = std::to_string(frame) + " " + verb;
    if (e.kind == Kind::Text) {
        return line + " " + Quote(e.text);
    }
    if (e.kind == Kind::KeyDown || e.kind == Kind::KeyUp) {
        return line + " " + (NeedsQuotes(e.text) ? Quote(e.text) : e.text);
    }
    if (e.kind == Kind::TouchBegin || e.kind == Kind::TouchMove || e.kind == Kind::TouchEnd) {
        line += " " + std::to_string(e.fingerId);
    }
    return line + " " + FormatCoordinate(e.position.x) + " " + FormatCoordinate(e.position.y);
}

// Takes entries up to and including frame, so those of skipped frames are still pushed. next_
// stays between calls, and each entry goes out once: with entries at 3, 3 and 5, Feed(4) pushes
// two and Feed(5) the last.
void InputScript::Feed(std::int64_t frame, Input& input) {
    while (next_ < entries_.size() && entries_[next_].frame <= frame) {
        input.Push(entries_[next_].event);
        ++next_;
    }
}

InputRecorder::InputRecorder(const std::filesystem::path& path) : out_(path) {}

// Frames must not go backwards from call to call, or Parse will refuse the recording.
void InputRecorder::Record(std::int64_t frame, const InputEvent& event) {
    out_.Write(InputScript::Format(frame, event) + "\n");
}

std::optional<std::string> InputRecorder::Finish() {
    return out_.Commit();
}

}  // namespace df
