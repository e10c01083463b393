#include "platform/input/InputScript.h"

#include <charconv>
#include <sstream>

namespace df {

namespace {

using Kind = InputEvent::Kind;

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
bool ParseNumber(const std::string& word, T& out) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size();
}

// The rest of the line after the verb, as a quoted text with \" and \\ escapes.
bool ParseQuoted(const std::string& rest, std::string& out) {
    std::size_t start = rest.find_first_not_of(' ');
    if (start == std::string::npos || rest[start] != '"') {
        return false;
    }
    out.clear();
    for (std::size_t i = start + 1; i < rest.size(); ++i) {
        char c = rest[i];
        if (c == '\\' && i + 1 < rest.size()) {
            char n = rest[++i];
            out += n == 'n' ? '\n' : n;
        } else if (c == '"') {
            return rest.find_first_not_of(' ', i + 1) == std::string::npos;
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
            q += "\\n";
        } else {
            q += c;
        }
    }
    return q + "\"";
}

// Shortest text that reads back to the same float, whatever the locale.
std::string FormatCoordinate(float v) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    std::int64_t previousFrame = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        auto fail = [&](const std::string& what) {
            error = std::to_string(number) + ": " + what;
            return std::nullopt;
        };
        std::istringstream words(line);
        std::string frameWord;
        std::string verbWord;
        words >> frameWord >> verbWord;
        Entry entry;
        if (!ParseNumber(frameWord, entry.frame) || entry.frame < 0) {
            return fail("expected a frame number, got '" + frameWord + "'");
        }
        if (entry.frame < previousFrame) {
            return fail("frame " + frameWord + " comes before the frame of the line above");
        }
        const Verb* verb = nullptr;
        for (const Verb& v : kVerbs) {
            if (verbWord == v.word) {
                verb = &v;
            }
        }
        if (!verb) {
            return fail("unknown event '" + verbWord + "'");
        }
        entry.event.kind = verb->kind;
        if (verb->kind == Kind::Text) {
            std::string rest;
            std::getline(words, rest);
            if (!ParseQuoted(rest, entry.event.text)) {
                return fail("text needs one quoted string");
            }
        } else if (!verb->point) {
            // Key names may hold spaces ("AC Back", "Keypad Enter").
            std::string name;
            for (std::string w; words >> w;) {
                name += (name.empty() ? "" : " ") + w;
            }
            if (name.empty()) {
                return fail(verbWord + " needs a key name");
            }
            entry.event.text = name;
        } else {
            std::vector<std::string> args;
            for (std::string w; words >> w;) {
                args.push_back(w);
            }
            std::size_t expected = verb->finger ? 3u : 2u;
            if (args.size() != expected) {
                return fail(verbWord + " takes " + std::to_string(expected) + " values");
            }
            std::size_t at = 0;
            if (verb->finger && !ParseNumber(args[at++], entry.event.fingerId)) {
                return fail("bad finger id '" + args[0] + "'");
            }
            if (!ParseNumber(args[at], entry.event.position.x) ||
                !ParseNumber(args[at + 1], entry.event.position.y)) {
                return fail("bad coordinates");
            }
        }
        previousFrame = entry.frame;
        script.entries_.push_back(std::move(entry));
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& path,
                                             std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto script = Parse(text.str(), error);
    if (!script) {
        error = path.string() + ":" + error;
    }
    return script;
}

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
        return line + " " + e.text;
    }
    if (e.kind == Kind::TouchBegin || e.kind == Kind::TouchMove || e.kind == Kind::TouchEnd) {
        line += " " + std::to_string(e.fingerId);
    }
    return line + " " + FormatCoordinate(e.position.x) + " " + FormatCoordinate(e.position.y);
}

void InputScript::Feed(std::int64_t frame, Input& input) {
    while (next_ < entries_.size() && entries_[next_].frame <= frame) {
        input.Push(entries_[next_].event);
        ++next_;
    }
}

InputRecorder::InputRecorder(const std::filesystem::path& path) : out_(path) {}

void InputRecorder::Record(std::int64_t frame, const InputEvent& event) {
    out_ << InputScript::Format(frame, event) << '\n';
    out_.flush();
}

}  // namespace df
