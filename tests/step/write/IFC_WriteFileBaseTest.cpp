// Tests of the writer base: record openings by layout and the STRING encoder with its warning.
#include <gtest/gtest.h>

#include <string>

#include "step/write/IFC_WriteFileBase.h"
#include "tests/step/CaptureWriter.h"
#include "tests/step/MessageCapture.h"

TEST(IFC_WriteFileBaseTest, OpensRecordsInBothLayouts) {
    struct Case {
        bool spaced;
        std::string entity, external, userDefined;
    };
    const Case cases[] = {
        {false, "#12=IFCWALL(", "#7=(", "#9="},
        {true, "#12 = IFCWALL (", "#7 = (", "#9 = "},
    };
    for (const Case& c : cases) {
        CaptureWriter entity(c.spaced);
        entity.BeginEntity(12, "IFCWALL");
        EXPECT_EQ(entity.out, c.entity);
        EXPECT_FALSE(entity.IsParamWritten());
        CaptureWriter external(c.spaced);
        external.BeginExternalInstance(7);
        EXPECT_EQ(external.out, c.external);
        CaptureWriter userDefined(c.spaced);
        userDefined.BeginUserDefinedInstance(9);
        EXPECT_EQ(userDefined.out, c.userDefined);
    }
    CaptureWriter header(true);
    header.BeginEntity(0, "FILE_SCHEMA");
    header.EndEntity();
    EXPECT_EQ(header.out, "FILE_SCHEMA ();\n");
    CaptureWriter bare;
    bare.BeginExternalInstance(0);
    EXPECT_EQ(bare.out, "(");
}

TEST(IFC_WriteFileBaseTest, EncodesStringCharacters) {
    struct Case {
        std::string text;
        std::string written;
        std::string warning;
    };
    const Case cases[] = {
        {"plain text", "plain text", ""},
        {"O'Neil", "O''Neil", ""},
        {"a\\b", "a\\\\b", ""},
        {"a\tb", "a\\X\\09b",
         "Warning   10031: The string <a\tb> contains 1 special character which is exchanged as a "
         "hexcode - this may lead to problems on systems with a different character set."},
        {"\xE9\xE9", "\\X\\E9\\X\\E9",
         "Warning   10031: The string <\xE9\xE9> contains 2 special characters which are exchanged "
         "as hexcodes - this may lead to problems on systems with a different character set."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        MessageCapture capture;
        CaptureWriter writer;
        writer.WriteStringText(c.text.c_str());
        EXPECT_EQ(writer.out, c.written);
        if (c.warning.empty()) {
            EXPECT_TRUE(capture.Texts().empty());
        } else {
            ASSERT_EQ(capture.Texts().size(), 1u);
            EXPECT_EQ(capture.Texts()[0], c.warning);
        }
    }
}

namespace {
// A file class that writes every byte from 128 up as a \S\ escape of its own.
class PageWriter : public CaptureWriter {
public:
    bool EncodeChar(const char*& position) override {
        const auto c = static_cast<unsigned char>(*position);
        if (c < 128) {
            return false;
        }
        WriteCharS(static_cast<char>(c & 0x7F), 0);
        return true;
    }
};
}  // namespace

TEST(IFC_WriteFileBaseTest, LetsTheHookEncodeCharactersWithoutWarning) {
    MessageCapture capture;
    PageWriter writer;
    writer.WriteStringText("caf\xE9\x01");
    EXPECT_EQ(writer.out, "caf\\S\\i\\X\\01");
    EXPECT_EQ(capture.Codes(), std::vector<int>{10031});
    EXPECT_NE(capture.Texts()[0].find("contains 1 special character "), std::string::npos);
}

TEST(IFC_WriteFileBaseTest, WritesTheEscapeGroups) {
    CaptureWriter writer;
    writer.WriteCharS('i', 2);
    writer.WriteCharX2(0x00, 0xE9);
    writer.WriteCharX4(0x00, 0x01, 0xF6, 0x00);
    EXPECT_EQ(writer.out, "\\PB\\\\S\\i\\X2\\00E9\\X0\\\\X4\\0001F600\\X0\\");
}
