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

ReadOutcome ReadAndWrite(const char* path, bool tinyBudget) {
    IFC_File file(nullptr, tinyBudget ? kTinyLow : 0, tinyBudget ? kTinyHigh : 0);
    MessageCapture messages;
    ReadOutcome outcome;
    outcome.read = file.Read(path, false);
    for (IFC_Instance* i = file.LeastRecent(); i != nullptr; i = IFC_InstanceList::Newer(*i)) {
        outcome.swappedOut += i->IsSwappedOut() ? 1 : 0;
    }
    outcome.written = WriteModel(file, false);
    return outcome;
}

// Enough instances of every value form to exceed the budget several times over: points and
// directions (lists of reals), polylines (lists of references), actor roles (enumerations and
// strings, null and empty), measures with descriptive text, and user-defined records.
std::string LargeModel() {
    std::string data = "#1=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n";
    std::uint32_t number = 2;
    for (int i = 0; i < 1000; ++i) {
        const std::string n = std::to_string(number);
        data += "#" + n + "=IFCCARTESIANPOINT((" + std::to_string(i) + ".,1.5,-2.));\n";
        data += "#" + std::to_string(number + 1) + "=IFCPOLYLINE((#" + n + ",#" +
                std::to_string(number > 2 ? number - 5 : 2) + "));\n";
        data += "#" + std::to_string(number + 2) + "=IFCACTORROLE(.SUPPLIER.," +
                (i % 3 == 0   ? std::string("$")
                 : i % 3 == 1 ? "''"
                              : "'role " + n + "'") +
                ");\n";
        data += "#" + std::to_string(number + 3) +
                "=IFCMEASUREWITHUNIT(IFCDESCRIPTIVEMEASURE('abc'),#1);\n";
        data +=
            "#" + std::to_string(number + 4) + "=!MYPART(1,2.5,'A',.ON.,$,*,#" + n + ",(1,2));\n";
        number += 5;
    }
    return ExchangeText(data);
}

}  // namespace

TEST(IFC_SwapFileRoundTripTest, FilesReadUnderATinyBudgetWriteTheSameBytes) {
    InstallExchange();
    const std::string example = std::string(LINTEL_TEST_DIR) + "/../examples/house.ifc";
    TempSource large(LargeModel(), "large.ifc");
    for (const char* path : {example.c_str(), large.Path()}) {
        SCOPED_TRACE(path);
        const ReadOutcome plain = ReadAndWrite(path, false);
        const ReadOutcome tiny = ReadAndWrite(path, true);
        EXPECT_EQ(plain.swappedOut, 0u);
        EXPECT_TRUE(plain.read);
        EXPECT_TRUE(tiny.read);
        EXPECT_NE(plain.written, "<write failed>");
        EXPECT_EQ(tiny.written, plain.written);
    }
    // The large model does not fit the budget: most of it went through the swap file.
    EXPECT_GT(ReadAndWrite(large.Path(), true).swappedOut, 2000u);
}
