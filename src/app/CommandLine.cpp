/*
 * Fills an Options from the argument list, and prints a help text that draws on the same option
 * table. Flags without a value are matched by hand; any other argument is looked up in the table,
 * whose entry holds the help wording and a setter that both stores and checks the value. Rules
 * that tie two options together are checked after the last argument, so the order on the command
 * line does not matter. Parsing stops at the first fault with a message in error, and by then
 * Options may be partly filled.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

#include "platform/core/Excerpt.h"
#include "scenes/BuildList.h"

namespace df {

namespace {

// The whole text must be the number. from_chars skips no spaces and accepts no plus sign, and the
// end check refuses leftovers, so "12x", " 12" and "" all fail, as does a number too large for T.
template <typename T>
bool ParseInteger(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" fails because "960x2" is
// not an integer. Both sides must lie in 64 to 16384, ends included. w and h may already be
// changed when this returns false.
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
    // The <= keeps the empty name after a trailing comma: for "Ann," start becomes 4, the size of
    // the text, and one more pass adds "". An empty text likewise gives one empty name.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        std::string name =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        std::size_t first = name.find_first_not_of(' ');
        std::size_t last = name.find_last_not_of(' ');
        // A name of spaces alone has no first letter to cut from, and substr would throw on npos,
        // so it becomes empty.
        names.push_back(first == std::string::npos ? "" : name.substr(first, last - first + 1));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return names;
}

using Setter = std::function<bool(Options&, const std::string&)>;

// meta is the placeholder shown in the help and in error messages. set returns false to refuse a
// value, though it may have stored it by then.
struct ValueOption {
    const char* meta;
    const char* help;
    Setter set;
};

// Built on the first call and kept from then on. The map sorts by name, which is also the order in
// which Help lists the options.
const std::map<std::string, ValueOption>& ValueOptions() {
    static const std::map<std::string, ValueOption> options = {
        {"--scene",
         {"NAME", "start in another scene:",
          [](Options& o, const std::string& v) {
              o.scene = v;
              return !v.empty();
          }}},
        {"--frames",
         {"N", "stop after N frames",
          [](Options& o, const std::string& v) {
              std::int64_t n = 0;
              // Gives the optional a value first, so that ParseInteger has a number to write into.
              // Zero is accepted, a negative count is not.
              o.frames = n;
              return ParseInteger(v, *o.frames) && *o.frames >= 0;
          }}},
        {"--size",
         {"WxH",
          "screen size in pixels (window or headless), default 540x960; "
          "without it a window opens as it was last left",
          [](Options& o, const std::string& v) {
              // Records that a size was typed, since a typed 540x960 looks the same as the
              // default.
              o.sizeGiven = true;
              return ParseSize(v, o.width, o.height);
          }}},
        {"--seed",
         {"N", "seed the random generator",
          [](Options& o, const std::string& v) {
              std::uint64_t s = 0;
              // The number is unsigned, so "-1" fails to parse instead of wrapping round to a huge
              // seed.
              bool ok = ParseInteger(v, s);
              o.seed = s;
              return ok;
          }}},
        {"--prefs",
         {"FILE", "settings store file instead of the per-user one",
          [](Options& o, const std::string& v) {
              o.prefs = v;
              return !v.empty();
          }}},
        {"--data-dir",
         {"DIR", "game data: the folder of data/ and courses/",
          [](Options& o, const std::string& v) {
              o.dataDir = v;
              return !v.empty();
          }}},
        {"--courses-dir",
         {"DIR", "the one course folder to list and save into",
          [](Options& o, const std::string& v) {
              o.coursesDir = v;
              return !v.empty();
          }}},
        {"--course",
         {"NAME", "start the course scene on course NAME (one player)",
          [](Options& o, const std::string& v) {
              o.course = v;
              return !v.empty();
          }}},
        {"--players",
         {"\"A,B\"", "with --course: a hot-seat game of 2-4 named players",
          [](Options& o, const std::string& v) {
              o.players = SplitNames(v);
              // One name is refused: a one-player game is --course on its own.
              return o.players.size() >= 2 && o.players.size() <= 4;
          }}},
        {"--input",
         {"FILE", "play a recorded input script",
          [](Options& o, const std::string& v) {
              o.inputScript = v;
              return !v.empty();
          }}},
        {"--record",
         {"FILE", "record this session's input as a script",
          [](Options& o, const std::string& v) {
              o.recordScript = v;
              return !v.empty();
          }}},
        {"--screenshot",
         {"FILE", "save a PNG of the screen at --at-frame N (also headless)",
          [](Options& o, const std::string& v) {
              o.screenshot = v;
              return !v.empty();
          }}},
        {"--at-frame",
         {"N", "the frame of --screenshot (default: the last frame)",
          [](Options& o, const std::string& v) {
              std::int64_t n = 0;
              o.screenshotFrame = n;
              return ParseInteger(v, *o.screenshotFrame) && *o.screenshotFrame >= 0;
          }}},
        {"--ads",
         {"MODE", "simulated adverts: normal, instant, failing, none",
          [](Options& o, const std::string& v) {
              o.ads = v;
              return v == "normal" || v == "instant" || v == "failing" || v == "none";
          }}},
    };
    return options;
}

// Exactly the scenes of the build list, as --list-scenes prints them.
std::string SceneList() {
    std::string list;
    for (const std::string& scene : SceneNames()) {
        // The first name gets a space because the help line before it ends in a colon, the others
        // a comma: " A, B".
        list += (list.empty() ? " " : ", ") + scene;
    }
    return list;
}

}  // namespace

// Each setter overwrites what was there, so when an option is repeated the last value wins.
// Options should be used only when this returns true.
bool CommandLine::Parse(const std::vector<std::string>& args, Options& options,
                        std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg == "--headless") {
            options.headless = true;
            continue;
        }
        if (arg == "--version") {
            options.version = true;
            continue;
        }
        if (arg == "--list-scenes") {
            options.listScenes = true;
            continue;
        }
        if (arg == "--autoplay") {
            options.autoplay = true;
            continue;
        }
        if (arg == "--random-input") {
            options.randomInput = true;
            continue;
        }
        std::string name = arg;
        std::string value;
        bool inlineValue = false;
        // Only an argument starting with "--" is split, and at its first equals sign, so
        // "--prefs=a=b" has the value "a=b". A flag written as "--headless=1" missed the exact
        // matches above and ends as an unknown option.
        if (auto eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        auto it = ValueOptions().find(name);
        if (it == ValueOptions().end()) {
            error = "unknown option " + Excerpt::Quoted(arg) + " (see --help)";
            return false;
        }
        // Tests the flag and not an empty value: "--prefs=" must be refused by its setter, not
        // swallow the next argument.
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                error = name + " needs a value: " + name + " " + it->second.meta;
                return false;
            }
            // Moves past the value so the loop does not read it as an option. It is taken whatever
            // it looks like: "--frames -5" reaches the setter, which refuses it.
            value = args[++i];
        }
        if (!it->second.set(options, value)) {
            error = "bad value " + Excerpt::Quoted(value) + " for " + name + " (expected " +
                    it->second.meta + ")";
            return false;
        }
    }
    // Checked after the loop, so --players may come before --course.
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

// The flags are listed by hand here and matched by hand in Parse, so a new flag needs both places.
// An option added to the table appears by itself.
std::string CommandLine::Help() {
    std::string text =
        "Usage: discfall [options]\n"
        "Discfall: drag to aim, release to shoot, knock the discs into the pocket.\n\n"
        "Options:\n"
        "  --help                 show this help and exit\n"
        "  --headless             no window, no audio; run as fast as possible\n"
        "  --autoplay             a built-in player takes the shots\n"
        "  --random-input         random presses, drags, keys and screen sizes from --seed\n"
        "  --list-scenes          print the names of the built-in scenes and exit\n"
        "  --version              print the version and exit\n";
    for (const auto& [name, option] : ValueOptions()) {
        std::string left = "  " + name + " " + option.meta;
        // Pads to column 25, where the descriptions of the handwritten lines start. resize also
        // cuts, so a longer name and placeholder would lose its end.
        left.resize(25, ' ');
        text += left + option.help + (name == "--scene" ? SceneList() : "") + "\n";
    }
    return text;
}

}  // namespace df
