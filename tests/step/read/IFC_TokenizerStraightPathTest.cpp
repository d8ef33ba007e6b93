// Tests that tokens read whole from a block give what reading them across block ends gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "step/file/IFC_TextBuffer.h"
#include "step/read/IFC_Parser.h"
#include "tests/step/MessageCapture.h"
#include "tests/step/TempSource.h"

namespace {

// A reader whose channel delivers at most `chunk` bytes a read, so that the blocks end inside
// tokens and the careful path reads them.
template <typename Base>
class ChunkedReader : public Base {
public:
    explicit ChunkedReader(std::uint32_t chunk) : chunk_(chunk) {}
    std::uint32_t Read(void* buffer, std::uint32_t n) override {
        return IFC_FileIO::Read(buffer, std::min(n, chunk_));
    }

private:
    std::uint32_t chunk_;
};

std::uint64_t Bits(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Every token of the source with its value, text and position, and every message, as one text.
std::string ScanAll(IFC_Tokenizer& tokenizer, const char* path) {
    MessageCapture capture;
    IFC_TextBuffer out;
    if (tokenizer.Open(path)) {
        for (int guard = 0; guard < 100000; ++guard) {
            const IFC_Token& t = tokenizer.Token();
            out.AppendFormat("%d@%u:%u u%d i%d r%llx n%u <", static_cast<int>(t.kind), t.line,
                             t.column, t.userDefined, t.integer,
                             static_cast<unsigned long long>(Bits(t.real)), t.instanceNumber);
            out.Append(t.text);
            out.Append(">\n");
            if (t.kind == IFC_TokenKind::EndOfFile) {
                break;
            }
            tokenizer.NextToken();
        }
        tokenizer.Finish();
    }
    for (const std::string& text : capture.Texts()) {
        out.Append(text);
        out.AppendChar('\n');
    }
    return out.Text(false);
}

// Every record rendered with its parameters, and every message, as one text.
std::string ParseAll(IFC_Parser& parser, const char* path) {
    MessageCapture capture;
    IFC_TextBuffer out;
    if (parser.Open(path)) {
        while (IFC_Record* record = parser.NextRecord()) {
            out.AppendFormat("#%u c%d:", record->instanceNumber, record->complex);
            for (const IFC_SimpleRecord* s = record->first; s != nullptr; s = s->next) {
                out.AppendFormat(" %s%s(", s->userDefined != 0 ? "!" : "", s->keyword);
                for (const IFC_Param* p = s->parameters; p != nullptr; p = p->next) {
                    p->AppendText(out);
                    out.AppendChar(';');
                }
                out.AppendChar(')');
            }
            out.AppendChar('\n');
        }
        out.AppendFormat("end %d\n", parser.HasReachedEnd() ? 1 : 0);
    }
    parser.Finish();
    for (const std::string& text : capture.Texts()) {
        out.Append(text);
        out.AppendChar('\n');
    }
    return out.Text(false);
}

// Every token form, well-formed and malformed, in upper and lower case, with comments,
// directives, escapes, CR LF line ends and numbers at the edges of their range.
constexpr std::string_view kMixedSource =
    "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('d'),'2;1');\r\n"
    "FILE_NAME('n','t',('a'),('o'),'p','s','x');\nFILE_SCHEMA(('IFC151'));\nENDSEC;\nDATA;\n"
    "#1=IFCCARTESIANPOINT((0.,-1.5,2.5E3,1.e-2,+4.,-0.,123456789012345678901.5,"
    "1.7976931348623157E308,4.9E-324,2.2250738585072014E-308,9007199254740993.,0.1,1.5E+22,"
    "3.E-23,7.25E00012));\r\n"
    "#2=ifcwall('It''s',\"3A\",.t.,.enum_lower.,$,*,#0012,(),(#1,#2),IFCLABEL('x'),!MYTYPE(1),"
    "ifcLength(2.),Isx(3),I(4),IS(1));\n"
    "#3 = IFCX ( 12 , -7 , +8 , 2147483647 , 2147483648 , -2147483648 , 99999999999 , "
    "1234567890 ) ;\n"
    "#4=IFCY('a\\X\\E9b','\\S\\A','tab\there'','\xE9',1E5,1.E,-.5,#0,#99999999999,..,.A,.B);\n"
    "/* comment */ #5=IFCZ(1.5/**/,2)\\N\\;\n"
    "#6=&SCOPE #7=A(); ENDSCOPE /#7/ B(2);\n"
    "#8=X(1,2)\n#9=Y(3.5e1);\n"
    "#10=(IFCA(1)IFCB('q'))#11=IFCC(#4294967295,#4294967296,12.5x,-,1.5E-);\n"
    "#12=IFCD(1.5\n2,'line\nbreak',#1\n2,\"0\",\"1\",\"4\");\x1A\n"
    "#13=IFCRELASSOCIATESMATERIAL(#12345678,#123456789,#1234567890,#00000000001,#7654321,"
    ".NOTDEFINEDNOTDEFINEDNOTDEFINEDx.,IFCRELASSOCIATESMATERIALRELASSOCIATESq(1),_A1(2));\n"
    "#14=IFCS('a string of more than thirty-two plain characters','0123456789abcdefIt''s',"
    "'0123456789abcdef\\X\\41 and "
    "on','0123456789abcdefghij\xC4','0123456789abcdefghijklmnopqrstu','0123456789abcdefghij\x7F.');"
    "\n"
    "#15=IFCL(#1,2,-3,4.5,$,*,'s','',.E.,(#1,(2,3),()),'It''s',.e.,#12345678,#123,1E5,-.5,"
    "(+7,1.5E-3,99999999999,2147483647,-2147483648),.A.B.,'a\\\\b',#0,#00012);\n"
    "#16=IFCM(#1,#2 #3);\n#17=IFCN((1,2,;\n#18=IFCO(1,2\n,3,\n4),(.T.,\r\n.F.),($),(*,*));\n"
    "#19=IFCP(,#1,,2,),IFCQ((#5)),IFCR(#6)IFCS(.X.),(1.,2.)(3.);\n"
    "#20=ifclower(1);#21=IS(1);#22=ISO(2);#23 =IFCA(1);#24= IFCA(1);#25=IFCA (1);#26=_X(2);\n"
    "#27=E(3);#28=IFCB();#123456789=IFCD(1)\n;#29=IFCE(1)#30=IFCF(2);#31=IFCG(#1=IFCH(3);\n"
    "ENDSEC;\nEND-ISO-10303-21;\n";

}  // namespace

TEST(IFC_TokenizerStraightPathTest, ScansEveryFormAlikeWhateverTheBlockEnds) {
    TempSource file(kMixedSource);
    IFC_Tokenizer whole;
    const std::string expected = ScanAll(whole, file.Path());
    ASSERT_NE(expected.find("IFCWALL"), std::string::npos) << expected;
    for (std::uint32_t chunk : {1u, 2u, 3u, 4u, 5u, 7u, 11u, 13u, 64u}) {
        SCOPED_TRACE(chunk);
        ChunkedReader<IFC_Tokenizer> tokenizer(chunk);
        EXPECT_EQ(ScanAll(tokenizer, file.Path()), expected);
    }
}

TEST(IFC_TokenizerStraightPathTest, ParsesEveryFormAlikeWhateverTheBlockEnds) {
    TempSource file(kMixedSource);
    IFC_Parser whole;
    const std::string expected = ParseAll(whole, file.Path());
    ASSERT_NE(expected.find("#2 c0: IFCWALL("), std::string::npos) << expected;
    for (std::uint32_t chunk : {1u, 2u, 3u, 5u, 8u, 17u, 64u}) {
        SCOPED_TRACE(chunk);
        ChunkedReader<IFC_Parser> parser(chunk);
        EXPECT_EQ(ParseAll(parser, file.Path()), expected);
    }
}

TEST(IFC_TokenizerStraightPathTest, ConvertsRealsBitForBitAsTheLibraryDoes) {
    std::mt19937_64 random(15);
    std::string source;
    std::vector<double> expected;
    const auto digits = [&random](int count) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            text += static_cast<char>('0' + random() % 10);
        }
        return text;
    };
    while (expected.size() < 20000) {
        std::string text = random() % 4 == 0 ? "-" : "";
        text += digits(1 + static_cast<int>(random() % 20)) + "." +
                digits(static_cast<int>(random() % 20));
        if (random() % 2 == 0) {
            text += random() % 2 == 0 ? "E" : "e";
            text += random() % 2 == 0 ? "-" : (random() % 2 == 0 ? "+" : "");
            text += std::to_string(random() % 40);
        }
        double value = 0.0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        if (result.ec != std::errc() || !std::isfinite(value)) {
            continue;
        }
        expected.push_back(value);
        source += text + ",";
    }
    TempSource file(source);
    IFC_Tokenizer tokenizer;
    ASSERT_TRUE(tokenizer.Open(file.Path()));
    std::size_t index = 0;
    for (; tokenizer.Token().kind == IFC_TokenKind::Real; ++index) {
        ASSERT_LT(index, expected.size());
        ASSERT_EQ(Bits(tokenizer.Token().real), Bits(expected[index])) << "real " << index;
        tokenizer.NextToken();
        ASSERT_EQ(tokenizer.Token().kind, IFC_TokenKind::Comma);
        tokenizer.NextToken();
    }
    EXPECT_EQ(index, expected.size());
    tokenizer.Finish();
}

TEST(IFC_TokenizerStraightPathTest, KeepsTheTextOfATokenThatStaysCurrentWhileTheBlockIsRefilled) {
    // The header record fails at the keyword F; the resynchronisation then reads to the end of
    // the file without finding an instance, and the keyword is still the current token when the
    // DATA section asks for its first record.
    std::string source = "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('d') F);\n";
    source += std::string(300, 'x') + "\n";
    TempSource file(source);
    for (std::uint32_t chunk : {1u, 3u, 4u, 7u, 64u, 100000u}) {
        SCOPED_TRACE(chunk);
        MessageCapture capture;
        ChunkedReader<IFC_Parser> parser(chunk);
        ASSERT_TRUE(parser.Open(file.Path()));
        EXPECT_EQ(parser.NextRecord(), nullptr);
        parser.Finish();
        ASSERT_FALSE(capture.Texts().empty());
        const std::string last = capture.Texts().back();
        const std::string_view expected =
            ">, line 3, column 24: Expecting an instance number; found the token <keyword <F>>!";
        EXPECT_EQ(last.substr(last.size() - std::min(last.size(), expected.size())), expected);
    }
}

namespace {

// Gives the test the step that takes a list element and the punctuation behind it at once.
class ElementTaker : public IFC_Tokenizer {
public:
    using IFC_Tokenizer::TakeStraightRecordEnd;
    using IFC_Tokenizer::TakeStraightRecordStart;
    using IFC_Tokenizer::TakeStraightValue;
};

std::string TokenState(const IFC_Tokenizer& tokenizer) {
    const IFC_Token& t = tokenizer.Token();
    IFC_TextBuffer out;
    out.AppendFormat("%d@%u:%u u%d i%d r%llx n%u <", static_cast<int>(t.kind), t.line, t.column,
                     t.userDefined, t.integer, static_cast<unsigned long long>(Bits(t.real)),
                     t.instanceNumber);
    out.Append(t.text);
    out.Append(">\n");
    return out.Text(false);
}

}  // namespace

TEST(IFC_TokenizerStraightPathTest, TakesAListElementAndItsPunctuationAsTokenByTokenReadingDoes) {
    // Each source opens with a parenthesis; the elements that cannot be taken in one step are
    // read token by token on both sides.
    const char* const sources[] = {
        "(#1,-2,3.5E2,'s',.E.,$,*,#7)",
        "  (#12345678,\n#1234567,+4,1.,'',.E1_X.,2147483647)",
        "(#0,#00012,#1 ,2\n,'It''s',7,'a\\\\b',.e.,#4294967295,99999999999,1E5,-1,.A.B.)",
        "(1,#2,3.5x)",
        "(1,2,'s''',-,#5;)",
        "(0.1,0.25,-0.,123456789012345678901.5,4.9E-324,7.25E00012,1.7976931348623157E308)",
    };
    for (const char* source : sources) {
        SCOPED_TRACE(source);
        TempSource file(source);
        MessageCapture capture;
        IFC_Tokenizer stepwise;
        ElementTaker taker;
        ASSERT_TRUE(stepwise.Open(file.Path()));
        ASSERT_TRUE(taker.Open(file.Path()));
        int taken = 0;
        for (int guard = 0; guard < 100; ++guard) {
            ASSERT_EQ(TokenState(taker), TokenState(stepwise));
            const IFC_TokenKind punct = taker.Token().kind;
            if (punct != IFC_TokenKind::Comma && punct != IFC_TokenKind::OpenParen) {
                break;
            }
            std::string_view text;
            const IFC_TokenKind kind = taker.TakeStraightValue(text);
            stepwise.NextToken();
            if (kind == IFC_TokenKind::Invalid) {
                // Both read the element, then the token behind it.
                taker.NextToken();
                ASSERT_EQ(TokenState(taker), TokenState(stepwise));
                taker.NextToken();
                stepwise.NextToken();
                continue;
            }
            ++taken;
            const IFC_Token& element = stepwise.Token();
            EXPECT_EQ(kind, element.kind);
            EXPECT_EQ(text, element.text);
            stepwise.NextToken();
        }
        EXPECT_GE(taken, 2);
        stepwise.Finish();
        taker.Finish();
    }
}

TEST(IFC_TokenizerStraightPathTest, TakesARecordStartAsTokenByTokenReadingDoes) {
    struct Case {
        const char* source;
        bool taken;
    };
    const Case cases[] = {
        {"#1=IFCA(1)", true},    {"#12345=IFC_2D_X()", true}, {"#7=_A(", true},
        {"#1=ifcA(1)", false},   {"#1=IS(1)", false},         {"#1=ENDSCOPE(", false},
        {"#1= IFCA(1)", false},  {"#1=IFCA (1)", false},      {"#1 =IFCA(1)", false},
        {"#1=IFCA\n(1)", false}, {"#1=&SCOPE", false},        {"#1=(IFCA(1))", false},
        {"#1=!IFCA(1)", false},  {"#1=IFCA", false},          {"#1=DATA(1)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        TempSource file(c.source);
        MessageCapture capture;
        IFC_Tokenizer stepwise;
        ElementTaker taker;
        ASSERT_TRUE(stepwise.Open(file.Path()));
        ASSERT_TRUE(taker.Open(file.Path()));
        ASSERT_EQ(TokenState(taker), TokenState(stepwise));
        std::string_view keyword;
        ASSERT_EQ(taker.TakeStraightRecordStart(keyword), c.taken);
        if (c.taken) {
            stepwise.NextToken();
            stepwise.NextToken();
            EXPECT_EQ(stepwise.Token().kind, IFC_TokenKind::Keyword);
            EXPECT_EQ(keyword, stepwise.Token().text);
            stepwise.NextToken();
        }
        EXPECT_EQ(TokenState(taker), TokenState(stepwise));
        for (int i = 0; i < 4; ++i) {
            taker.NextToken();
            stepwise.NextToken();
            EXPECT_EQ(TokenState(taker), TokenState(stepwise));
        }
        stepwise.Finish();
        taker.Finish();
    }
}

TEST(IFC_TokenizerStraightPathTest, TakesARecordEndAsTokenByTokenReadingDoes) {
    struct Case {
        const char* source;
        bool taken;
    };
    const Case cases[] = {
        {"A();\n#2=B(1);", true},    {"A();\n#1234567=B(1);", true},   {"A();\n#00012=B(1);", true},
        {"A();\n#0=B(1);", false},   {"A();\n#12345678=B(1);", false}, {"A();\n#2 =B(1);", false},
        {"A(); \n#2=B(1);", false},  {"A();\r\n#2=B(1);", false},      {"A();\n\n#2=B(1);", false},
        {"A();\n#2", false},         {"A();\n#=B(1);", false},         {"A();#2=B(1);", false},
        {"A()\n;\n#2=B(1);", false}, {"A();\n/* c */#2=B(1);", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        TempSource file(c.source);
        MessageCapture capture;
        IFC_Tokenizer stepwise;
        ElementTaker taker;
        ASSERT_TRUE(stepwise.Open(file.Path()));
        ASSERT_TRUE(taker.Open(file.Path()));
        while (taker.Token().kind != IFC_TokenKind::CloseParen) {
            taker.NextToken();
            stepwise.NextToken();
        }
        ASSERT_EQ(taker.TakeStraightRecordEnd(), c.taken);
        if (c.taken) {
            stepwise.NextToken();
            EXPECT_EQ(stepwise.Token().kind, IFC_TokenKind::Semicolon);
            stepwise.NextToken();
        }
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(TokenState(taker), TokenState(stepwise));
            EXPECT_EQ(taker.Line(), stepwise.Line());
            EXPECT_EQ(taker.Column(), stepwise.Column());
            taker.NextToken();
            stepwise.NextToken();
        }
        stepwise.Finish();
        taker.Finish();
    }
}

namespace {

// Every record with its parameters and the token state it leaves behind, then every message.
std::string ParseWithTokenStates(IFC_Parser& parser, const char* path) {
    MessageCapture capture;
    IFC_TextBuffer out;
    if (parser.Open(path)) {
        while (IFC_Record* record = parser.NextRecord()) {
            out.AppendFormat("#%u c%d:", record->instanceNumber, record->complex);
            for (const IFC_SimpleRecord* s = record->first; s != nullptr; s = s->next) {
                out.AppendFormat(" %s%s(", s->userDefined != 0 ? "!" : "", s->keyword);
                EXPECT_EQ(s->keywordLength, std::strlen(s->keyword)) << s->keyword;
                for (const IFC_Param* p = s->parameters; p != nullptr; p = p->next) {
                    p->AppendText(out);
                    out.AppendChar(';');
                }
                out.AppendChar(')');
            }
            out.AppendFormat(" line %u column %u then ", parser.Line(), parser.Column());
            out.Append(TokenState(parser));
        }
    }
    parser.Finish();
    for (const std::string& text : capture.Texts()) {
        out.Append(text);
        out.AppendChar('\n');
    }
    return out.Text(false);
}

}  // namespace

TEST(IFC_TokenizerStraightPathTest, ReadsAWholeRecordAsTokenByTokenReadingDoes) {
    // Each record is read from one block, where a common record is read whole, and from blocks
    // of one byte, where every record goes token by token. A record of an uncommon form must
    // fall back without a trace; the record behind a failed one follows the resynchronisation,
    // so every record is put behind a plain one.
    const char* const records[] = {
        // Every parameter form the whole-record step reads, nested and at the record's end.
        "IFCA(#1,-2,3.5E2,'s',.E.,$,*,(#7,(1.,2.),()),IFCLABEL('x'),IFCB((1,2)),0.25)",
        "IFCB(())",
        "IFCC()",
        "IFCD(IFCE(IFCF(.T.)),((((1)))))",
        "IFCE('')",
        "IFCRELASSOCIATESMATERIALWITHAVERYLONGNAME('a string of more than thirty-two plain "
        "characters',.NOTDEFINEDNOTDEFINEDNOTDEFINED.,123456789012345678901.5,4.9E-324,-0.,"
        "1.7976931348623157E308,9007199254740993.,2147483647,-2147483648,#1234567)",
        "IFCA((((((((((((((((((((((((((((((((1))))))))))))))))))))))))))))))))",
        "IFCA((((((((((((((((((((((((((((((((((((1))))))))))))))))))))))))))))))))))))",
        // Runs of references in lists and at the record's level, and texts and names around the
        // sixteen-byte pieces they are copied in.
        "IFCA((#1,#2,#3),#4,#5,((#6,#7)),(#8),#9)",
        "IFCA(((#1,#2),(#3,#4)),#12345678,#7)",
        "IFCA((1.,-2.5,+3,4.E1,0.000001,123456789012345678901.),7,8.,(9,#1,10))",
        "IFCPOLYLOOPABCDE(#1,#22,#333)",
        "IFCPOLYLOOPABCDEF((#1,#22,#333))",
        "IFCPOLYLOOPABCDEFGHIJKLMNOPQRST(#1)",
        "IFCA('0123456789abcde','0123456789abcdef','0123456789abcdefg','',"
        "'0123456789abcdef0123456789abcde','0123456789abcdef0123456789abcdef')",
        "IFCA(.ABCDEFGHIJKLMNO.,.ABCDEFGHIJKLMNOP.,.ABCDEFGHIJKLMNOPQ.,IFCABCDEFGHIJKLM(#1))",
        // Records the step leaves to the token path.
        "IFCA(IFCT(#1,#2))",
        "IFCA(IFCT(1.,2.))",
        "I(1)",
        "_A(1)",
        "IFCA(I(1))",
        "IFCA(Is(1))",
        "Ifca(1)",
        "IFCA((1.,2.,))",
        "IFCA((1.,-))",
        "IFCA((1.,2.5x))",
        "IFCA((#1,#2,))",
        "IFCA((#1,#))",
        "IFCA((#1,#2,#0))",
        "IFCA(#1,#2 )",
        "IFCA((#1,#123456789))",
        "IFCAb(1)",
        "IFCPOLYLOOPABCDEFg(1)",
        "IFCA(.ABCDEFGHIJKLMNOPq.)",
        "IFCA(IFCLABELABCDEFGHx('x'))",
        "IFCA(1,,2)",
        "IFCA(1,)",
        "IFCA(,1)",
        "IFCA( 1)",
        "IFCA(1 )",
        "IFCA('It''s')",
        "IFCA('a\\\\b')",
        "IFCA(.e.)",
        "IFCA(ifclabel('x'))",
        "ifca(1)",
        "IFCA(!T(1))",
        "!IFCA(1)",
        "IFCA(IFCL())",
        "IFCA(IFCL(1,2))",
        "IFCA(IFCL (1))",
        "IFCA(IS(1))",
        "IFCA(DATA(1))",
        "IFCA(ENDSCOPE(1))",
        "IFCA(\"0\")",
        "IFCA(#0)",
        "IFCA(#12345678)",
        "IFCA(#123456789)",
        "IFCA(..)",
        "IFCA(1E5)",
        "IFCA(-.5)",
        "IFCA(1.5x)",
        "IFCA(2147483648)",
        "IFCA(1\n,2)",
        "IFCA(1,\r\n2)",
        "IFCA((1,2)",
        "IFCA(1))\n",
        "IFCA(1) ",
        "IFCA(/* c */1)",
        "IFCA(1);#9=IFCA(2)",
        "(IFCA(1)IFCB(2))",
        "IFCA(1",
        "IFCA",
        // Ends of a record that the step takes, and ends it leaves to the token path.
        "IFCA(1);\n#0012=IFCA(2)",
        "IFCA(1);\n#1234567=IFCA(2)",
        "IFCA(1);\n#12345678=IFCA(2)",
        "IFCA(1);\n#123456789=IFCA(2)",
        "IFCA(1);\n#7 =IFCA(2)",
        "IFCA(1);\r\n#7=IFCA(2)",
        "IFCA(1);\n\n#7=IFCA(2)",
        "IFCA(1);\n#7",
        "IFCA(1);\n#0=IFCA(2)",
        "IFCA(1);\n#=IFCA(2)",
        "IFCA(1);\r\n#7=IFCA(2);\r\n#8=IFCA(3)",
        "IFCA(1);\r\r\n#7=IFCA(2)",
        "IFCA(1);\r#7=IFCA(2)",
        "IFCA(1);\n\r#7=IFCA(2)",
        // Spaces between "=" and the keyword, which the step skips, and other blanks there.
        " IFCA(1)",
        "   IFCA(#1,2.5)",
        "\tIFCA(1)",
        " \nIFCA(1)",
        " ifca(1)",
    };
    std::vector<std::string> cases(std::begin(records), std::end(records));
    // Records whose parameters fill the parser's pool block and more: the step takes the ones
    // that fit in the block and leaves the others to the token path.
    for (const int count : {250, 400, 2000}) {
        std::string list = "IFCPOLYLOOP((";
        for (int i = 1; i <= count; ++i) {
            list += (i > 1 ? ",#" : "#") + std::to_string(i);
        }
        cases.push_back(list + "))");
    }
    for (const std::string& record : cases) {
        SCOPED_TRACE(record.substr(0, 60));
        std::string source =
            "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('d'),'2;1');\n"
            "FILE_NAME('n','t',('a'),('o'),'p','s','x');\n"
            "FILE_SCHEMA(('IFC151'));\nENDSEC;\nDATA;\n#1=IFCA(0);\n#2=";
        source += record;
        source += ";\n#3=IFCA(3);\n#4=IFCA(4);\nENDSEC;\nEND-ISO-10303-21;\n";
        TempSource file(source);
        IFC_Parser whole;
        const std::string expected = ParseWithTokenStates(whole, file.Path());
        ASSERT_NE(expected.find("#3 c0: IFCA(3;)"), std::string::npos) << expected;
        ChunkedReader<IFC_Parser> stepwise(1);
        EXPECT_EQ(ParseWithTokenStates(stepwise, file.Path()), expected);
    }
}

TEST(IFC_TokenizerStraightPathTest, ReadsTheNumbersOfAWholeRecordBitForBitAsTheLibraryDoes) {
    // Short and long integer and fraction parts, signs, leading zeros, mantissas on both sides
    // of 2^53 and a few exponents, ten to a record.
    std::mt19937_64 random(21);
    const auto digits = [&random](int count) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            text += static_cast<char>('0' + random() % 10);
        }
        return text;
    };
    std::string source =
        "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('d'),'2;1');\n"
        "FILE_NAME('n','t',('a'),('o'),'p','s','x');\n"
        "FILE_SCHEMA(('IFC151'));\nENDSEC;\nDATA;\n";
    std::vector<std::string> texts;
    for (int record = 1; record <= 4000; ++record) {
        source += "#" + std::to_string(record) + "=IFCA(";
        for (int i = 0; i < 10; ++i) {
            const int form = static_cast<int>(random() % 4);
            std::string text = random() % 3 == 0 ? "-" : (random() % 8 == 0 ? "+" : "");
            text += form == 0 ? digits(1 + static_cast<int>(random() % 9))
                              : digits(1 + static_cast<int>(random() % 8)) + "." +
                                    digits(static_cast<int>(random() % (form == 1 ? 8 : 19)));
            if (form == 3 && random() % 4 == 0) {
                text += "E" + std::to_string(static_cast<int>(random() % 40) - 20);
            }
            source += (i == 0 ? "" : ",") + text;
            texts.push_back(text);
        }
        source += ");\n";
    }
    source += "ENDSEC;\nEND-ISO-10303-21;\n";
    TempSource file(source);
    MessageCapture capture;
    IFC_Parser parser;
    ASSERT_TRUE(parser.Open(file.Path()));
    std::size_t index = 0;
    while (const IFC_Record* record = parser.NextRecord()) {
        for (const IFC_Param* p = record->first->parameters; p != nullptr; p = p->next, ++index) {
            ASSERT_LT(index, texts.size());
            const std::string& text = texts[index];
            const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
            const char* end = text.data() + text.size();
            if (text.find('.') == std::string::npos) {
                std::int32_t expected = 0;
                std::from_chars(begin, end, expected);
                ASSERT_EQ(p->kind, IFC_ParamKind::Integer) << text;
                ASSERT_EQ(p->value.integer, expected) << text;
            } else {
                double expected = 0.0;
                std::from_chars(begin, end, expected);
                ASSERT_EQ(p->kind, IFC_ParamKind::Real) << text;
                ASSERT_EQ(Bits(p->value.real), Bits(expected)) << text;
            }
        }
    }
    parser.Finish();
    EXPECT_EQ(index, texts.size());
    EXPECT_TRUE(capture.Texts().empty());
}

TEST(IFC_TokenizerStraightPathTest, ReadsDamagedRecordsFromOneBlockAsTokenByTokenReadingDoes) {
    // Common records with a few bytes replaced, dropped or repeated at random: whatever the
    // whole-record step takes must come out as reading every record token by token gives it.
    const std::string records =
        "#1=IFCCARTESIANPOINT((45493.676,49537.485,0.));\n#2=IFCPOLYLOOP((#1,#2,#3,#4));\n"
        "#3=IFCSIMPLEPROPERTY('Height',IFCLENGTHMEASURE(4610.338733132001));\n"
        "#4=IFCSITE('boZDNp6xP2rLu9IymkdN',#1,(),(),(),#19,$,$,$,.BUILDINGSITE.,(52,21,0),*);\n"
        "#5=IFCFACE((#59));\n#6=IFCDIRECTION((-1.,0.,1.E-05));\n#7=IFCA(-12,+7,'',.T.,(()));\n";
    const std::string alphabet = "#=(),;.'$*-+0123456789EIS \n\r\\!/ae";
    std::mt19937_64 random(33);
    for (int round = 0; round < 400; ++round) {
        std::string data = records;
        const int edits = 1 + static_cast<int>(random() % 3);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = random() % data.size();
            const char c = alphabet[random() % alphabet.size()];
            switch (random() % 3) {
                case 0:
                    data[at] = c;
                    break;
                case 1:
                    data.erase(at, 1);
                    break;
                default:
                    data.insert(at, 1, c);
                    break;
            }
        }
        SCOPED_TRACE(data);
        const std::string source =
            "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('d'),'2;1');\n"
            "FILE_NAME('n','t',('a'),('o'),'p','s','x');\n"
            "FILE_SCHEMA(('IFC151'));\nENDSEC;\nDATA;\n" +
            data + "ENDSEC;\nEND-ISO-10303-21;\n";
        TempSource file(source);
        IFC_Parser whole;
        const std::string expected = ParseWithTokenStates(whole, file.Path());
        ChunkedReader<IFC_Parser> stepwise(1);
        ASSERT_EQ(ParseWithTokenStates(stepwise, file.Path()), expected);
    }
}
