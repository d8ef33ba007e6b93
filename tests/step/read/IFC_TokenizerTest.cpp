// Tests of the tokenizer: token forms, escapes, numbers, positions, messages and recovery.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "step/read/IFC_Tokenizer.h"
#include "tests/step/MessageCapture.h"
#include "tests/step/TempSource.h"

namespace {

struct Scanned {
    IFC_TokenKind kind;
    std::string text;
    std::int32_t integer = 0;
    double real = 0.0;
    std::uint32_t number = 0;
};

// Scans the whole source and answers every token up to the end of file.
std::vector<Scanned> Scan(std::string_view source, IFC_Tokenizer& tokenizer) {
    TempSource file(source);
    std::vector<Scanned> tokens;
    if (!tokenizer.Open(file.Path())) {
        return tokens;
    }
    for (int guard = 0; guard < 1000; ++guard) {
        const IFC_Token& t = tokenizer.Token();
        if (t.kind == IFC_TokenKind::EndOfFile) {
            break;
        }
        tokens.push_back({t.kind, std::string(t.text), t.integer, t.real, t.instanceNumber});
        tokenizer.NextToken();
    }
    tokenizer.Finish();
    return tokens;
}

std::vector<Scanned> Scan(std::string_view source) {
    IFC_Tokenizer tokenizer;
    return Scan(source, tokenizer);
}

// A file class whose two-octet hook maps every character to "#" and counts the calls.
class CountingReader : public IFC_Tokenizer {
public:
    bool DecodeCharX2(IFC_TextBuffer& text, std::uint8_t high, std::uint8_t low) override {
        calls.push_back(high * 256 + low);
        text.AppendChar('#');
        return true;
    }
    std::vector<int> calls;
};

}  // namespace

TEST(IFC_TokenizerTest, DecodesStringForms) {
    struct Case {
        std::string_view source;
        std::string_view text;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"'It''s'", "It's", {}},
        {"'a\\\\b'", "a\\b", {}},
        {"'x\\N\\y'", "xy", {}},
        {"'li\nne'", "line", {}},
        {"'\\X\\E9'", "\xE9", {}},
        {"'\\X\\e9'", "\xE9", {}},
        {"'\\S\\A'", " ", {10022}},
        {"'\\X2\\00E9\\X0\\'", " ", {10023}},
        {"'\\X2\\\\X0\\'", "", {10016}},
        {"'\\X4\\000000E9\\X0\\'", " ", {10024}},
        {"'\\X4\\\\X0\\'", "", {10018}},
        {"'a\\PZ\\b'", "ab", {10014}},
        {"'\\S\\\x01'", "", {10012}},
        {"'\\X\\G1'", "G1", {10013}},
        {"'\\X\\4G'", "4G", {10013}},
        // A zero byte would end the text: it is a blank, the rest of the text is kept.
        {"'ab\\X\\00cd'", "ab cd", {10022}},
        {"'\\Q12'", "\\Q12", {10019}},
        {"'\xE9'", " ", {10021}},
        {"''", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        MessageCapture capture;
        const auto tokens = Scan(c.source);
        EXPECT_EQ(capture.Codes(), c.codes);
        if (c.codes.empty() || c.codes.back() != 20030) {
            ASSERT_EQ(tokens.size(), 1u);
            EXPECT_EQ(tokens[0].kind, IFC_TokenKind::String);
            EXPECT_EQ(tokens[0].text, c.text);
        }
    }
}

TEST(IFC_TokenizerTest, HandsTwoOctetCharactersToTheHookOnce) {
    MessageCapture capture;
    CountingReader reader;
    const auto tokens = Scan("'a\\X2\\00E9\\X0\\b'", reader);
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].text, "a#b");
    EXPECT_EQ(reader.calls, std::vector<int>{0xE9});
    EXPECT_TRUE(capture.Texts().empty());
}

TEST(IFC_TokenizerTest, EndsAStringAtATabWithAnError) {
    MessageCapture capture;
    const auto tokens = Scan("'a\tb'");
    ASSERT_FALSE(capture.Texts().empty());
    EXPECT_EQ(capture.Codes()[0], 20030);
    EXPECT_NE(capture.Texts()[0].find("Expecting (') at the end of the text string; found <\t>!"),
              std::string::npos);
}

TEST(IFC_TokenizerTest, ScansBinaries) {
    struct Case {
        std::string_view source;
        bool ok;
        std::string_view bits;
        int code;
    };
    const Case cases[] = {
        {"\"0\"", true, "", 0},           {"\"3A\"", true, "0", 0},
        {"\"0A5\"", true, "10100101", 0}, {"\"15\"", true, "101", 0},
        {"\"0\\N\\F\"", true, "1111", 0}, {"\"0\\QF\"", false, "", 10020},
        {"\"1\"", false, "", 20042},      {"\"4A\"", false, "", 20041},
        {"\"0A", false, "", 20032},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        MessageCapture capture;
        const auto tokens = Scan(c.source);
        if (c.ok) {
            ASSERT_EQ(tokens.size(), 1u);
            EXPECT_EQ(tokens[0].kind, IFC_TokenKind::Binary);
            EXPECT_EQ(tokens[0].text, c.bits);
            EXPECT_TRUE(capture.Texts().empty());
        } else {
            ASSERT_FALSE(capture.Texts().empty());
            EXPECT_EQ(capture.Codes()[0], c.code);
        }
    }
}

TEST(IFC_TokenizerTest, ScansNumbers) {
    struct Case {
        std::string_view source;
        IFC_TokenKind kind;
        double value;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"12", IFC_TokenKind::Integer, 12, {}},
        {"-7", IFC_TokenKind::Integer, -7, {}},
        {"+7", IFC_TokenKind::Integer, 7, {}},
        {"-2147483648", IFC_TokenKind::Integer, -2147483648.0, {}},
        {"1.", IFC_TokenKind::Real, 1.0, {}},
        {"-2.5E-3", IFC_TokenKind::Real, -0.0025, {}},
        {"1.5e+2", IFC_TokenKind::Real, 150.0, {}},
        {"1E5", IFC_TokenKind::Real, 100000.0, {10010}},
        {"1.E-400", IFC_TokenKind::Real, 0.0, {}},
        {"1.\n5", IFC_TokenKind::Real, 1.5, {}},
        {"12\r\n3", IFC_TokenKind::Integer, 123, {}},
        {"+2.5E+2", IFC_TokenKind::Real, 250.0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        MessageCapture capture;
        const auto tokens = Scan(c.source);
        ASSERT_EQ(tokens.size(), 1u);
        EXPECT_EQ(tokens[0].kind, c.kind);
        if (c.kind == IFC_TokenKind::Integer) {
            EXPECT_EQ(tokens[0].integer, static_cast<std::int32_t>(c.value));
        } else {
            EXPECT_EQ(tokens[0].real, c.value);
        }
        EXPECT_EQ(capture.Codes(), c.codes);
    }
}

TEST(IFC_TokenizerTest, RefusesMalformedAndOverflowingNumbers) {
    struct Case {
        std::string_view source;
        int code;
    };
    const Case cases[] = {
        {"1.E", 10011},    {"-.5", 20033}, {"2147483648", 20033},  {"1E999", 10010},
        {"1.E999", 20033}, {"#0", 20039},  {"#4294967296", 20039},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        MessageCapture capture;
        const auto tokens = Scan(c.source);
        ASSERT_FALSE(capture.Texts().empty());
        EXPECT_EQ(capture.Codes()[0], c.code);
        for (const Scanned& t : tokens) {
            EXPECT_NE(t.kind, IFC_TokenKind::Real);
        }
    }
}

TEST(IFC_TokenizerTest, ScansNamesKeywordsAndPunctuation) {
    MessageCapture capture;
    const auto tokens = Scan(
        "ISO-10303-21;\nHEADER;data; DATA ; #12=IfcWall(.t.,$,*,!MyType(1)/\n"
        "ENDSEC;ENDSCOPE &SCOPE END-ISO-10303-21;");
    const std::vector<std::pair<IFC_TokenKind, std::string>> expected = {
        {IFC_TokenKind::IsoStart, ""},   {IFC_TokenKind::Header, ""},
        {IFC_TokenKind::Data, ""},       {IFC_TokenKind::Keyword, "DATA"},
        {IFC_TokenKind::Semicolon, ""},  {IFC_TokenKind::InstanceName, ""},
        {IFC_TokenKind::Equal, ""},      {IFC_TokenKind::Keyword, "IFCWALL"},
        {IFC_TokenKind::OpenParen, ""},  {IFC_TokenKind::Enumeration, "T"},
        {IFC_TokenKind::Comma, ""},      {IFC_TokenKind::Dollar, ""},
        {IFC_TokenKind::Comma, ""},      {IFC_TokenKind::Star, ""},
        {IFC_TokenKind::Comma, ""},      {IFC_TokenKind::Keyword, "MYTYPE"},
        {IFC_TokenKind::OpenParen, ""},  {IFC_TokenKind::Integer, ""},
        {IFC_TokenKind::CloseParen, ""}, {IFC_TokenKind::Slash, ""},
        {IFC_TokenKind::EndSec, ""},     {IFC_TokenKind::EndScope, ""},
        {IFC_TokenKind::Scope, ""},      {IFC_TokenKind::IsoEnd, ""},
    };
    ASSERT_EQ(tokens.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tokens[i].kind, expected[i].first);
        if (!expected[i].second.empty()) {
            EXPECT_EQ(tokens[i].text, expected[i].second);
        }
    }
    EXPECT_EQ(tokens[5].number, 12u);
    EXPECT_TRUE(capture.Texts().empty());
}

TEST(IFC_TokenizerTest, MarksUserDefinedKeywords) {
    IFC_Tokenizer tokenizer;
    TempSource file("! mine(");
    ASSERT_TRUE(tokenizer.Open(file.Path()));
    EXPECT_EQ(tokenizer.Token().kind, IFC_TokenKind::Keyword);
    EXPECT_EQ(tokenizer.Token().text, "MINE");
    EXPECT_EQ(tokenizer.Token().userDefined, 1);
    EXPECT_STREQ(tokenizer.TokenText(), "user defined keyword <MINE>");
}

TEST(IFC_TokenizerTest, CountsLinesAndColumnsFromOne) {
    IFC_Tokenizer tokenizer;
    TempSource file("A\r\n  B /* c\nc */ C");
    ASSERT_TRUE(tokenizer.Open(file.Path()));
    EXPECT_EQ(tokenizer.Token().line, 1u);
    EXPECT_EQ(tokenizer.Token().column, 1u);
    tokenizer.NextToken();
    EXPECT_EQ(tokenizer.Token().line, 2u);
    EXPECT_EQ(tokenizer.Token().column, 3u);
    tokenizer.NextToken();
    EXPECT_EQ(tokenizer.Token().text, "C");
    EXPECT_EQ(tokenizer.Token().line, 3u);
    EXPECT_EQ(tokenizer.Token().column, 6u);
}

TEST(IFC_TokenizerTest, ReportsAnUnclosedCommentWhereItBegan) {
    MessageCapture capture;
    TempSource file("A\n  /* open\nstill open");
    IFC_Tokenizer tokenizer;
    ASSERT_TRUE(tokenizer.Open(file.Path()));
    tokenizer.NextToken();
    EXPECT_EQ(tokenizer.Token().kind, IFC_TokenKind::EndOfFile);
    ASSERT_EQ(capture.Texts().size(), 1u);
    EXPECT_EQ(capture.Texts()[0], std::string("Error     20034: <") + file.Path() +
                                      ">, line 2, column 4: Comment is not closed until the end "
                                      "of the file!");
}

TEST(IFC_TokenizerTest, ReportsAFileThatCannotBeOpened) {
    MessageCapture capture;
    IFC_Tokenizer tokenizer;
    EXPECT_FALSE(tokenizer.Open("/nonexistent/folder/x.ifc"));
    ASSERT_EQ(capture.Texts().size(), 1u);
    EXPECT_EQ(capture.Texts()[0],
              "Error     20029: </nonexistent/folder/x.ifc>, line 1, column 0: Couldn't open the "
              "file!");
    EXPECT_TRUE(tokenizer.Finish());
}

TEST(IFC_TokenizerTest, PushesBackAnEndOfInputMetDuringTheKeywordLookAhead) {
    const auto tokens = Scan("END");
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].kind, IFC_TokenKind::Keyword);
    EXPECT_EQ(tokens[0].text, "END");
}

TEST(IFC_TokenizerTest, ExpectReportsTheTokenFound) {
    MessageCapture capture;
    TempSource file("  #5");
    IFC_Tokenizer tokenizer;
    ASSERT_TRUE(tokenizer.Open(file.Path()));
    EXPECT_TRUE(tokenizer.Expect(IFC_TokenKind::InstanceName));
    EXPECT_FALSE(tokenizer.Expect(IFC_TokenKind::Semicolon));
    ASSERT_EQ(capture.Texts().size(), 1u);
    EXPECT_EQ(capture.Body(0), std::string("<") + file.Path() +
                                   ">, line 1, column 3: Expecting a semicolon; found the token "
                                   "<instance name #5>!");
}

TEST(IFC_TokenizerTest, ResynchronisesAtTheNextInstanceNameAndEqualSign) {
    MessageCapture capture;
    TempSource file("garbage 'x' #7 junk #12 /* note */ = X();");
    IFC_Tokenizer tokenizer;
    ASSERT_TRUE(tokenizer.Open(file.Path()));
    ASSERT_TRUE(tokenizer.Resync());
    EXPECT_EQ(tokenizer.Token().kind, IFC_TokenKind::InstanceName);
    EXPECT_EQ(tokenizer.Token().instanceNumber, 12u);
    tokenizer.NextToken();
    EXPECT_EQ(tokenizer.Token().kind, IFC_TokenKind::Equal);
    tokenizer.NextToken();
    EXPECT_EQ(tokenizer.Token().text, "X");
    EXPECT_EQ(capture.Codes(), std::vector<int>{10009});

    TempSource nothing("no record here #");
    ASSERT_TRUE(tokenizer.Open(nothing.Path()));
    EXPECT_FALSE(tokenizer.Resync());
}

TEST(IFC_TokenizerTest, GivesUpAfterFourFailedAttempts) {
    MessageCapture capture;
    const auto tokens = Scan("#0 #0 #0 #0 X");
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].kind, IFC_TokenKind::Invalid);
    EXPECT_EQ(tokens[1].text, "X");
    EXPECT_EQ(capture.Codes(), std::vector<int>(4, 20039));
}

TEST(IFC_TokenizerTest, ReadsTokensAcrossBlockBoundaries) {
    std::string source;
    for (int i = 1; i <= 30000; ++i) {
        source += "#" + std::to_string(i) + "=IFCCARTESIANPOINT((1.5,-2.,3.E-1),'label " +
                  std::to_string(i) + "');\n";
    }
    TempSource file(source);
    IFC_Tokenizer tokenizer;
    ASSERT_TRUE(tokenizer.Open(file.Path()));
    std::uint32_t records = 0;
    for (;;) {
        const IFC_Token& t = tokenizer.Token();
        if (t.kind == IFC_TokenKind::EndOfFile || t.kind == IFC_TokenKind::Invalid) {
            break;
        }
        if (t.kind == IFC_TokenKind::InstanceName) {
            ++records;
            EXPECT_EQ(t.instanceNumber, records);
            EXPECT_EQ(t.line, records);
        }
        if (t.kind == IFC_TokenKind::String) {
            EXPECT_EQ(t.text, "label " + std::to_string(records));
        }
        if (t.kind == IFC_TokenKind::Real) {
            EXPECT_TRUE(t.real == 1.5 || t.real == -2.0 || t.real == 0.3);
        }
        tokenizer.NextToken();
    }
    EXPECT_EQ(records, 30000u);
}

namespace {
// A file class whose \S\ hook records the alphabet it is given and takes the character + 128.
class AlphabetReader : public IFC_Tokenizer {
public:
    bool DecodeCharS(IFC_TextBuffer& text, int c, int alphabet) override {
        alphabets.push_back(alphabet);
        text.AppendChar(static_cast<char>(c + 128));
        return true;
    }
    std::vector<int> alphabets;
};
}  // namespace

TEST(IFC_TokenizerTest, KeepsAnAlphabetForTheRestOfItsStringOnly) {
    MessageCapture capture;
    AlphabetReader reader;
    const auto tokens = Scan("'\\S\\a\\PC\\\\S\\b\\S\\c' '\\S\\d'", reader);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].text, "\xE1\xE2\xE3");
    EXPECT_EQ(reader.alphabets, (std::vector<int>{1, 3, 3, 1}));
    EXPECT_TRUE(capture.Texts().empty());
}

TEST(IFC_TokenizerTest, ReadsNamesAndNumbersAcrossLineBreaks) {
    MessageCapture capture;
    const auto tokens = Scan("#1\n2=IFCW\r\nALL(1.\n5)");
    ASSERT_EQ(tokens.size(), 6u);
    EXPECT_EQ(tokens[0].number, 12u);
    EXPECT_EQ(tokens[2].text, "IFCWALL");
    EXPECT_EQ(tokens[4].real, 1.5);
    EXPECT_TRUE(capture.Texts().empty());
}
