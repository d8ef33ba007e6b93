// Lists of references, reals and integers: each element read as the aggregate's own kind reads it.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "entities/IFC_PartialEngine.h"
#include "step/file/IFC_Messages.h"
#include "step/read/IFC_Record.h"
#include "step/schema/IFC_EntityDesc.h"
#include "step/values/IFC_AggrElements.h"
#include "tests/schema/ExchangeTestSupport.h"

namespace {

TEST(IFC_PlainListReadTest, ReadsElementsOfOtherFormsWithTheirMessagesBesidePlainOnes) {
    struct Case {
        const char* data;
        std::vector<std::string> messages;
        const char* written;
        std::uint32_t dynamicBytes;  // of the last instance
    };
    // Validation after the read adds its own messages on the unset elements and list sizes.
    const std::string noOptional = ": The aggregation shall not contain optional elements!";
    const Case cases[] = {
        {"#1=IFCCARTESIANPOINT((1.5,2,'x'));\n",
         {"          2: Instance #1, attribute 1: Missing decimal point in real number without "
          "fractional part!",
          "Error     20010: Instance #1, attribute 1: Expecting a real value, but found <'x'>!",
          "Error     20049: Instance #1, attribute 1" + noOptional},
         "#1=IFCCARTESIANPOINT((1.5,2.,$));\n",
         16 + 3 * 16},
        {"#1=IFCCARTESIANPOINT((0.,0.));\n#2=IFCCARTESIANPOINT((1.,0.));\n"
         "#3=IFCPOLYLINE((#1,$,1.5,#2,#1));\n",
         {"Error     20004: Instance #3, attribute 1: Expecting an instance reference, but "
          "found <1.5>!",
          "Error     20049: Instance #3, attribute 1" + noOptional,
          "Error     20049: Instance #3, attribute 1" + noOptional},
         "#1=IFCCARTESIANPOINT((0.,0.));\n#2=IFCCARTESIANPOINT((1.,0.));\n"
         "#3=IFCPOLYLINE((#1,$,$,#2,#1));\n",
         16 + 5 * 12},
        {"#1=IFCPOLYLINE(());\n",
         {"Error     20050: Instance #1, attribute 1: The aggregation shall contain at least 2 "
          "elements but it contains 0!"},
         "#1=IFCPOLYLINE(());\n",
         16},
        {"#1=IFCPOLYLINE(#2);\n#2=IFCCARTESIANPOINT((0.,0.));\n",
         {"Error     20007: Instance #1, attribute 1: Expecting a list, but found <#2>!",
          "Error     20046: Instance #1, attribute 1: The attribute shall have a value ($ is not "
          "allowed)!"},
         "#1=IFCPOLYLINE($);\n#2=IFCCARTESIANPOINT((0.,0.));\n",
         16 + 2 * 16},
    };
    InstallExchange();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        TempSource source(ExchangeText(c.data));
        IFC_File file;
        MessageCapture capture;
        file.Read(source.Path(), false);
        EXPECT_EQ(capture.Texts(), c.messages);
        ASSERT_NE(file.MostRecent(), nullptr);
        const IFC_Instance& last = *file.MostRecent();
        EXPECT_EQ(last.Footprint(), last.type_->dataSize_ + c.dynamicBytes);
        EXPECT_EQ(DataSection(WriteModel(file, false)), c.written);
    }
}

// Every aggregate attribute of references, reals or integers holds the element kind the reader
// links its nodes as: a string element gets that kind's own message, a number reads back
// through the kind's node, and the element accounts for the kind's bytes.
TEST(IFC_PlainListReadTest, EveryReferenceRealAndIntegerListHoldsItsKindsNodes) {
    InstallExchange();
    IFC_Param text;
    text.kind = IFC_ParamKind::String;
    text.value.text = "x";
    IFC_Param real;
    real.kind = IFC_ParamKind::Real;
    real.value.real = 2.5;
    IFC_Param integer;
    integer.kind = IFC_ParamKind::Integer;
    integer.value.integer = 7;
    int checked = 0;
    for (std::uint32_t entity = 0; entity < kUserDefinedEntity; ++entity) {
        const IFC_EntityDesc& desc = *IFC_GetEntityDesc(entity);
        for (std::uint32_t i = 0; i < desc.attributeCount; ++i) {
            const IFC_AttributeDesc& a = desc.attributes[i];
            if (a.kind != IFC_AttrKind::Aggregate) {
                continue;
            }
            SCOPED_TRACE(std::string(desc.name) + "." + a.name);
            auto storage = std::make_unique<std::max_align_t[]>(desc.nativeSize / 16 + 1);
            IFC_ConstructPartial(entity, storage.get());
            auto& aggregate = *reinterpret_cast<IFC_AnyAggr*>(
                reinterpret_cast<unsigned char*>(storage.get()) + a.nativeOffset);
            IFC_File file;
            MessageCapture capture;
            aggregate.ParseElement(text, file);
            switch (a.elementKind) {
                case IFC_ElementKind::Reference:
                    EXPECT_EQ(capture.Codes(), std::vector<int>{kExpectingReference.code});
                    EXPECT_EQ(aggregate.ElementSize(*aggregate.First()), kNodeSize);
                    ++checked;
                    break;
                case IFC_ElementKind::Real:
                case IFC_ElementKind::LengthMeasure:
                    EXPECT_EQ(capture.Codes(), std::vector<int>{kExpectingReal.code});
                    aggregate.ParseElement(real, file);
                    EXPECT_EQ(IFC_RealElements::ValueOf(*aggregate.First()->next_).value, 2.5);
                    EXPECT_EQ(aggregate.ElementSize(*aggregate.First()), 16u);
                    ++checked;
                    break;
                case IFC_ElementKind::Integer:
                    EXPECT_EQ(capture.Codes(), std::vector<int>{kExpectingInteger.code});
                    aggregate.ParseElement(integer, file);
                    EXPECT_EQ(IFC_IntElements::ValueOf(*aggregate.First()->next_).value, 7);
                    EXPECT_EQ(aggregate.ElementSize(*aggregate.First()), kNodeSize);
                    ++checked;
                    break;
                default:
                    break;
            }
            IFC_DestroyPartial(entity, storage.get());
        }
    }
    EXPECT_GT(checked, 50);
}

}  // namespace
