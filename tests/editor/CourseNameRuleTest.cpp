/*
 * Passes typed names to CourseNameRule::Check and looks at the verdict: a refused name must give
 * the expected reason, an accepted one must come back trimmed. The cases are independent and
 * checked with EXPECT, so one failure does not hide the rest.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/CourseNameRule.h"

namespace df {
namespace {

TEST(CourseNameRule, RefusesNamesThatCannotBeAFileInTheCourseFolder) {
    struct Case {
        std::string typed;
        const char* why;
    };
    // Where a name breaks several rules, the row fixes which reason is given. "<b>bold</b>" is
    // refused for its slash before its angle brackets, and ".." for its first dot, not its last.
    // Trimming comes first: "dot. " ends with a dot once the space is gone, and a tab is a control
    // character only inside a name. The bytes c2 85 are one control character in UTF-8, while a
    // lone c3 is a character cut short.
    const Case cases[] = {
        {"", "needs a name"},
        {"   \t ", "needs a name"},
        {"../x", "/ or \\"},
        {"..\\x", "/ or \\"},
        {"a/b", "/ or \\"},
        {"tab\there", "control characters"},
        {"bell\x07", "control characters"},
        {"del\x7f", "control characters"},
        {"c1\xc2\x85", "control characters"},
        {"what?", ": * ? \" < > |"},
        {"a:b", ": * ? \" < > |"},
        {"star*", ": * ? \" < > |"},
        {"say \"hi\"", ": * ? \" < > |"},
        {"<b>bold</b>", "/ or \\"},
        {"<bold>", ": * ? \" < > |"},
        {"pipe|", ": * ? \" < > |"},
        {".hidden", "begin with a dot"},
        {"..", "begin with a dot"},
        {"trailing.", "end with a dot"},
        {"dot. ", "end with a dot"},
        {std::string(41, 'x'), "41 characters"},
        {"\xff\xfe", "not readable text"},
        {"cut\xc3", "not readable text"},
    };
    for (const Case& c : cases) {
        CourseNameRule::Verdict verdict = CourseNameRule::Check(c.typed);
        EXPECT_FALSE(verdict.ok()) << "accepted \"" << c.typed << "\"";
        EXPECT_NE(verdict.refusal.find(c.why), std::string::npos)
            << "\"" << c.typed << "\" refused for: " << verdict.refusal;
    }
}

TEST(CourseNameRule, AcceptsOrdinaryNamesTrimmed) {
    struct Case {
        std::string typed;
        std::string name;
    };
    const Case cases[] = {
        {"Meadow", "Meadow"},
        {"  Lake side  ", "Lake side"},
        {"Pitch & Putt", "Pitch & Putt"},
        {"v1.2", "v1.2"},
        {"Grüner Hügel", "Grüner Hügel"},
        {std::string(40, 'x'), std::string(40, 'x')},
        // Forty characters of two bytes each: the limit counts characters, not bytes.
        {[] {
             std::string s;
             for (int i = 0; i < 40; ++i) {
                 s += "\xc3\xa9";
             }
             // 80 bytes but 40 characters, so exactly at the limit.
             return s;
         }(),
         ""},
    };
    for (const Case& c : cases) {
        CourseNameRule::Verdict verdict = CourseNameRule::Check(c.typed);
        EXPECT_TRUE(verdict.ok()) << "\"" << c.typed << "\": " << verdict.refusal;
        // An empty expected name stands for the typed text unchanged, which spares the last row
        // from building its string twice.
        EXPECT_EQ(verdict.name, c.name.empty() ? c.typed : c.name);
    }
}

}  // namespace
}  // namespace df
