// StatementText: parts put together in the buffer read as the same parts appended one by one.
#include "brep/StatementText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StatementTextTest, PartsReadAsAppendedOneByOne) {
    const std::string longPart(700, 'x');  // longer than the buffer: goes to the line directly
    const std::string nearlyFull(505, 'y');
    struct Case {
        const char* name;
        void (*build)(StatementText&, const std::string&, const std::string&);
        void (*expect)(CXString&, const std::string&, const std::string&);
    };
    const Case cases[] = {
        {"ints and literals",
         [](StatementText& t, const std::string&, const std::string&) {
             t.Put("EDGE ").PutInt(1).Put(", ").PutInt(-2147483647 - 1).Put("    !#").PutInt(0);
         },
         [](CXString& s, const std::string&, const std::string&) {
             s.Append("EDGE ").AppendInt(1).Append(", ").AppendInt(-2147483647 - 1);
             s.Append("    !#").AppendInt(0);
         }},
        {"doubles between literals",
         [](StatementText& t, const std::string&, const std::string&) {
             t.Put("VERT ").PutDouble(0.1).Put(", ").PutDouble(-2.5e300).Put("\n");
         },
         [](CXString& s, const std::string&, const std::string&) {
             s.Append("VERT ").AppendDouble(0.1).Append(", ").AppendDouble(-2.5e300).Append("\n");
         }},
        {"a part longer than the buffer keeps its place",
         [](StatementText& t, const std::string& longText, const std::string& nearly) {
             t.Put("A").Put(longText).Put(nearly).PutInt(123456789).Put(longText).Put("Z");
         },
         [](CXString& s, const std::string& longText, const std::string& nearly) {
             s.Append("A").Append(longText.c_str()).Append(nearly.c_str()).AppendInt(123456789);
             s.Append(longText.c_str()).Append("Z");
         }},
    };
    for (const Case& c : cases) {
        CXString line(3000, 3000);
        line.Append("left over from the previous statement");
        {
            StatementText text(line);
            c.build(text, longPart, nearlyFull);
        }
        CXString expected(3000, 3000);
        c.expect(expected, longPart, nearlyFull);
        EXPECT_STREQ(line.CStr(), expected.CStr()) << c.name;
        EXPECT_EQ(line.Length(), expected.Length()) << c.name;
    }
}

TEST(StatementTextTest, DoublesReadAsAppendDoubleWritesThem) {
    // Halfway cases, a negative zero, tiny, large and the largest values.
    const double values[] = {0.0,     -0.0,          0.1,      -2.5,    1.0000000000000005,
                             5e-16,   -1.5e-15,      123456.789, 0x1p52, 0x1p60 + 3.0,
                             1e300,   -1.7976931348623157e308};
    for (double value : values) {
        CXString line(3000, 3000);
        {
            StatementText text(line);
            text.Put("v ").PutDouble(value).Put(";");
        }
        CXString expected(3000, 3000);
        expected.Append("v ").AppendDouble(value).Append(";");
        EXPECT_STREQ(line.CStr(), expected.CStr()) << value;
    }
}

}  // namespace
