/*
 * Writes the manual page as one troff string. Troff lays down the sections in order, taking the
 * options, the files and their note from CommandLine. Entry names, placeholders and texts pass
 * through Escape or Literal before the markup is put around them. Each piece ends with a newline,
 * because a request such as .TP counts only at the start of a line.
 */
#include "app/ManualPage.h"

#include <cctype>

#include "app/CommandLine.h"
#include "app/Version.h"

namespace df {

namespace {

// A paragraph of text for troff: escaped, on a line of its own.
std::string Text(const std::string& text) {
    return ManualPage::Escape(text) + "\n";
}

// Lowers the first byte only. The cast matters: tolower is undefined for a negative char.
std::string Lowered(std::string text) {
    if (!text.empty()) {
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    }
    return text;
}

// The tag line of one option: "--scene" with "NAME" becomes \fB\-\-scene\fR \fINAME\fR, and an
// alias goes in front with a comma.
std::string OptionHeading(const CommandLine::Entry& entry) {
    std::string heading = ManualPage::Literal(entry.name);
    if (!entry.alias.empty()) {
        heading = ManualPage::Literal(entry.alias) + ", " + heading;
    }
    if (!entry.meta.empty()) {
        heading += " \\fI" + ManualPage::Escape(entry.meta) + "\\fR";
    }
    return heading + "\n";
}

std::string OptionsSection() {
    std::string page = ".SH OPTIONS\n";
    // Without this flag the first Play entry would match the starting value of group and get no
    // heading. Entries must come grouped, or a heading would repeat.
    bool first = true;
    CommandLine::Group group = CommandLine::Group::Play;
    for (const CommandLine::Entry& entry : CommandLine::Entries()) {
        if (first || entry.group != group) {
            page += ".SS " + CommandLine::GroupTitle(entry.group) + "\n";
            group = entry.group;
            first = false;
        }
        page += ".TP\n" + OptionHeading(entry) + Text(entry.text);
    }
    return page;
}

std::string FilesSection() {
    std::string page = ".SH FILES\n";
    for (const CommandLine::File& file : CommandLine::Files()) {
        page += ".TP\n\\fI" + ManualPage::Escape(file.path) + "\\fR\n" + Text(file.text);
    }
    page += ".TP\n\\fI/usr/share/discfall/\\fR\n" +
            Text(
                "the game's data, read-only: the section templates, the skin list and the "
                "shipped courses; the game finds it as share/discfall beside the folder of "
                "its program, or where --data-dir names it");
    // .PP ends the indented list, so the note stands at the section's own margin.
    return page + ".PP\n" + Text(CommandLine::FilesNote());
}

}  // namespace

std::string ManualPage::Escape(const std::string& text) {
    std::string out;
    bool minus = false;  // every hyphen of an option name is a minus sign
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A word that opens with two hyphens is taken for an option: "--data-dir" becomes
        // \-\-data\-dir, up to the next space, while "read-only" keeps its plain hyphen.
        bool startsWord = i == 0 || text[i - 1] == ' ' || text[i - 1] == '(';
        if (c == '-' && (minus || (startsWord && i + 1 < text.size() && text[i + 1] == '-'))) {
            out += "\\-";
            minus = true;
            continue;
        }
        if (c == ' ') {
            minus = false;
        }
        if (c == '\\') {
            out += "\\e";
        } else {
            out += c;
        }
    }
    // \& prints nothing but keeps the dot or quote from opening a request. Only the first
    // character is checked, so the text must be a single line.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) {
        out.insert(0, "\\&");
    }
    return out;
}

// Escapes every hyphen, wherever it stands, unlike Escape. The leading \fB also keeps a dot from
// starting the line.
std::string ManualPage::Literal(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += c == '-' ? std::string("\\-") : c == '\\' ? std::string("\\e") : std::string(1, c);
    }
    return "\\fB" + out + "\\fR";
}

std::string ManualPage::Troff() {
    std::string page = ".TH DISCFALL 6 " + std::string(kReleaseDate) + " \"discfall " + kVersion +
                       "\" \"Games\"\n";
    // Ragged right and no hyphenation: option and file names stay whole.
    page += ".ad l\n.nh\n";
    page += ".SH NAME\ndiscfall \\- " + Escape(Lowered(kSummary)) + "\n";
    page += ".SH SYNOPSIS\n.B discfall\n[\\fIoptions\\fR]\n";
    page += ".SH DESCRIPTION\n" + Text(kDescription);
    page +=
        ".PP\n" + Text(
                      "Without options the game opens its window on the title screen, at the size "
                      "and place it had when it last closed. The options below start it elsewhere, "
                      "run it without a window, or drive it for tests.");
    page += OptionsSection();
    page += ".SH EXIT STATUS\n" +
            Text(
                "0 when the game ends normally; 2 for a bad command line: an unknown option, "
                "a bad value, a --data-dir without the game's data, an unknown scene or an "
                "input script that cannot be read; another non-zero status when the game "
                "stops on an error.");
    page += ".SH ENVIRONMENT\n.TP\n.B XDG_DATA_HOME\n" +
            Text("the folder that holds the per-user folder (default: ~/.local/share)");
    page += FilesSection();
    return page;
}

}  // namespace df
