/*
 * Turns the program's arguments into Options and produces the help text from the same table. Rows
 * holds one entry per option, pairing its help words with a setter; Parse looks options up there
 * and runs their setters, while Help walks the entries and lays them out in columns. An option
 * added to the table is therefore both accepted and listed. Setters judge one value alone; rules
 * between options are checked by Parse once the arguments are read.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/core/Excerpt.h"
#include "scenes/BuildList.h"

namespace df {

namespace {

// The whole text must be the number: from_chars has to succeed and stop exactly at the end. "12"
// passes, while "12x", " 12", "+12", an empty text and a number too large for T fail.
template <typename T>
bool ParseInteger(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first x, so "540x960" gives 540 and 960, and a second x fails as part of the
// height. Both sides must lie in 64 to 16384.
bool ParseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    return ParseInteger(text.substr(0, x), w) && ParseInteger(text.substr(x + 1), h) && w >= 64 &&
           h >= 64 && w <= 16384 && h <= 16384;
}

// "Ann, Bob" -> {"Ann", "Bob"}: names as typed, without the spaces round the commas.
std::vector<std::string> SplitNames(const std::string& text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // The test is <= so that a comma at the end still yields a last, empty name: for "Ann," start
    // becomes 4, equal to the size, and the result is "Ann" and "". An empty text gives one empty
    // name.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        std::string name =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        std::size_t first = name.find_first_not_of(' ');
        std::size_t last = name.find_last_not_of(' ');
        names.push_back(first == std::string::npos ? "" : name.substr(first, last - first + 1));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return names;
}

using Setter = std::function<bool(Options&, const std::string&)>;

// One option: what --help says of it and how it sets the options (a switch's
// setter gets no value).
struct Row {
    // An empty meta marks a switch; Parse relies on it to decide whether an option takes a value.
    CommandLine::Entry entry;
    Setter set;
};

// Exactly the scenes of the build list, as --list-scenes prints them.
std::string SceneList() {
    std::string list;
    for (const std::string& scene : SceneNames()) {
        // The first name gets a leading space because the list is appended straight after "scene:"
        // in the help text.
        list += (list.empty() ? " " : ", ") + scene;
    }
    return list;
}

// These makers turn a pointer to an Options member into a setter, so that plain options need no
// lambda of their own in the table.
Setter Switch(bool Options::*field) {
    return [field](Options& o, const std::string&) {
        o.*field = true;
        return true;
    };
}

// An empty value is refused, so "--prefs=" ends in a bad value message.
Setter Text(std::string Options::*field) {
    return [field](Options& o, const std::string& v) {
        o.*field = v;
        return !v.empty();
    };
}

Setter Count(std::optional<std::int64_t> Options::*field) {
    return [field](Options& o, const std::string& v) {
        std::int64_t n = 0;
        // Zero is accepted. The field is optional, which keeps a given 0 distinct from an option
        // that was not given.
        bool ok = ParseInteger(v, n) && n >= 0;
        o.*field = n;
        return ok;
    };
}

// The options in the order --help lists them.
const std::vector<Row>& Rows() {
    using G = CommandLine::Group;
    // Built once, on the first call, and never changed, so the Row pointers that Find returns stay
    // valid. Rows of one group must stay next to each other, since Help prints a heading whenever
    // the group changes.
    static const std::vector<Row> rows = {
        {{"--scene", "", "NAME", G::Play, "start in another scene:" + SceneList()},
         Text(&Options::scene)},
        {{"--list-scenes", "", "", G::Play, "print the built-in scene names and exit"},
         Switch(&Options::listScenes)},
        {{"--course", "", "NAME", G::Play,
          "start the course scene on the course file NAME (one player)"},
         Text(&Options::course)},
        {{"--players", "", "\"A,B\"", G::Play,
          "with --course: a hot-seat game of 2-4 named players"},
         [](Options& o, const std::string& v) {
             o.players = SplitNames(v);
             return o.players.size() >= 2 && o.players.size() <= 4;
         }},
        {{"--size", "", "WxH", G::Display,
          "screen size in pixels (window or headless), default 540x960; without it a "
          "window opens as it was last left"},
         [](Options& o, const std::string& v) {
             // Records that a size was asked for, which width and height alone cannot tell when
             // the size typed equals the default.
             o.sizeGiven = true;
             return ParseSize(v, o.width, o.height);
         }},
        {{"--headless", "", "", G::Display, "no window, no audio; run as fast as possible"},
         Switch(&Options::headless)},
        {{"--screenshot", "", "FILE", G::Display,
          "save a PNG of the screen at --at-frame N (also headless)"},
         Text(&Options::screenshot)},
        {{"--at-frame", "", "N", G::Display, "the frame of --screenshot (default: the last frame)"},
         Count(&Options::screenshotFrame)},
        {{"--data-dir", "", "DIR", G::Data,
          "the game's data: a folder holding data/ and courses/ (default: found from the "
          "executable, in ../share/discfall)"},
         Text(&Options::dataDir)},
        {{"--courses-dir", "", "DIR", G::Data,
          "the one course folder to list and save into (default: the shipped courses, "
          "then your own)"},
         Text(&Options::coursesDir)},
        {{"--prefs", "", "FILE", G::Data, "settings store file instead of the per-user one"},
         Text(&Options::prefs)},
        {{"--frames", "", "N", G::Testing, "stop after N frames"}, Count(&Options::frames)},
        {{"--seed", "", "N", G::Testing, "seed the random generator"},
         [](Options& o, const std::string& v) {
             // Being unsigned, the seed takes the full 64-bit range, and a text with a minus sign
             // fails to parse.
             std::uint64_t s = 0;
             bool ok = ParseInteger(v, s);
             o.seed = s;
             return ok;
         }},
        {{"--autoplay", "", "", G::Testing,
          "a built-in player takes the shots and taps the panels; on a course it plans "
          "every person's shot with the course solver"},
         Switch(&Options::autoplay)},
        {{"--random-input", "", "", G::Testing,
          "random presses, drags, touches, keys, text and screen sizes, from --seed"},
         Switch(&Options::randomInput)},
        {{"--input", "", "FILE", G::Testing, "play a recorded input script"},
         Text(&Options::inputScript)},
        {{"--record", "", "FILE", G::Testing, "record this session's input as a script"},
         Text(&Options::recordScript)},
        {{"--ads", "", "MODE", G::Testing, "simulated adverts: normal, instant, failing, none"},
         [](Options& o, const std::string& v) {
             o.ads = v;
             return v == "normal" || v == "instant" || v == "failing" || v == "none";
         }},
        {{"--help", "-h", "", G::Information, "show this help and exit"}, Switch(&Options::help)},
        {{"--version", "", "", G::Information, "print the version and exit"},
         Switch(&Options::version)},
    };
    return rows;
}

// Matches the full name or alias exactly and returns null when there is none. The check for an
// empty alias keeps an empty argument from matching the rows that have no alias.
const Row* Find(const std::string& name) {
    for (const Row& row : Rows()) {
        if (row.entry.name == name || (!row.entry.alias.empty() && row.entry.alias == name)) {
            return &row;
        }
    }
    return nullptr;
}

// Words of `text` in lines of at most `width` columns (a longer word stands alone).
std::vector<std::string> Wrap(const std::string& text, std::size_t width) {
    // Starts with one empty line so that back() is valid from the outset; an empty text comes back
    // as that single empty line.
    std::vector<std::string> lines(1);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t space = text.find(' ', start);
        std::string word = text.substr(start, space == std::string::npos ? space : space - start);
        start = space == std::string::npos ? text.size() : space + 1;
        if (word.empty()) {
            continue;
        }
        // The 1 counts the space that would join the word to the line. An empty line takes a word
        // of any length, which is why an overlong one is never split.
        if (!lines.back().empty() && lines.back().size() + 1 + word.size() > width) {
            lines.emplace_back();
        }
        lines.back() += (lines.back().empty() ? "" : " ") + word;
    }
    return lines;
}

// "  LEFT    text text" with the text wrapped in its column; a left part too wide
// for the column stands on a line of its own.
std::string Item(const std::string& left, const std::string& text) {
    constexpr std::size_t kColumn = 24;
    constexpr std::size_t kWidth = 79;
    std::string out = "  " + left;
    // At least two spaces must separate the columns, so a left part of up to 20 characters fits: 2
    // + 20 + 2 = 24. The text column then has 79 - 24 = 55 characters.
    if (out.size() + 2 > kColumn) {
        out += "\n";
        out += std::string(kColumn, ' ');
    } else {
        out.resize(kColumn, ' ');
    }
    bool first = true;
    for (const std::string& line : Wrap(text, kWidth - kColumn)) {
        out += (first ? "" : "\n" + std::string(kColumn, ' ')) + line;
        first = false;
    }
    return out + "\n";
}

}  // namespace

// Reads from args[0], so the program's own name must not be in the list. Stops at the first
// problem with false and a message in error; by then the setters of earlier arguments have already
// changed options. When an option is repeated, its setter runs again and the later value replaces
// the earlier.
bool CommandLine::Parse(const std::vector<std::string>& args, Options& options,
                        std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Switches are matched on the whole argument, before any split at "=". "--headless=1" is
        // thus not found here, and is refused below because its row has an empty meta.
        if (const Row* row = Find(arg); row != nullptr && row->entry.meta.empty()) {
            row->set(options, "");
            continue;
        }
        std::string name = arg;
        std::string value;
        bool inlineValue = false;
        // Only the first "=" splits, so "--prefs=a=b" has the value "a=b". Arguments without the
        // leading "--" are left whole.
        if (auto eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        const Row* row = Find(name);
        if (row == nullptr || row->entry.meta.empty()) {
            error = "unknown option " + Excerpt::Quoted(arg) + " (see --help)";
            return false;
        }
        const std::string& meta = row->entry.meta;
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                error = name + " needs a value: " + name + " " + meta;
                return false;
            }
            // The next argument is taken as the value whatever it looks like, even if it starts
            // with "--", and the increment keeps the loop from reading it again as an option.
            value = args[++i];
        }
        if (!row->set(options, value)) {
            error =
                "bad value " + Excerpt::Quoted(value) + " for " + name + " (expected " + meta + ")";
            return false;
        }
    }
    // These checks wait until the loop is over, so the options they relate may come in either
    // order.
    if (!options.players.empty() && options.course.empty()) {
        error = "--players needs --course NAME";
        return false;
    }
    if (!options.course.empty() && !options.scene.empty() && options.scene != "Game") {
        error = "--course starts the scene Game, not " + options.scene;
        return false;
    }
    if (options.screenshotFrame && options.screenshot.empty()) {
        error = "--at-frame needs --screenshot FILE";
        return false;
    }
    return true;
}

std::vector<CommandLine::Entry> CommandLine::Entries() {
    std::vector<Entry> entries;
    for (const Row& row : Rows()) {
        entries.push_back(row.entry);
    }
    return entries;
}

std::string CommandLine::GroupTitle(Group group) {
    switch (group) {
        case Group::Play:
            return "Play";
        case Group::Display:
            return "Display";
        case Group::Data:
            return "Data";
        case Group::Testing:
            return "Testing";
        case Group::Information:
            return "Information";
    }
    // Reached only for a Group value that has no case above.
    return "";
}

std::vector<CommandLine::File> CommandLine::Files() {
    return {
        {"~/.local/share/Discfall/Discfall/settings.db",
         "the settings store: progress, coins, skins, upgrades, course records and the "
         "window's place"},
        {"~/.local/share/Discfall/Discfall/courses/",
         "your own courses, listed after the shipped ones; the course editor saves here"},
    };
}

std::string CommandLine::FilesNote() {
    return "With XDG_DATA_HOME set, both are in $XDG_DATA_HOME/Discfall/Discfall/ instead.";
}

std::string CommandLine::Help() {
    std::string text =
        "Usage: discfall [options]\n"
        "Discfall: drag to aim, release to shoot, knock the discs into the pocket.\n";
    // Needed because group starts as Play, which is also the group of the first row: comparing
    // groups alone would leave out the first heading.
    bool first = true;
    Group group = Group::Play;
    for (const Entry& entry : Entries()) {
        if (first || entry.group != group) {
            text += "\n" + GroupTitle(entry.group) + ":\n";
            group = entry.group;
            first = false;
        }
        // The alias goes first, as in "-h, --help"; an option with a value then gets its meta, as
        // in "--frames N".
        std::string left = entry.alias.empty() ? entry.name : entry.alias + ", " + entry.name;
        text += Item(entry.meta.empty() ? left : left + " " + entry.meta, entry.text);
    }
    text += "\nFiles:\n";
    for (const File& file : Files()) {
        text += Item(file.path, file.text);
    }
    // 77 columns plus the two spaces of indent make the same 79 that Item keeps to.
    for (const std::string& line : Wrap(FilesNote(), 77)) {
        text += "  " + line + "\n";
    }
    return text;
}

}  // namespace df
