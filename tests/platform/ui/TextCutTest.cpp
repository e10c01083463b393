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

}  // namespace
}  // namespace df
