/*
 * Turns the text of a skin list into a vector in which a skin's position equals its index, so
 * lookup is plain indexing. Each line is read on its own: a bad one becomes an error with its line
 * number and the rest still load. Gaps are filled with the classic look, so parsing yields at
 * least one skin. Load or LoadText replaces both skins and errors, and ReportTo then logs what was
 * kept.
 */
#include "levels/SkinList.h"

#include <charconv>
#include <map>
#include <optional>

#include "platform/core/DataFile.h"
#include "platform/core/Excerpt.h"
#include "platform/core/Log.h"

namespace df {

namespace {

// The next whitespace-separated word of rest, which loses it.
std::string_view NextWord(std::string_view& rest) {
    std::size_t start = rest.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) {
        rest = {};
        return {};
    }
    std::size_t end = rest.find_first_of(" \t\r", start);
    std::string_view word = rest.substr(start, end == std::string_view::npos ? end : end - start);
    // The separator stays at the front of rest; the next call skips it, as Trim does for the name.
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    return word;
}

std::string_view Trim(std::string_view s) {
    std::size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

bool ParseColor(std::string_view word, Color& color) {
    if (word.size() != 7 || word[0] != '#') {
        return false;
    }
    unsigned rgb = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data() + 1, end, rgb, 16);
    // from_chars stops at the first non-hex character, so "#12G456" parses 12 without an error;
    // comparing ptr with end is what rejects it.
    if (ec != std::errc{} || ptr != end) {
        return false;
    }
    color = Color::Hex(rgb);
    return true;
}

bool ParseIndex(std::string_view word, int& index) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, index);
    return ec == std::errc{} && ptr == end && !word.empty();
}

// One line into a skin, or a message saying what is wrong with it.
std::string ReadSkin(std::string_view text, Skin& skin) {
    // The name comes last because it may contain spaces. Checking it first also catches a line
    // with too few words, since then nothing is left for it. An empty return means success; after
    // a message the skin may be half filled and must be dropped.
    std::string_view rest = text;
    std::string_view indexWord = NextWord(rest);
    std::string_view patternWord = NextWord(rest);
    std::string_view baseWord = NextWord(rest);
    std::string_view accentWord = NextWord(rest);
    std::string_view name = Trim(rest);
    if (name.empty()) {
        return "expected 'INDEX PATTERN #BASE #ACCENT NAME'";
    }
    if (!ParseIndex(indexWord, skin.index) || skin.index < 0 || skin.index >= SkinList::kMaxSkins) {
        return Excerpt::Quoted(indexWord) + " is not a skin number (0 to " +
               std::to_string(SkinList::kMaxSkins - 1) + ")";
    }
    if (!SkinList::PatternFromName(patternWord, skin.look.pattern)) {
        return "unknown pattern " + Excerpt::Quoted(patternWord);
    }
    if (!ParseColor(baseWord, skin.look.base)) {
        return Excerpt::Quoted(baseWord) + " is not a colour (#RRGGBB)";
    }
    if (!ParseColor(accentWord, skin.look.accent)) {
        return Excerpt::Quoted(accentWord) + " is not a colour (#RRGGBB)";
    }
    skin.name = std::string(name);
    skin.listed = true;
    return {};
}

}  // namespace

std::string SkinList::Error::ToString(const std::string& file) const {
    return file + (line > 0 ? ":" + std::to_string(line) : std::string{}) + ": " + message;
}

Skin SkinList::Classic() {
    Skin s;
    s.name = "Classic White";
    s.look.base = Color::Hex(0xF4F4F0);
    s.look.accent = Color::Hex(0xBDBDB5);
    s.look.pattern = DiscSkin::Pattern::Plain;
    return s;
}

// Leaves pattern untouched when no name matches. The cast needs the enum values to run from 0
// without gaps.
bool SkinList::PatternFromName(std::string_view name, DiscSkin::Pattern& pattern) {
    for (int i = 0; i < DiscSkin::kPatternCount; ++i) {
        auto p = static_cast<DiscSkin::Pattern>(i);
        if (name == DiscSkin::PatternName(p)) {
            pattern = p;
            return true;
        }
    }
    return false;
}

std::vector<Skin> SkinList::Parse(std::string_view text, std::vector<Error>& errors) {
    std::map<int, Skin> byIndex;
    std::map<int, int> lineOf;
    int line = 0;
    std::size_t start = 0;
    // With <=, text ending in a newline gives one last empty line, which is skipped as blank;
    // start then passes size() and the loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        ++line;
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        // Colours start with '#' too, so only whole lines are comments.
        std::string_view trimmed = Trim(raw);
        if (trimmed.empty() || trimmed.front() == '#') {
            continue;
        }
        Skin skin;
        std::string problem = ReadSkin(trimmed, skin);
        if (problem.empty() && byIndex.count(skin.index)) {
            problem = "skin " + std::to_string(skin.index) + " is already on line " +
                      std::to_string(lineOf[skin.index]);
        }
        if (!problem.empty()) {
            errors.push_back({line, problem + "; line skipped"});
            continue;
        }
        lineOf[skin.index] = line;
        byIndex[skin.index] = std::move(skin);
    }

    std::vector<Skin> skins;
    int size = byIndex.empty() ? 1 : byIndex.rbegin()->first + 1;
    for (int i = 0; i < size; ++i) {
        auto it = byIndex.find(i);
        if (it != byIndex.end()) {
            skins.push_back(std::move(it->second));
            continue;
        }
        Skin stand = Classic();
        stand.index = i;
        stand.listed = false;
        skins.push_back(stand);
        errors.push_back({0, "skin " + std::to_string(i) + " is missing; it shows as skin 0"});
    }
    return skins;
}

void SkinList::LoadText(std::string_view text) {
    // Parse only appends, so errors from an earlier load must go first.
    errors_.clear();
    skins_ = Parse(text, errors_);
}

bool SkinList::Load(const std::filesystem::path& file) {
    std::string error;
    std::optional<std::string> text = DataFile::Read(file, kMaxFileBytes, error);
    if (!text) {
        // A failed read also discards a list loaded before, leaving one skin so that at() has a
        // front to return.
        skins_ = {Classic()};
        errors_ = {{0, "the skin list " + error}};
        return false;
    }
    LoadText(*text);
    // True means the file was read; skipped lines and gaps show up only in errors_.
    return true;
}

// An index out of range gets the first skin, which needs a non-empty list.
const Skin& SkinList::at(int index) const {
    if (index < 0 || index >= count()) {
        return skins_.front();
    }
    return skins_[static_cast<std::size_t>(index)];
}

void SkinList::ReportTo(Log& log, const std::string& file) const {
    for (const Error& e : errors_) {
        log.Write(e.ToString(file));
    }
}

}  // namespace df
