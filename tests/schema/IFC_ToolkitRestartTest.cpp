// A toolkit stopped and started again in one process, as a host that reloads the add-on does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entities/IFC151Creators.gen.h"
#include "entities/IFC_PartialStepPlan.h"
#include "step/read/IFC_Toolkit.h"
#include "step/schema/IFC_KeywordTable.h"
#include "step/store/IFC_InstanceTypeRegistry.h"
#include "tests/schema/ExchangeTestSupport.h"

namespace {

// Reads `data` into `file` and answers the codes of the messages of the read.
std::vector<int> ReadCodes(IFC_File& file, std::string_view data) {
    TempSource source(ExchangeText(data));
    MessageCapture capture;
    file.Read(source.Path(), false);
    return capture.Codes();
}

TEST(IFC_ToolkitRestartTest, TypesMadeAfterARestartReadAndWriteThroughPlansOfTheirOwn) {
    IFC_ToolkitInit();
    InstallExchange();
    {
        // The complex record lists the leaf first, so its type, which takes the leaf's place,
        // holds the partials in another order than the leaf's own type; the simple record of
        // the leaf is read through a plan made for that type. The type of the direction is freed
        // after it at the stop, so that (with an allocator that hands out the memory freed last
        // first) the start takes the direction's place for the empty type and the unit's place
        // for the next type made.
        IFC_File first;
        ReadCodes(first,
                  "#4=(IFCSIUNIT(.MILLI.,.METRE.)IFCNAMEDUNIT(*,.LENGTHUNIT.));\n"
                  "#5=IFCSIUNIT(*,.AREAUNIT.,$,.SQUARE_METRE.);\n"
                  "#6=IFCDIRECTION((1.,0.));\n");
        ASSERT_EQ(first.Count(), 3u);
    }
    IFC_ToolkitExit();
    IFC_ToolkitInit();
    InstallExchange();
    {
        IFC_File second;
        NewSiUnit(second, 1, 1, 1);
        const std::string unit = "#1=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n";
        EXPECT_EQ(ReadCodes(second, unit), std::vector<int>{});
        MessageCapture capture;
        EXPECT_EQ(DataSection(WriteModel(second, false)), unit);
    }
    IFC_ToolkitExit();
    InstallExchange();
}

std::uint32_t EntityIndex(const char* keyword) {
    const IFC_EntityDesc* desc = IFC_GetKeywordTable().Find(keyword);
    return desc != nullptr ? desc->entityIndex : IFC_InstanceType::kSlotCount;
}

// What a type made after the registry was freed meets when the allocator gives it the address of
// a freed type: here one type object is planned for, then holds its partials in another order.
TEST(IFC_ToolkitRestartTest, FreeingTheTypeRegistryDropsTheReadPlansMadeForItsTypes) {
    InstallExchange();
    const std::uint32_t unit = EntityIndex("IFCSIUNIT");
    const std::uint32_t named = EntityIndex("IFCNAMEDUNIT");
    ASSERT_LT(unit, IFC_InstanceType::kSlotCount);
    ASSERT_LT(named, IFC_InstanceType::kSlotCount);
    static IFC_InstanceType type;
    type.Init();
    type.AddPartial(named);
    type.AddPartial(unit);
    type.leaf_ = static_cast<std::int32_t>(unit);
    const xLeafReadPlan* plan = IFC_LeafReadPlan(unit, type);
    ASSERT_NE(plan, nullptr);
    ASSERT_FALSE(plan->fields.empty());
    EXPECT_EQ(plan->fields[0].offset, type.offsets_[named]);  // the first field of IfcNamedUnit

    IFC_InstanceTypeRegistry::Free();
    InstallExchange();
    type.Init();
    type.AddPartial(unit);
    type.AddPartial(named);
    plan = IFC_LeafReadPlan(unit, type);
    ASSERT_NE(plan, nullptr);
    ASSERT_FALSE(plan->fields.empty());
    EXPECT_EQ(plan->fields[0].offset, type.offsets_[named]);
}

}  // namespace
