/*
 * Checks text cutting that counts UTF-8 characters rather than bytes, and escaping that turns
 * control bytes into visible hex.
 */
#include <gtest/gtest.h>

#include "platform/ui/TextCut.h"

namespace df {
namespace {

TEST(TextCut, KeepsWholeUtf8CharactersUpToTheLimit) {
    struct Case {
        const char* text;
        std::size_t characters;
        const char* cut;
        const char* marked;
    };
    // In the fifth row a limit of 2 keeps three bytes, a two-byte character and the t. The marker
    // is added on top of the limit, and just when something was dropped. Some literals are split
    // because a hex escape would otherwise swallow the digits or the c that follow.
    const Case cases[] = {
        {"", 3, "", ""},
        {"abc", 3, "abc", "abc"},
        {"abcd", 3, "abc", "abc..."},
        {"abc", 0, "", "..."},
        {"\xC3\xA9t\xC3\xA9", 2, "\xC3\xA9t", "\xC3\xA9t..."},
        {"\xE2\x88\x92"
         "12",
         1, "\xE2\x88\x92", "\xE2\x88\x92..."},
        {"ab\x80\x80"
         "c",
         2, "ab\x80\x80", "ab\x80\x80..."},  // stray continuation bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextCut::Cut(c.text, c.characters), c.cut) << c.text;
        EXPECT_EQ(TextCut::CutMarked(c.text, c.characters), c.marked) << c.text;
    }
}

TEST(TextCut, EscapesWhatWouldCutOrMoveALine) {
    using namespace std::string_literals;
    EXPECT_EQ(TextCut::Escaped("Meadow"), "Meadow");
    // The s suffix keeps the zero byte, which a plain C string would end at.
    EXPECT_EQ(TextCut::Escaped("a\0b"s), "a\\x00b");
    EXPECT_EQ(TextCut::Escaped("\x1B[2J\n\x7F"), "\\x1B[2J\\x0A\\x7F");
    EXPECT_EQ(TextCut::Escaped("C:\\x"), "C:\\x5Cx") << "a backslash cannot pass for an escape";
    EXPECT_EQ(TextCut::Escaped("\xC3\xA9t\xC3\xA9"), "\xC3\xA9t\xC3\xA9") << "UTF-8 is kept";
}

}  // namespace
}  // namespace df
