// Tests of GlobalIds: base-85 words, the GUID layout both ways and the fallback identifier.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "exchange/identity/GlobalId.h"
#include "platform/vxroot/SystemSources.h"

namespace {

// The GUID {00000001-0002-0003-0405-060708090A0B} as the GUID source hands out its bytes.
constexpr SystemSources::Guid kSampleGuid = {1, 0, 0, 0, 2, 0, 3, 0, 4, 5, 6, 7, 8, 9, 10, 11};
constexpr const char* kSampleGlobalId = "0000100IC52L/TM3knGc";

class GlobalIdTest : public ::testing::Test {
protected:
    void TearDown() override { SystemSources::Reset(); }
};

std::string Encoded(std::uint32_t value) {
    char buffer[6] = {};
    return EncodeBase85Word(value, buffer, sizeof buffer) ? buffer : "<refused>";
}

TEST_F(GlobalIdTest, WordsHaveFiveDigitsMostSignificantFirst) {
    struct Case {
        std::uint32_t value;
        const char* text;
    };
    const Case cases[] = {
        {0, "00000"}, {84, "0000_"}, {85, "00010"}, {52200625, "10000"}, {0xFFFFFFFFu, "`NsC0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Encoded(c.value), c.text);
        std::uint32_t back = 1;
        ASSERT_TRUE(DecodeBase85Word(c.text, &back));
        EXPECT_EQ(back, c.value);
    }
    char small[5] = {};
    EXPECT_FALSE(EncodeBase85Word(1, small, sizeof small));
}

TEST_F(GlobalIdTest, DecodingAWordRefusesWhatIsNoWord) {
    struct Case {
        const char* text;
        bool ok;
        std::uint32_t value;
    };
    const Case cases[] = {
        {"", true, 0},       {"_", true, 84},      {"`NsC0", true, 0xFFFFFFFFu},
        {"`NsC1", false, 0}, {"_____", false, 0},  {"000000", false, 0},
        {"00 00", false, 0}, {"00\"00", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::uint32_t value = 7;
        EXPECT_EQ(DecodeBase85Word(c.text, &value), c.ok);
        if (c.ok) {
            EXPECT_EQ(value, c.value);
        }
    }
}

TEST_F(GlobalIdTest, GuidBecomesItsGlobalIdAndBack) {
    SystemSources::SetGuidSource([] { return std::optional<SystemSources::Guid>(kSampleGuid); });
    EXPECT_EQ(NewGlobalId().View(), kSampleGlobalId);

    GUID guid{};
    ASSERT_TRUE(DecodeGlobalId(kSampleGlobalId, &guid));
    EXPECT_EQ(guid.Data1, 1u);
    EXPECT_EQ(guid.Data2, 2u);
    EXPECT_EQ(guid.Data3, 3u);
    EXPECT_EQ(guid.Data4[0], 4u);
    EXPECT_EQ(guid.Data4[7], 11u);
    char text[kGuidTextSize] = {};
    EXPECT_TRUE(GlobalIdToGuidText(kSampleGlobalId, text, sizeof text));
    EXPECT_STREQ(text, "{00000001-0002-0003-0405-060708090A0B}");
}

TEST_F(GlobalIdTest, OnlyTwentyCharactersOfTheAlphabetDecode) {
    SystemSources::SetUnixSeconds(0x12345678);
    const char* const texts[] = {
        "0000100IC52L/TM3knG",    // 19 characters
        "0000100IC52L/TM3knGc0",  // 21 characters
        "0000100IC52L TM3knGc",   // a blank
        "0000100IC52L\"TM3knGc",  // a double quote
        "_____00IC52L/TM3knGc",   // a word of 2^32 or more
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        GUID guid{};
        EXPECT_FALSE(DecodeGlobalId(text, &guid));
        char guidText[kGuidTextSize] = {};
        EXPECT_FALSE(GlobalIdToGuidText(text, guidText, sizeof guidText));
        EXPECT_EQ(std::string(guidText).substr(0, 10), "{12345678-");
        EXPECT_EQ(std::string(guidText).substr(19), "-****-************}");
    }
}

TEST_F(GlobalIdTest, WithoutAGuidTheIdentifierIsTheClocksAndACounter) {
    SystemSources::SetUnixSeconds(0x12345678);
    SystemSources::SetTickCount([] { return 0xABCDEFu; });
    const struct {
        const char* name;
        std::optional<SystemSources::Guid> guid;
    } sources[] = {{"no GUID", std::nullopt}, {"zero GUID", SystemSources::Guid{}}};
    for (const auto& source : sources) {
        SCOPED_TRACE(source.name);
        SystemSources::SetGuidSource([&] { return source.guid; });
        const IFC_String first = NewGlobalId();
        const IFC_String second = NewGlobalId();
        ASSERT_EQ(first.Length(), 20u);
        EXPECT_EQ(first.View().substr(0, 16), "00ABCDEF12345678");
        EXPECT_EQ(second.View().substr(0, 16), first.View().substr(0, 16));
        EXPECT_NE(second.View().substr(16), first.View().substr(16));
        EXPECT_EQ(first.View().find_first_not_of("0123456789ABCDEF"), std::string::npos);
    }
}

TEST_F(GlobalIdTest, SmallBuffersAreRefused) {
    SystemSources::SetGuidSource([] { return std::optional<SystemSources::Guid>(kSampleGuid); });
    char buffer[21] = {};
    EXPECT_EQ(MakeGuidGlobalId(buffer, 20), nullptr);
    EXPECT_EQ(MakeGuidGlobalId(buffer, sizeof buffer), buffer);
    EXPECT_STREQ(buffer, kSampleGlobalId);
}

TEST_F(GlobalIdTest, SecondsSince1970FitInThirtyOneBits) {
    SystemSources::SetUnixSeconds(1700000000);
    EXPECT_EQ(GetSecondsSince1970(), 1700000000u);
    SystemSources::SetUnixSeconds(0x7FFFFFFF);
    EXPECT_EQ(GetSecondsSince1970(), 0u);
    SystemSources::SetUnixSeconds(-5);
    EXPECT_EQ(GetSecondsSince1970(), 0u);
}

}  // namespace
