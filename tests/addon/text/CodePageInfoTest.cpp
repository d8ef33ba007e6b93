// Tests of the code-page table: its rows, the full code page 1252 and its nearest bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "addon/text/CodePageInfo.h"

namespace {

// The characters that the bytes 0x80 to 0x9F stand for in code page 1252; the five bytes
// without a character of their own carry their own number.
constexpr std::uint16_t kCharactersOf80To9F[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

const CodePageInfo& Page1252() { return *GetCodePageInfo(5); }

}  // namespace

TEST(CodePageInfoTest, AnswersRowsZeroToTwentySixOnly) {
    EXPECT_EQ(GetCodePageInfo(-1), nullptr);
    EXPECT_EQ(GetCodePageInfo(27), nullptr);
    struct Case {
        int index;
        const char* name;
        std::uint32_t number;
        std::uint32_t bytesPerChar;
    };
    const Case cases[] = {{0, "ISO8859-1", 0, 1},  {1, "Macintosh", 2, 1},  {2, "OEM", 1, 1},
                          {5, "1252", 1252, 1},    {16, "10000", 10000, 1}, {17, "20261", 20261, 2},
                          {22, "28591", 28591, 1}, {26, "932", 932, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const CodePageInfo* page = GetCodePageInfo(c.index);
        ASSERT_NE(page, nullptr);
        EXPECT_STREQ(page->name, c.name);
        EXPECT_EQ(page->number, c.number);
        EXPECT_EQ(page->bytesPerChar, c.bytesPerChar);
        EXPECT_EQ(CodePageByte(*page, 0, 'A'), 'A');
    }
}

TEST(CodePageInfoTest, EveryHighByteOf1252RoundTrips) {
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        SCOPED_TRACE(byte);
        const std::uint16_t character =
            byte < 0xA0 ? kCharactersOf80To9F[byte - 0x80] : static_cast<std::uint16_t>(byte);
        EXPECT_EQ(CodePageByte(Page1252(), 0, character), byte);
        EXPECT_EQ(CodePageCharacter(Page1252(), static_cast<std::uint8_t>(byte)), character);
    }
    for (int byte = 0x01; byte < 0x80; ++byte) {
        EXPECT_EQ(CodePageByte(Page1252(), 0, static_cast<std::uint16_t>(byte)), byte);
    }
}

TEST(CodePageInfoTest, LeavesControlsOutside1252Unmapped) {
    const std::uint16_t unmapped[] = {0x0000, 0x0080, 0x0082, 0x008C, 0x008E, 0x0091,
                                      0x009C, 0x009E, 0x009F, 0xFFFF, 0x4E00};
    for (std::uint16_t character : unmapped) {
        SCOPED_TRACE(character);
        EXPECT_EQ(CodePageByte(Page1252(), 0, character), 0);
    }
}

TEST(CodePageInfoTest, Maps1252NeighboursToTheNearestByte) {
    struct Case {
        std::uint16_t character;
        std::uint8_t byte;
    };
    const Case cases[] = {{0x0100, 0x41}, {0x2000, 0x20}, {0x2205, 0xD8}, {0x2248, 0x98},
                          {0x263C, 0xA4}, {0x3000, 0x20}, {0xFF01, 0x21}, {0x0141, 'L'},
                          {0x2212, '-'},  {0xFF5A, 'z'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        EXPECT_EQ(CodePageByte(Page1252(), 0, c.character), c.byte);
    }
}

TEST(CodePageInfoTest, TellsTheTwoLatinOneRowsApart) {
    const CodePageInfo& iso = *GetCodePageInfo(0);
    const CodePageInfo& latin = *GetCodePageInfo(22);
    EXPECT_EQ(CodePageByte(iso, 0, 0x85), 0);
    EXPECT_EQ(CodePageByte(latin, 0, 0x85), 0x85);
    EXPECT_EQ(CodePageByte(iso, 0, 0xE9), 0xE9);
    EXPECT_EQ(CodePageByte(latin, 0, 0xE9), 0xE9);
}

TEST(CodePageInfoTest, AsksOnlyForBytesThatAPageHas) {
    const CodePageInfo& doubleByte = *GetCodePageInfo(26);
    EXPECT_EQ(CodePageByte(doubleByte, 0, 'x'), 'x');
    EXPECT_EQ(CodePageByte(doubleByte, 1, 'x'), 0);
    EXPECT_EQ(CodePageByte(doubleByte, 2, 'x'), 0);
    EXPECT_EQ(CodePageByte(Page1252(), 1, 'x'), 0);
}

TEST(CodePageInfoTest, AnswersTheCharacterEachByteStandsFor) {
    struct Case {
        int index;
        std::uint8_t byte;
        std::uint16_t character;
    };
    // 0x83 and 'A' are also the nearest bytes of U+0191 and U+0100: the byte's own character
    // is answered.
    const Case cases[] = {{5, 0x96, 0x2013}, {5, 0x83, 0x0192}, {5, 'A', 'A'}, {5, 0xE9, 0xE9},
                          {5, 0x81, 0x0081}, {5, 0x00, 0},      {0, 0x85, 0},  {0, 0xE9, 0xE9},
                          {22, 0x85, 0x85},  {3, 0xE9, 0xE9},   {3, 'x', 'x'}, {26, 0xE9, 0},
                          {26, 'x', 'x'},    {4, 0xC6, 0x0416}, {26, 0xB1, 0xFF71},
                          {17, 0xA6, '#'},   {17, '#', 0},      {1, 0x8E, 0xE9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " " << int{c.byte});
        EXPECT_EQ(CodePageCharacter(*GetCodePageInfo(c.index), c.byte), c.character);
    }
    for (int byte = 0x01; byte <= 0xFF; ++byte) {
        SCOPED_TRACE(byte);
        const std::uint16_t character =
            CodePageCharacter(Page1252(), static_cast<std::uint8_t>(byte));
        EXPECT_EQ(CodePageByte(Page1252(), 0, character), byte);
    }
}

// Each byte of a page that stands for a character is the byte that character is written as,
// and a character of a double-byte page written as one byte has no second byte.
TEST(CodePageInfoTest, EveryPageWritesEachOfItsCharactersAsItsByte) {
    for (int index = 0; index < kCodePageCount; ++index) {
        const CodePageInfo& page = *GetCodePageInfo(index);
        SCOPED_TRACE(page.name);
        int characters = 0;
        for (int byte = 0x01; byte <= 0xFF; ++byte) {
            const std::uint16_t character =
                CodePageCharacter(page, static_cast<std::uint8_t>(byte));
            if (character == 0) continue;
            ++characters;
            EXPECT_EQ(CodePageByte(page, 0, character), byte) << byte;
            EXPECT_EQ(CodePageByte(page, 1, character), 0) << byte;
        }
        EXPECT_GT(characters, 0x7F) << "more than ASCII";
    }
}

TEST(CodePageInfoTest, Maps1252InExactlyItsRowsOfTheBestFitTable) {
    const CodePageInfo& page = Page1252();
    int mapped = 0;
    for (int high = 0; high < 256; ++high) {
        int inRow = 0;
        for (int low = 0; low < 256; ++low) {
            if (CodePageByte(page, 0, static_cast<std::uint16_t>(high << 8 | low)) != 0) ++inRow;
        }
        const bool expectedRow = high <= 0x06 || (high >= 0x20 && high <= 0x23) ||
                                 (high >= 0x25 && high <= 0x27) || high == 0x30 || high == 0xFF;
        EXPECT_EQ(inRow > 0, expectedRow) << "row " << high;
        mapped += inRow;
    }
    EXPECT_EQ(mapped, 696);
    // Neighbours the decompositions would give but the best-fit table leaves out.
    for (std::uint16_t character : {0x0132, 0x01E2, 0x2190, 0x2260, 0xFFE0}) {
        SCOPED_TRACE(character);
        EXPECT_EQ(CodePageByte(page, 0, character), 0);
    }
}
