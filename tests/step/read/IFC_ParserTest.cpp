// Tests of the parser: the file frame, HEADER section, DATA records, scopes and recovery.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "step/file/IFC_TextBuffer.h"
#include "step/read/IFC_Parser.h"
#include "step/write/IFC_HeaderEntities.h"
#include "tests/step/MessageCapture.h"
#include "tests/step/TempSource.h"

namespace {

constexpr std::string_view kHeader =
    "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('d'),'2;1');\n"
    "FILE_NAME('n','t',('a'),('o'),'p','s','x');\nFILE_SCHEMA(('IFC151'));\nENDSEC;\nDATA;\n";
constexpr std::string_view kEnd = "ENDSEC;\nEND-ISO-10303-21;\n";

// One delivered record, rendered as "#n=KEYWORD(params)" with "(A(..)B(..))" for complex ones.
std::string Render(const IFC_Record& record) {
    IFC_TextBuffer text;
    text.AppendFormat("#%u=", record.instanceNumber);
    if (record.complex != 0) {
        text.AppendChar('(');
    }
    for (const IFC_SimpleRecord* s = record.first; s != nullptr; s = s->next) {
        if (s->userDefined != 0) {
            text.AppendChar('!');
        }
        text.Append(s->keyword);
        text.AppendChar('(');
        for (const IFC_Param* p = s->parameters; p != nullptr; p = p->next) {
            if (p != s->parameters) {
                text.Append(", ");
            }
            p->AppendText(text);
        }
        text.AppendChar(')');
    }
    if (record.complex != 0) {
        text.AppendChar(')');
    }
    return text.Text(true);
}

// Every record the parser delivers from where it stands to the end, as text.
std::vector<std::string> RemainingRecords(IFC_Parser& parser) {
    std::vector<std::string> records;
    while (const IFC_Record* record = parser.NextRecord()) {
        records.push_back(Render(*record));
    }
    return records;
}

// Parses a whole file and answers every delivered record.
std::vector<std::string> ParseAll(std::string_view source) {
    TempSource file(source);
    IFC_Parser parser;
    if (!parser.Open(file.Path())) {
        return {};
    }
    std::vector<std::string> records = RemainingRecords(parser);
    parser.Finish();
    return records;
}

std::string WithData(std::string_view data) {
    return std::string(kHeader) + std::string(data) + std::string(kEnd);
}

}  // namespace

TEST(IFC_ParserTest, ReadsAnEmptyFileWithoutMessages) {
    MessageCapture capture;
    EXPECT_TRUE(ParseAll(WithData("")).empty());
    EXPECT_TRUE(capture.Texts().empty());
}

TEST(IFC_ParserTest, DeliversDataRecordsAsParameterTrees) {
    struct Case {
        std::string_view data;
        std::vector<std::string> records;
    };
    const Case cases[] = {
        {"#3=X();", {"#3=X()"}},
        {"#3=X(());", {"#3=X(())"}},
        {"#3=X(IFCLABEL('a'));", {"#3=X(IFCLABEL ('a'))"}},
        {"#3=X(!MYTYPE(1));", {"#3=X(! MYTYPE (1))"}},
        {"#5=(A(1)B(2));", {"#5=(A(1)B(2))"}},
        {"#5=A(1);", {"#5=A(1)"}},
        {"#5=();", {"#5=()"}},
        {"#6=!Mine(.E.,$,*,#7,-2.5,\"0F\",(1,(2)));",
         {"#6=!MINE(.E., $, *, #7, -2.5, \"1111\", (1, (2)))"}},
        {"#1=&SCOPE #2=B(); ENDSCOPE/#2/A(#2);", {"#2=B()", "#1=A(#2)"}},
        {"#1=&SCOPE #2=B(); #3=C(); ENDSCOPE A(#2);", {"#2=B()", "#3=C()", "#1=A(#2)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        MessageCapture capture;
        EXPECT_EQ(ParseAll(WithData(c.data)), c.records);
        EXPECT_TRUE(capture.Texts().empty()) << capture.Texts()[0];
    }
}

TEST(IFC_ParserTest, MarksComplexRecords) {
    TempSource file(WithData("#5=(A(1)B(2));#6=A(1);"));
    IFC_Parser parser;
    ASSERT_TRUE(parser.Open(file.Path()));
    const IFC_Record* complex = parser.NextRecord();
    ASSERT_NE(complex, nullptr);
    EXPECT_EQ(complex->complex, 1);
    EXPECT_STREQ(complex->first->keyword, "A");
    EXPECT_STREQ(complex->first->next->keyword, "B");
    const IFC_Record* simple = parser.NextRecord();
    ASSERT_NE(simple, nullptr);
    EXPECT_EQ(simple->complex, 0);
    EXPECT_EQ(parser.NextRecord(), nullptr);
}

TEST(IFC_ParserTest, RecoversAtTheNextRecordAfterASyntaxError) {
    MessageCapture capture;
    TempSource file(WithData("#4=X(1)\n#5=Y(2);"));
    IFC_Parser parser;
    ASSERT_TRUE(parser.Open(file.Path()));
    const IFC_Record* record = parser.NextRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(Render(*record), "#5=Y(2)");
    EXPECT_EQ(capture.Codes(), (std::vector<int>{20038, 10009}));
    EXPECT_NE(capture.Texts()[0].find("Expecting a semicolon; found the token <instance name #5>!"),
              std::string::npos);
    EXPECT_EQ(parser.NextRecord(), nullptr);
}

// Each record dropped for a syntax error is kept as the file has it, with the number of the
// record read behind it; one that runs across a refill of the block too.
TEST(IFC_ParserTest, KeepsTheTextOfEachDroppedRecord) {
    struct Dropped {
        std::uint32_t number;
        std::uint32_t follower;
        std::string text;
    };
    struct Case {
        const char* name;
        std::string data;
        std::vector<Dropped> dropped;
    };
    // Enough records ahead of the dropped one that it runs across the end of the first block.
    std::string ahead;
    for (std::uint32_t n = 1; ahead.size() < IFC_Tokenizer::kBlockSize - 40; ++n) {
        ahead += "#" + std::to_string(n) + "=P(1.,2.,3.);\n";
    }
    const std::string across = "#900000=X('" + std::string(100, 'a') + "',1;";
    const Case cases[] = {
        {"a missing semicolon", "#4=X(1)\n#5=Y(2);", {{4, 5, "#4=X(1)"}}},
        {"a missing parenthesis", "#3=A();\n#4=X('#6',1;\r\n  #5=Y(2);", {{4, 5, "#4=X('#6',1;"}}},
        {"two in a row", "#4=X(1;\n#5=X(\n2;\n#6=Y();", {{4, 6, "#4=X(1;"}, {5, 6, "#5=X(\n2;"}}},
        {"across a refill", ahead + across + "\n#900001=Y();", {{900000, 900001, across}}},
        {"a name run into the next", "#17#1=Y();\n#2=Z();", {{17, 1, "#17"}}},
        {"a name run into the next across a blank", "#17 #1=Y();", {{17, 1, "#17"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageCapture capture;
        TempSource file(WithData(c.data));
        IFC_Parser parser;
        ASSERT_TRUE(parser.Open(file.Path()));
        while (parser.NextRecord() != nullptr) {
        }
        EXPECT_TRUE(parser.HasReachedEnd());
        const std::vector<IFC_SkippedRecord>& skipped = parser.SkippedRecords();
        ASSERT_EQ(skipped.size(), c.dropped.size());
        for (std::size_t i = 0; i < skipped.size(); ++i) {
            EXPECT_EQ(skipped[i].number, c.dropped[i].number);
            EXPECT_EQ(skipped[i].follower, c.dropped[i].follower);
            EXPECT_TRUE(skipped[i].kept);
            EXPECT_EQ(skipped[i].text, c.dropped[i].text);
        }
        parser.Finish();
        EXPECT_EQ(parser.SkippedRecords().size(), c.dropped.size()) << "kept until the next open";
    }
}

// A comma with no parameter behind it leaves a hole in the list: the record is reported where
// the hole is and dropped, its text kept as the file has it, and the read goes on behind it.
TEST(IFC_ParserTest, DropsARecordWhoseListHasAnEmptyElement) {
    struct Case {
        const char* data;
        const char* kept;
        const char* position;  // where the message puts the hole
    };
    const Case cases[] = {
        {"#3=X(1,,2);\n#4=Y();", "#3=X(1,,2);", "line 8, column 8"},
        {"#3=X(1,);\n#4=Y();", "#3=X(1,);", "line 8, column 8"},
        {"#3=P((1.,2.,,3.));\n#4=Y();", "#3=P((1.,2.,,3.));", "line 8, column 13"},
        {"#3=P('a',\n (1.,\n ,3.));\n#4=Y();", "#3=P('a',\n (1.,\n ,3.));", "line 10, column 2"},
        {"#3=X(#1,,#2);\n#4=Y();", "#3=X(#1,,#2);", "line 8, column 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        MessageCapture capture;
        TempSource file(WithData(c.data));
        IFC_Parser parser;
        ASSERT_TRUE(parser.Open(file.Path()));
        const std::vector<std::string> records = RemainingRecords(parser);
        EXPECT_TRUE(parser.HasReachedEnd());
        EXPECT_EQ(records, std::vector<std::string>{"#4=Y()"});
        ASSERT_EQ(capture.Codes(), (std::vector<int>{20038, 10009}));
        EXPECT_NE(capture.Texts()[0].find(std::string(c.position) +
                                          ": Expecting a list element; found the token"),
                  std::string::npos)
            << capture.Texts()[0];
        ASSERT_EQ(parser.SkippedRecords().size(), 1u);
        const IFC_SkippedRecord& skipped = parser.SkippedRecords()[0];
        EXPECT_EQ(skipped.number, 3u);
        EXPECT_EQ(skipped.follower, 4u);
        EXPECT_TRUE(skipped.kept);
        EXPECT_EQ(skipped.text, c.kept);
    }
}

// A record that fails right before "ENDSEC;" is dropped and kept as one that fails mid-section
// is; the section and the file end as they do behind a whole record.
TEST(IFC_ParserTest, KeepsARecordThatFailsAtTheEndOfTheSection) {
    struct Case {
        const char* name;
        std::string data;
        const char* kept;
        std::vector<std::string> records;
    };
    const Case cases[] = {
        {"a parenthesis missing", "#3=A();\n#4=X((1.,2.,3.);\n", "#4=X((1.,2.,3.);", {"#3=A()"}},
        {"the semicolon missing", "#3=A();\n#4=X(1)\n", "#4=X(1)", {"#3=A()"}},
        {"the only record", "#4=X(1,,2);\r\n", "#4=X(1,,2);", {}},
        {"a name in a string behind the failure",
         "#3=A();\n#4=X('#9=',(1);\n",
         "#4=X('#9=',(1);",
         {"#3=A()"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageCapture capture;
        TempSource file(WithData(c.data));
        IFC_Parser parser;
        ASSERT_TRUE(parser.Open(file.Path()));
        const std::vector<std::string> records = RemainingRecords(parser);
        EXPECT_TRUE(parser.HasReachedEnd());
        EXPECT_FALSE(parser.IsInData());
        EXPECT_EQ(records, c.records);
        ASSERT_EQ(parser.SkippedRecords().size(), 1u);
        const IFC_SkippedRecord& skipped = parser.SkippedRecords()[0];
        EXPECT_EQ(skipped.number, 4u);
        EXPECT_EQ(skipped.follower, 0u) << "no record follows it";
        EXPECT_TRUE(skipped.kept);
        EXPECT_EQ(skipped.text, c.kept);
        for (const int code : capture.Codes()) {
            EXPECT_NE(code, 20036) << "the end of the file is where it belongs";
        }
    }
}

TEST(IFC_ParserTest, ReportsFrameErrors) {
    struct Case {
        std::string source;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {WithData("") + "junk", {20035}},
        {WithData("") + "DATA;\n#1=A();\nENDSEC;\n", {20035}},
        {std::string(kHeader) + "ENDSEC;\nDATA;\n#1=A();\nENDSEC;\nEND-ISO-10303-21;\n", {20038}},
        {std::string(kHeader) + "#1=A();", {20036}},
        {std::string(kHeader) + "#1=5;" + std::string(kEnd), {20037}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        MessageCapture capture;
        ParseAll(c.source);
        EXPECT_EQ(capture.Codes(), c.codes);
    }
}

TEST(IFC_ParserTest, RefusesNestingBeyondTheLimit) {
    MessageCapture capture;
    const std::string deep = "#1=X(" + std::string(300, '(') + std::string(300, ')') + ");#2=Y();";
    EXPECT_EQ(ParseAll(WithData(deep)), std::vector<std::string>{"#2=Y()"});
    ASSERT_FALSE(capture.Codes().empty());
    EXPECT_EQ(capture.Codes()[0], 20038);

    capture.Clear();
    std::string typed = "#1=X(";
    for (int i = 0; i < 300; ++i) {
        typed += "T(";
    }
    typed += "1" + std::string(300, ')') + ");#2=Y();";
    EXPECT_EQ(ParseAll(WithData(typed)), std::vector<std::string>{"#2=Y()"});
    ASSERT_FALSE(capture.Codes().empty());
    EXPECT_EQ(capture.Codes()[0], 20038);
}

TEST(IFC_ParserTest, ReadsTheHeaderSection) {
    MessageCapture capture;
    TempSource file(WithData(""));
    IFC_Parser parser;
    ASSERT_TRUE(parser.Open(file.Path()));
    IFC_FileNameHeader name;
    IFC_FileSchemaHeader schema;
    IFC_FileDescriptionHeader description;
    parser.GetFileName(name);
    parser.GetFileSchema(schema);
    parser.GetFileDescription(description);
    EXPECT_EQ(name.name_.View(), "n");
    EXPECT_EQ(name.authorisation_.View(), "x");
    EXPECT_EQ(description.implementationLevel_.View(), "2;1");
    ASSERT_EQ(schema.schemaIdentifiers_.Count(), 1u);
    IFC_String first;
    schema.schemaIdentifiers_.GetAt(first, 0);
    EXPECT_EQ(first.View(), "IFC151");
    EXPECT_TRUE(capture.Texts().empty());
}

TEST(IFC_ParserTest, ReportsUnusualHeaderEntities) {
    struct Case {
        std::string header;
        std::vector<std::string> bodies;
    };
    const std::string start = "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('d'),'2;1');\n";
    const std::string rest = "FILE_NAME('first','t',('a'),('o'),'p','s','x');\n";
    const Case cases[] = {
        {start + rest + "ENDSEC;\n", {"Missing FILE_SCHEMA instance in the header section!"}},
        {start + rest +
             "FILE_NAME('second','t',('a'),('o'),'p','s','x');\n"
             "FILE_SCHEMA(('IFC151'));ENDSEC;\n",
         {"A header instance of type <FILE_NAME> has already been defined; the new instance is "
          "ignored!"}},
        {start + rest + "FILE_SCHEMA(('IFC151'));OTHER(1);!MINE(2);ENDSEC;\n",
         {"Header instance of unknown type <OTHER> is ignored!",
          "User defined Entity <MINE> in the header section is ignored!"}},
        {"ISO-10303-21;\nHEADER;\nENDSEC;\n",
         {"Missing FILE_NAME instance in the header section!",
          "Missing FILE_DESCRIPTION instance in the header section!",
          "Missing FILE_SCHEMA instance in the header section!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        MessageCapture capture;
        TempSource file(c.header + "DATA;\n" + std::string(kEnd));
        IFC_Parser parser;
        ASSERT_TRUE(parser.Open(file.Path()));
        ASSERT_EQ(capture.Texts().size(), c.bodies.size());
        for (std::size_t i = 0; i < c.bodies.size(); ++i) {
            EXPECT_EQ(capture.Body(i), c.bodies[i]);
        }
        IFC_FileNameHeader name;
        parser.GetFileName(name);
        if (name.name_.IsSet()) {
            EXPECT_EQ(name.name_.View(), "first");
        }
        EXPECT_EQ(parser.NextRecord(), nullptr);
    }
}

TEST(IFC_ParserTest, StartsTheDataSectionAtARecordFoundBehindABrokenHeader) {
    MessageCapture capture;
    TempSource file("ISO-10303-21;\nHEADER;\nFILE_NAME('n' 'x');\n#7=A(1);\n#8=B();\n");
    IFC_Parser parser;
    ASSERT_TRUE(parser.Open(file.Path()));
    const std::vector<std::string> records = RemainingRecords(parser);
    EXPECT_EQ(records, (std::vector<std::string>{"#7=A(1)", "#8=B()"}));
    const std::vector<int> expected = {20038, 10009, 20044, 20044, 20044};
    EXPECT_EQ(capture.Codes(), expected);
}

TEST(IFC_ParserTest, FailsToOpenWithoutTheFrameKeywords) {
    MessageCapture capture;
    TempSource file("HEADER;\nENDSEC;\n");
    IFC_Parser parser;
    EXPECT_FALSE(parser.Open(file.Path()));
    EXPECT_EQ(capture.Codes(), std::vector<int>{20038});
    EXPECT_NE(capture.Texts()[0].find("Expecting the keyword <ISO-10303-21;>; found the token "
                                      "<HEADER;>!"),
              std::string::npos);
}

TEST(IFC_ParserTest, ANewParameterHasANullValueInEveryByteOfItsWord) {
    // Records are carved from pool memory that holds whatever was there before; a parameter
    // made there must read as having no first element (an empty list) and no text.
    alignas(IFC_Param) unsigned char memory[sizeof(IFC_Param)];
    std::memset(memory, 0xBE, sizeof memory);
    const auto* param = new (memory) IFC_Param;
    EXPECT_EQ(param->value.first, nullptr);
    EXPECT_EQ(param->value.text, nullptr);
    EXPECT_EQ(param->typeName, nullptr);
    EXPECT_EQ(param->next, nullptr);
}
