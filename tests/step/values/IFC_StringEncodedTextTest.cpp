// Tests of strings read with characters the single-byte text cannot hold: an unchanged value is
// written back with its characters exactly as the file had them, a changed one as its new text.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "step/read/IFC_Parser.h"
#include "step/values/IFC_String.h"
#include "tests/step/MessageCapture.h"
#include "tests/step/TempSource.h"
#include "tests/step/values/StepTestSupport.h"

namespace ifc_string_encoded_text_test {

namespace {

constexpr std::string_view kHeader =
    "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('d'),'2;1');\n"
    "FILE_NAME('n','t',('a'),('o'),'p','s','x');\nFILE_SCHEMA(('IFC151'));\nENDSEC;\nDATA;\n";
constexpr std::string_view kEnd = "ENDSEC;\nEND-ISO-10303-21;\n";

// A single-byte page of Latin-1 whose only best-fit entry holds U+0151 as "o"; every other
// character beyond it is declined.
class PageParser : public IFC_Parser {
public:
    bool DecodeCharX2(IFC_TextBuffer& text, std::uint8_t high, std::uint8_t low) override {
        if (high == 0) {
            text.AppendChar(static_cast<char>(low));
            return true;
        }
        if (high == 0x01 && low == 0x51) {
            text.AppendChar('o');
            NoteInexactChar();
            return true;
        }
        return false;
    }
};

struct Read {
    IFC_String value;
    std::string text;  // the value's characters as the model holds them
};

// Reads the string of the one record "#1=IFCLABEL('<encoded>');".
Read ReadString(std::string_view encoded) {
    const std::string source =
        std::string(kHeader) + "#1=IFCLABEL('" + std::string(encoded) + "');\n" + std::string(kEnd);
    TempSource file(source);
    PageParser parser;
    Read read;
    if (!parser.Open(file.Path())) {
        return read;
    }
    if (const IFC_Record* record = parser.NextRecord();
        record != nullptr && record->first != nullptr && record->first->parameters != nullptr) {
        read.value.ParseStep(*record->first->parameters, parser);
        read.text = std::string(read.value.View());
    }
    parser.Finish();
    return read;
}

}  // namespace

TEST(IFC_StringEncodedTextTest, AnUnchangedValueIsWrittenAsReadAndAChangedOneAsItsNewText) {
    struct Case {
        const char* name;
        std::string_view encoded;  // between the apostrophes in the file
        std::string_view text;     // what the model holds
        bool lossy;                // the characters as read are kept beside the text
    };
    const Case cases[] = {
        {"ascii", "Wall 17 O''Neil", "Wall 17 O'Neil", false},
        {"page byte", "caf\\X\\E9", "caf\xE9", false},
        {"outside the page", "M4 \\X2\\4E2D\\X0\\17fH", "M4  17fH", true},
        {"best fit", "\\X2\\0151\\X0\\", "o", true},
        {"mixed", "M4 \\X2\\4E2D\\X0\\17fH \\X2\\0151\\X0\\ O''\\X\\E9 \\\\ \\X2\\0416\\X0\\jO",
         "M4  17fH o O'\xE9 \\  jO", true},
        {"four octets", "a\\X4\\0001F600\\X0\\b", "a b", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageCapture messages;
        Read read = ReadString(c.encoded);
        EXPECT_EQ(read.text, c.text);
        EXPECT_EQ(!read.value.EncodedText().empty(), c.lossy);
        EXPECT_EQ(Written(read.value), "'" + std::string(c.encoded) + "'");

        // A copy shares the characters as read; a new text drops them.
        const IFC_String copy(read.value);
        EXPECT_EQ(Written(copy), "'" + std::string(c.encoded) + "'");
        read.value.AssignText("Renamed 'A'");
        EXPECT_TRUE(read.value.EncodedText().empty());
        EXPECT_EQ(Written(read.value), "'Renamed ''A'''");
        EXPECT_EQ(Written(copy), "'" + std::string(c.encoded) + "'");
    }
}

TEST(IFC_StringEncodedTextTest, ABestFitCharacterIsReported) {
    MessageCapture messages;
    const Read read = ReadString("\\X2\\0151\\X0\\ \\X2\\4E2D\\X0\\");
    EXPECT_EQ(read.text, "o  ");
    EXPECT_EQ(messages.Codes(), (std::vector<int>{10023, 10023}));
    ASSERT_EQ(messages.Texts().size(), 2u);
    EXPECT_NE(messages.Body(0).find("<0151> is replaced with a similar character"), std::string::npos);
    EXPECT_NE(messages.Body(1).find("<4E2D> is replaced with a blank"), std::string::npos);
}

}  // namespace ifc_string_encoded_text_test
