// A file of REAL values read and written twice keeps its bytes and its values exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "step/read/IFC_Parser.h"
#include "step/values/IFC_Primitives.h"
#include "step/values/IFC_String.h"
#include "step/write/IFC_WriteFileBase.h"
#include "tests/step/MessageCapture.h"
#include "tests/step/TempSource.h"

namespace {

constexpr const char* kFrameStart =
    "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('reals'),'2;1');\n"
    "FILE_NAME('r','t',('a'),('o'),'p','s','x');\nFILE_SCHEMA(('IFC151'));\nENDSEC;\nDATA;\n";
constexpr const char* kFrameEnd = "ENDSEC;\nEND-ISO-10303-21;\n";

// Writes a parsed parameter back as it was read.
void WriteParam(IFC_WriteFileBase& writer, const IFC_Param& param) {
    switch (param.kind) {
        case IFC_ParamKind::Real:
            IFC_Real::Write(writer, param.value.real);
            return;
        case IFC_ParamKind::Integer:
            IFC_Int::Write(writer, param.value.integer);
            return;
        case IFC_ParamKind::String:
            IFC_String(param.value.text).WriteStep(writer);
            return;
        case IFC_ParamKind::List:
            writer.WriteSeparator();
            writer.Put('(');
            writer.SetParamWritten(false);
            for (const IFC_Param* p = param.value.first; p != nullptr; p = p->next) {
                WriteParam(writer, *p);
            }
            writer.Put(')');
            writer.SetParamWritten(true);
            return;
        default:
            writer.WriteSeparator();
            writer.Put('$');
            return;
    }
}

// Reads `path` and writes its DATA records to `out`; answers every REAL value read.
std::vector<double> Copy(const char* path, const char* out) {
    std::vector<double> reals;
    IFC_Parser parser;
    IFC_WriteFileBase writer;
    EXPECT_TRUE(parser.Open(path));
    EXPECT_TRUE(writer.Open(out, true));
    writer.Put(kFrameStart);
    while (const IFC_Record* record = parser.NextRecord()) {
        writer.BeginEntity(record->instanceNumber, record->first->keyword);
        for (const IFC_Param* p = record->first->parameters; p != nullptr; p = p->next) {
            WriteParam(writer, *p);
            for (const IFC_Param* e = p->kind == IFC_ParamKind::List ? p->value.first : p;
                 e != nullptr; e = p->kind == IFC_ParamKind::List ? e->next : nullptr) {
                if (e->kind == IFC_ParamKind::Real) {
                    reals.push_back(e->value.real);
                }
            }
        }
        writer.EndEntity();
    }
    writer.Put(kFrameEnd);
    EXPECT_TRUE(writer.Close());
    parser.Finish();
    return reals;
}

std::vector<double> Doubles() {
    std::vector<double> values = {
        0.017453292519943295,
        0.1,
        1.0 / 3.0,
        std::ldexp(1.0, -1074),
        std::nextafter(std::numeric_limits<double>::max(), 0.0),
        1e20,
        -0.0,
        100.0,
        -2.0,
        0.25,
        123456789012345.0,
        1234567890123456.0,
        12345678901234567.0,
        2.2250738585072014e-308,
    };
    std::mt19937_64 random(151);
    while (values.size() < 3000) {
        std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value) && value != std::numeric_limits<double>::max()) {
            values.push_back(value);
        }
        values.push_back(std::uniform_real_distribution<double>(-1e4, 1e4)(random));
    }
    return values;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST(RealRoundTripTest, ReadWriteReadWriteKeepsBytesAndValues) {
    MessageCapture capture;
    const std::vector<double> values = Doubles();
    TempSource first("");
    {
        IFC_WriteFileBase writer;
        ASSERT_TRUE(writer.Open(first.Path(), true));
        writer.Put(kFrameStart);
        for (std::size_t i = 0; i < values.size(); i += 3) {
            writer.BeginEntity(static_cast<std::uint32_t>(i / 3 + 1), "IFCCARTESIANPOINT");
            writer.WriteSeparator();
            writer.Put('(');
            writer.SetParamWritten(false);
            for (std::size_t k = i; k < i + 3 && k < values.size(); ++k) {
                IFC_Real::Write(writer, values[k]);
            }
            writer.Put(')');
            writer.EndEntity();
        }
        writer.Put(kFrameEnd);
        ASSERT_TRUE(writer.Close());
    }
    TempSource second("");
    TempSource third("");
    const std::vector<double> firstRead = Copy(first.Path(), second.Path());
    const std::vector<double> secondRead = Copy(second.Path(), third.Path());

    ASSERT_EQ(firstRead.size(), values.size());
    ASSERT_EQ(secondRead.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        ASSERT_TRUE(SameBits(firstRead[i], values[i])) << i << ": " << values[i];
        ASSERT_TRUE(SameBits(secondRead[i], firstRead[i])) << i;
    }
    const std::string secondBytes = ReadFileBytes(second.Path());
    EXPECT_EQ(secondBytes, ReadFileBytes(third.Path()));
    EXPECT_EQ(secondBytes, ReadFileBytes(first.Path()));
    EXPECT_TRUE(capture.Texts().empty());
}
