// Tests of the whole-instance walks: held entities, leaf chains and the release order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EntitiesTestSupport.h"
#include "entities/IFC151Partials.gen.h"
#include "entities/IFC_PartialEngine.h"
#include "step/schema/IFC_EntityDesc.h"

namespace {

void RecordEntity(void* context, std::uint32_t entity, void*) {
    static_cast<std::vector<std::uint32_t>*>(context)->push_back(entity);
}

std::vector<std::uint32_t> HeldOrder(IFC_Instance& instance) {
    std::vector<std::uint32_t> order;
    IFC_ForEachHeldPartial(instance, &RecordEntity, &order);
    return order;
}

std::vector<std::uint32_t> ChainOrder(IFC_Instance& instance) {
    std::vector<std::uint32_t> order;
    IFC_ForEachChainPartial(instance, &RecordEntity, &order);
    return order;
}

struct ReleaseLog {
    std::uint32_t entity = 0;
    std::vector<std::string> fields;
};

void RecordField(void* context, const IFC_AttributeDesc& attribute, void*) {
    auto* log = static_cast<ReleaseLog*>(context);
    log->fields.push_back(std::string(IFC_GetEntityDesc(log->entity)->expressName) + "." +
                          attribute.name);
}

void RecordOwnedFields(void* context, std::uint32_t entity, void* record) {
    auto* log = static_cast<ReleaseLog*>(context);
    log->entity = entity;
    IFC_ForEachOwnedField(entity, record, &RecordField, log);
}

}  // namespace

TEST(IFC_InstanceWalkTest, RestoringAWallVisitsItsRecordsInAscendingEntityIndex) {
    TestInstance wall(kIfcWall);
    const std::vector<std::uint32_t> ascending = {25, 67, 100, 116, 157, 181};
    EXPECT_EQ(HeldOrder(wall.Record()), ascending);
    const std::vector<std::uint32_t> rootFirst = {157, 100, 116, 67, 25, 181};
    EXPECT_EQ(ChainOrder(wall.Record()), rootFirst);

    auto& root = wall.Get<IFC_Root_Partial>(kIfcRoot);
    root.ProjectId = IFC_String("2O2Fr$t4X7Zf8NOew3FNr2");
    auto& object = wall.Get<IFC_Object_Partial>(kIfcObject);
    wall.Record().DestroyPartials();
    wall.Record().InitAllPartials();
    EXPECT_FALSE(root.ProjectId.IsSet());
    EXPECT_FALSE(object.TypeDefinitions.IsSet());
    EXPECT_EQ(wall.Get<IFC_Wall_Partial>(kIfcWall).GenericType, 0u);
}

TEST(IFC_InstanceWalkTest, ReleasesExactlyTheOwnedFieldsOfALeafRootFirstAndLastDeclaredFirst) {
    struct Case {
        std::uint32_t leaf;
        std::vector<std::string> released;
    };
    const Case cases[] = {
        {kIfcBeam,
         {"IfcRoot.ProjectId", "IfcObject.ExtendedProperties", "IfcObject.OccurrenceProperties",
          "IfcObject.TypeDefinitions", "IfcBuildingElement.HasMaterial"}},
        {kIfcCost, {"IfcCost.CostComponents", "IfcCost.CostDate", "IfcCost.CostModifiers"}},
        {kIfcMeasureWithUnit,
         {"IfcMeasureWithUnit.UnitComponent", "IfcMeasureWithUnit.ValueComponent"}},
        {kIfcCartesianPoint, {"IfcCartesianPoint.Coordinates"}},
        {kIfcAxis2Placement3D, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(IFC_GetEntityDesc(c.leaf)->name);
        TestInstance instance(c.leaf);
        ReleaseLog log;
        IFC_ForEachChainPartial(instance.Record(), &RecordOwnedFields, &log);
        EXPECT_EQ(log.fields, c.released);
    }
}

TEST(IFC_InstanceWalkTest, RestoredListsAreUnsetNotEmpty) {
    TestInstance point(kIfcCartesianPoint);
    auto& record = point.Get<IFC_CartesianPoint_Partial>(kIfcCartesianPoint);
    record.Coordinates = xL<IFC_Real>{IFC_Real{1.0}, IFC_Real{2.0}, IFC_Real{3.0}};
    ASSERT_EQ(record.Coordinates.Count(), 3u);
    point.Record().DestroyPartials();
    point.Record().InitAllPartials();
    EXPECT_FALSE(record.Coordinates.IsSet());
}

TEST(IFC_InstanceWalkTest, TheEmptyTypeHoldsNothingToWalk) {
    TestInstance placeholder(IFC_InstanceTypeRegistry::EmptyType());
    EXPECT_TRUE(HeldOrder(placeholder.Record()).empty());
    EXPECT_TRUE(ChainOrder(placeholder.Record()).empty());
    IFC_DestroyAllPartials(placeholder.Record());
    IFC_InitAllPartials(placeholder.Record());
}

TEST(IFC_InstanceWalkTest, LeafTypesAreBuiltFromTheDescriptorsSupertypeFirst) {
    struct Case {
        std::uint32_t leaf;
        std::uint32_t partials;
        std::uint32_t hash;
        std::uint32_t dataSize;
    };
    const Case cases[] = {
        {kIfcWall, 6, 0x428B98D6u, 85},
        {kIfc2DCompositeCurve, 5, 86760641u, 0},
        {kIfcCartesianPoint, 3, 0x1521Eu, 18},
        {kIfcUserDefined, 1, 187u, 16},
    };
    for (const Case& c : cases) {
        const IFC_InstanceType& type = *IFC_InstanceTypeRegistry::ForLeaf(c.leaf);
        SCOPED_TRACE(IFC_GetEntityDesc(c.leaf)->name);
        EXPECT_EQ(type.partialCount_, c.partials);
        EXPECT_EQ(type.hash_, c.hash);
        if (c.dataSize != 0) {
            EXPECT_EQ(type.dataSize_, c.dataSize);
        }
        TestInstance instance(c.leaf);
        std::uint32_t previousOffset = 0;
        for (std::uint32_t entity : ChainOrder(instance.Record())) {
            EXPECT_GE(type.offsets_[entity], previousOffset) << entity;
            previousOffset = type.offsets_[entity];
        }
    }
}
