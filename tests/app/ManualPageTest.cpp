/*
 * Checks the manual page text against troff's syntax and against the command line tables. One test
 * pins the escaping on short strings; the other builds the exact text expected for the options and
 * files and looks for it in the whole page. That expected text is itself made with Escape and
 * Literal, so the second test proves layout and order and leaves the escaping to the first.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/ManualPage.h"
#include "app/Version.h"

namespace df {
namespace {

TEST(ManualPage, EscapesWhatTroffWouldReadAsMarkup) {
    struct Case {
        const char* text;
        const char* troff;
    };
    // Hyphens are escaped inside a word that begins as an option, so --data-dir-like loses all its
    // plain ones, while 2-4 and hot-seat keep theirs. A leading dot or quote gets \& in front,
    // since troff would take the line for a request.
    const Case cases[] = {
        {"with --course: 2-4 players", "with \\-\\-course: 2-4 players"},
        {"(default: --data-dir-like)", "(default: \\-\\-data\\-dir\\-like)"},
        {"a\\b", "a\\eb"},
        {".hidden starts a request", "\\&.hidden starts a request"},
        {"'quoted too", "\\&'quoted too"},
        {"hot-seat game", "hot-seat game"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ManualPage::Escape(c.text), c.troff) << c.text;
    }
    EXPECT_EQ(ManualPage::Literal("--at-frame"), "\\fB\\-\\-at\\-frame\\fR");
}

TEST(ManualPage, ListsEveryOptionOfTheHelpTableInItsGroup) {
    const std::string page = ManualPage::Troff();
    EXPECT_EQ(
        page.rfind(".TH DISCFALL 6 " + std::string(kReleaseDate) + " \"discfall " + kVersion + "\"",
                   0),
        0u);
    EXPECT_NE(page.find(".SH NAME\ndiscfall \\- "), std::string::npos);
    // The position moves forward through the options, so an entry printed out of table order is
    // not found.
    std::size_t at = page.find(".SH OPTIONS\n");
    ASSERT_NE(at, std::string::npos);
    std::string group;
    for (const CommandLine::Entry& entry : CommandLine::Entries()) {
        SCOPED_TRACE(entry.name);
        std::string title = CommandLine::GroupTitle(entry.group);
        // A group heading is expected when the title changes, so the entries of a group must stand
        // together in the table: groups A, B, A would need a second heading for A.
        if (title != group) {
            at = page.find(".SS " + title + "\n", at);
            ASSERT_NE(at, std::string::npos);
            group = title;
        }
        std::string heading = ".TP\n" +
                              (entry.alias.empty() ? "" : ManualPage::Literal(entry.alias) + ", ") +
                              ManualPage::Literal(entry.name) +
                              (entry.meta.empty() ? "" : " \\fI" + entry.meta + "\\fR") + "\n" +
                              ManualPage::Escape(entry.text) + "\n";
        std::size_t found = page.find(heading, at);
        ASSERT_NE(found, std::string::npos) << heading;
        at = found;
    }
    for (const CommandLine::File& file : CommandLine::Files()) {
        EXPECT_NE(page.find(".TP\n\\fI" + file.path + "\\fR\n" + ManualPage::Escape(file.text)),
                  std::string::npos)
            << file.path;
    }
    // Every line of running text is plain: no request hides in it.
    for (std::size_t start = 0; start < page.size();) {
        std::size_t end = page.find('\n', start);
        std::string line = page.substr(start, end - start);
        if (!line.empty() && (line[0] == '.' || line[0] == '\'')) {
            EXPECT_TRUE(line.rfind(".TH ", 0) == 0 || line.rfind(".SH ", 0) == 0 ||
                        line.rfind(".SS ", 0) == 0 || line == ".TP" || line == ".PP" ||
                        line == ".ad l" || line == ".nh" || line.rfind(".B ", 0) == 0)
                << line;
        }
        start = end + 1;
    }
}

}  // namespace
}  // namespace df
