// Tests of file names and paths read as the characters the user sees.
#include <gtest/gtest.h>

#include <string>

#include "addon/text/FileSystemText.h"

TEST(FileSystemTextTest, ReadsUtf8AndTakesAnyOtherByteAsItsHostCharacter) {
    struct Case {
        const char* what;
        std::string bytes;
        std::u32string characters;
        std::string utf8;
        std::string hostText;
    };
    const Case cases[] = {
        {"ASCII", "house.ifc", U"house.ifc", "house.ifc", "house.ifc"},
        {"a u umlaut in UTF-8", "M\xC3\xBCller.ifc", U"M\u00FCller.ifc", "M\xC3\xBCller.ifc",
         "M\xFCller.ifc"},
        {"the euro sign", "\xE2\x82\xAC.ifc", U"\u20AC.ifc", "\xE2\x82\xAC.ifc", "\x80.ifc"},
        {"a CJK name", "\xE5\xBB\xBA\xE7\xAD\x91.ifc", U"\u5EFA\u7B51.ifc",
         "\xE5\xBB\xBA\xE7\xAD\x91.ifc", "??.ifc"},
        {"beyond U+FFFF", "\xF0\x9F\x8F\xA0", U"\U0001F3E0", "\xF0\x9F\x8F\xA0", "?"},
        {"a Latin-1 byte", "M\xFCller.ifc", U"M\u00FCller.ifc", "M\xC3\xBCller.ifc",
         "M\xFCller.ifc"},
        {"a 1252 byte", "\x80", U"\u20AC", "\xE2\x82\xAC", "\x80"},
        {"a byte 1252 leaves without a character", "\x81", U"\u0081", "\xC2\x81", "\x81"},
        {"a sequence cut short", "a\xC3", U"a\u00C3", "a\xC3\x83", "a\xC3"},
        {"an overlong form", "\xC0\xAF", U"\u00C0\u00AF", "\xC3\x80\xC2\xAF", "\xC0\xAF"},
        {"a surrogate", "\xED\xA0\x80", U"\u00ED\u00A0\u20AC", "\xC3\xAD\xC2\xA0\xE2\x82\xAC",
         "\xED\xA0\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FileSystemCharacters(c.bytes), c.characters);
        EXPECT_EQ(Utf8FromFileSystemText(c.bytes), c.utf8);
        EXPECT_EQ(HostTextFromFileSystemText(c.bytes), c.hostText);
    }
}

TEST(FileSystemTextTest, CutsNeverInsideACharacter) {
    struct Case {
        std::string text;
        std::size_t room;
        std::size_t cut;
    };
    const Case cases[] = {
        {"house.ifc", 39, 9},        {"house.ifc", 5, 5},
        {"ab\xC3\xBC", 3, 2},         // the u umlaut would lose its second byte
        {"ab\xC3\xBC", 4, 4},         // it fits
        {"a\xE5\xBB\xBA", 3, 1},      // a CJK character of three bytes
        {"a\xF0\x9F\x8F\xA0", 4, 1},  // a character of four bytes
        {"\xBC\xBC\xBC\xBC", 2, 2},   // stray bytes are characters of one byte each
        {"\xC3\xBC\xBC", 2, 2},       // the u umlaut ends before the stray byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text) + " in " + std::to_string(c.room));
        EXPECT_EQ(FileSystemTextCut(c.text, c.room), c.cut);
    }
}
