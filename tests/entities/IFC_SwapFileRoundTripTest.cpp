// Tests that whole files read under a tiny memory budget, whose instances go through the swap file,
// write the same bytes.
#include <gtest/gtest.h>

#include <string>

#include "tests/schema/ExchangeTestSupport.h"

namespace {

// The smallest budget a store accepts (low 100000, high 300000 bytes).
constexpr std::uint32_t kTinyLow = 1;
constexpr std::uint32_t kTinyHigh = 1;

struct ReadOutcome {
    bool read = false;
    std::string written;
    std::uint32_t swappedOut = 0;  // instances whose data were in the swap file after the read
};

ReadOutcome ReadAndWrite(const char* path, bool tinyBudget, bool spaced = false,
                         std::int32_t conformance = 0) {
    IFC_File file(nullptr, tinyBudget ? kTinyLow : 0, tinyBudget ? kTinyHigh : 0);
    MessageCapture messages;
    ReadOutcome outcome;
    outcome.read = file.Read(path, false);
    for (IFC_Instance* i = file.LeastRecent(); i != nullptr; i = IFC_InstanceList::Newer(*i)) {
        outcome.swappedOut += i->IsSwappedOut() ? 1 : 0;
    }
    outcome.written = WriteModel(file, spaced, conformance);
    return outcome;
}

// Instances of every value form, enough to exceed the budget several times over: points
// (lists of reals), polylines (lists of references), actor roles (enumerations and strings,
// null and empty), measures with descriptive text, and user-defined records. Numbers start at
// `first`.
std::string Filler(std::uint32_t first, int groups) {
    std::string data;
    std::uint32_t number = first;
    for (int i = 0; i < groups; ++i) {
        const std::string n = std::to_string(number);
        data += "#" + n + "=IFCCARTESIANPOINT((" + std::to_string(i) + ".,1.5,-2.));\n";
        data += "#" + std::to_string(number + 1) + "=IFCPOLYLINE((#" + n + ",#" +
                std::to_string(number > first ? number - 5 : first) + "));\n";
        data += "#" + std::to_string(number + 2) + "=IFCACTORROLE(.SUPPLIER.," +
                (i % 3 == 0   ? std::string("$")
                 : i % 3 == 1 ? "''"
                              : "'role " + n + "'") +
                ");\n";
        data += "#" + std::to_string(number + 3) +
                "=IFCMEASUREWITHUNIT(IFCDESCRIPTIVEMEASURE('abc'),#" + std::to_string(first - 1) +
                ");\n";
        data +=
            "#" + std::to_string(number + 4) + "=!MYPART(1,2.5,'A',.ON.,$,*,#" + n + ",(1,2));\n";
        number += 5;
    }
    return data;
}

// A model whose first records are `records`, followed by 4000 filler instances: under the
// tiny budget the first records are the least recently used and go to the swap file.
std::string Padded(std::string_view records) {
    return ExchangeText(std::string(records) +
                        "#99999=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n" +
                        Filler(100000, 800));
}

}  // namespace

TEST(IFC_SwapFileRoundTripTest, FilesReadUnderATinyBudgetWriteTheSameBytes) {
    InstallExchange();
    // The records of the write tests in each of their forms and layouts.
    struct Case {
        const char* data;
        bool spaced;
        std::int32_t conformance;
    };
    const Case cases[] = {
        {"#5=IFCCARTESIANPOINT((0.,0.,0.));\n", false, 0},
        {"#5=IFCCARTESIANPOINT((0.,0.,0.));\n", true, 0},
        {"#1=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n", false, 0},
        {"#2=IFCACTORROLE(.ARCHITECT.,'x');\n", false, 1},
        {"#5=IFCCARTESIANPOINT((1.,2.));\n", false, 1},
        {"#5=IFCCARTESIANPOINT((1.,2.));\n", true, 1},
        {"#5=(IFCCARTESIANPOINT((1.,2.))IFCGEOMETRICREPRESENTATIONITEM()IFCPOINT());\n", false, 0},
        {"#8=!MYENT('A',#5,$,.X.,(1,2.5),IFCLABEL('t'));\n#5=IFCCARTESIANPOINT((0.,0.));\n", false,
         0},
        {"#9=(!A(1)!B(2));\n", false, 0},
        {"#3=IFCACTORROLE($,$);\n", false, 0},
        {"#4=IFCSPACEPROGRAMGROUP('g',$,$,$,$,$,$,'extra',(#1,.E.),2.5);\n", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        TempSource source(Padded(c.data), "padded.ifc");
        const ReadOutcome plain = ReadAndWrite(source.Path(), false, c.spaced, c.conformance);
        const ReadOutcome tiny = ReadAndWrite(source.Path(), true, c.spaced, c.conformance);
        EXPECT_EQ(plain.swappedOut, 0u);
        // The passes after the read bring schema instances back in; the user-defined ones, left
        // alone, stay the least recently used and go out first.
        EXPECT_GT(tiny.swappedOut, 400u);
        EXPECT_EQ(tiny.read, plain.read);
        EXPECT_NE(plain.written, "<write failed>");
        EXPECT_EQ(tiny.written, plain.written);
    }
}

TEST(IFC_SwapFileRoundTripTest, TheExampleAndALargeModelReadValidUnderATinyBudget) {
    InstallExchange();
    const std::string example = std::string(LINTEL_TEST_DIR) + "/../examples/house.ifc";
    TempSource large(Padded(""), "large.ifc");
    for (const char* path : {example.c_str(), large.Path()}) {
        SCOPED_TRACE(path);
        const ReadOutcome plain = ReadAndWrite(path, false);
        const ReadOutcome tiny = ReadAndWrite(path, true);
        EXPECT_TRUE(plain.read);
        EXPECT_TRUE(tiny.read);
        EXPECT_EQ(tiny.written, plain.written);
    }
}
