// The parser reads arbitrary bytes to the end without failing, hanging or leaking.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "step/read/IFC_Parser.h"
#include "tests/step/MessageCapture.h"
#include "tests/step/TempSource.h"

TEST(IFC_ParserRobustnessTest, ReadsArbitraryBytesToTheEnd) {
    // Pieces of the format mixed with random bytes, so that most inputs get past the frame.
    const char* const pieces[] = {
        "ISO-10303-21;",
        "HEADER;",
        "DATA;",
        "ENDSEC;",
        "END-ISO-10303-21;",
        "&SCOPE",
        "ENDSCOPE",
        "#12",
        "=",
        "(",
        ")",
        ",",
        ";",
        "'a''b\\X2\\00",
        "\"3A",
        ".ENUM.",
        "1.5E",
        "-",
        "$",
        "*",
        "/*",
        "*/",
        "\\",
        "!",
        "IFCWALL",
        "\n",
        " ",
        "\\X4\\",
        "\\S\\",
        "'",
    };
    std::mt19937 random(2026);
    MessageCapture capture;
    IFC_MessageHook = nullptr;
    for (int round = 0; round < 300; ++round) {
        std::string source = "ISO-10303-21;HEADER;";
        const int parts = 1 + static_cast<int>(random() % 80);
        for (int i = 0; i < parts; ++i) {
            if (random() % 3 == 0) {
                source += static_cast<char>(random() % 256);
            } else {
                source += pieces[random() % std::size(pieces)];
            }
        }
        TempSource file(source);
        IFC_Parser parser;
        if (parser.Open(file.Path())) {
            int records = 0;
            while (parser.NextRecord() != nullptr && records < 100000) {
                ++records;
            }
            EXPECT_LT(records, 100000);
        }
        parser.Finish();
        capture.Log().Clear();
    }
}
