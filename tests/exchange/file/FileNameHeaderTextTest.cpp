// Tests of the written file's name as the FILE_NAME header holds it.
#include <gtest/gtest.h>

#include <string>

#include "exchange/file/FileNameHeaderText.h"

TEST(FileNameHeaderTextTest, WritesTheCharactersOfTheNameOnce) {
    struct Case {
        const char* what;
        std::string name;      // the file system's bytes
        std::string hostText;  // the value's text
        std::string written;   // between the apostrophes; empty: as the writer encodes the text
    };
    const Case cases[] = {
        {"ASCII", "house.ifc", "house.ifc", ""},
        {"an apostrophe", "Ann's house.ifc", "Ann's house.ifc", ""},
        {"a u umlaut in UTF-8", "M\xC3\xBCller.ifc", "M\xFCller.ifc", "M\\X2\\00FC\\X0\\ller.ifc"},
        {"the euro sign", "\xE2\x82\xAC 5.ifc", "\x80 5.ifc", "\\X2\\20AC\\X0\\ 5.ifc"},
        {"a CJK name", "\xE5\xBB\xBA\xE7\xAD\x91.ifc", "??.ifc",
         "\\X2\\5EFA\\X0\\\\X2\\7B51\\X0\\.ifc"},
        {"beyond U+FFFF", "\xF0\x9F\x8F\xA0.ifc", "?.ifc", "\\X4\\0001F3E0\\X0\\.ifc"},
        {"a Latin-1 byte", "M\xFCller.ifc", "M\xFCller.ifc", "M\\X2\\00FC\\X0\\ller.ifc"},
        {"a backslash and an apostrophe beside", "a\\b'\xC3\xBC", "a\\b'\xFC",
         "a\\\\b''\\X2\\00FC\\X0\\"},
        {"a line feed", "a\nb.ifc", "a\nb.ifc", "a\\X2\\000A\\X0\\b.ifc"},
        {"nothing", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const IFC_String name = FileNameHeaderText(c.name);
        ASSERT_TRUE(name.IsSet());
        EXPECT_EQ(std::string(name.View()), c.hostText);
        EXPECT_EQ(std::string(name.EncodedText()), c.written);
    }
}
