// Tests that the schema order and supertype tree drive the instance-type check as the schema says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SchemaTestSupport.h"
#include "schema/IFC151Entities.gen.h"
#include "step/file/IFC_Report.h"
#include "step/read/IFC_InstanceTypeCheck.h"
#include "step/store/IFC_InstanceType.h"

namespace {

struct CheckResult {
    bool valid = false;
    std::int32_t leaf = 0;
    std::vector<std::string> messages;
};

// Checks the set of entities, added in the given order, as the type of instance #3.
CheckResult Check(const std::vector<std::uint32_t>& entities) {
    const IFC_SchemaTables& schema = InstalledSchema();
    IFC_InstanceType type;
    type.Init();
    for (std::uint32_t entity : entities) type.AddPartial(entity);
    IFC_MessageLog log;
    IFC_MessageLog* previous = IFC_SetMessageLog(&log);
    IFC_MessageHookFn hook = IFC_MessageHook;
    IFC_MessageHook = nullptr;
    CheckResult result;
    result.valid = IFC_ValidateInstanceType(type, schema.order, 3);
    IFC_MessageHook = hook;
    IFC_SetMessageLog(previous);
    result.leaf = type.leaf_;
    for (std::uint32_t i = 0; i < log.MessageCount(); ++i) {
        result.messages.emplace_back(log.Message(i).View());
    }
    return result;
}

const std::vector<std::uint32_t> kWallChain = {kIfcRoot,    kIfcObject,          kIfcProduct,
                                               kIfcElement, kIfcBuildingElement, kIfcWall};

}  // namespace

TEST(IFC_SchemaCheckTest, AcceptsACompleteChainAndFindsItsLeaf) {
    for (const std::vector<std::uint32_t>& entities :
         {kWallChain, std::vector<std::uint32_t>{kIfcActorRole},
          std::vector<std::uint32_t>{kIfcGeometricRepresentationItem, kIfcPoint,
                                     kIfcCartesianPoint}}) {
        const CheckResult result = Check(entities);
        EXPECT_TRUE(result.valid);
        EXPECT_EQ(result.leaf, static_cast<std::int32_t>(entities.back()));
        EXPECT_TRUE(result.messages.empty());
    }
}

TEST(IFC_SchemaCheckTest, RejectsAnAbstractEntityWithoutItsSubtypes) {
    const CheckResult root = Check({kIfcRoot});
    EXPECT_FALSE(root.valid);
    ASSERT_FALSE(root.messages.empty());
    EXPECT_EQ(root.messages[0],
              "Error     20019: Reading instance #3: Entity <IFCROOT> is an abstract supertype "
              "that may not be instantiated without any of its subtypes!");

    // IfcPlacementConstraint needs its single required subtype IfcConstraintRelIntersection.
    const CheckResult constraint = Check({kIfcRoot, kIfcModelingAid, kIfcPlacementConstraint});
    EXPECT_FALSE(constraint.valid);
    EXPECT_EQ(
        Check({kIfcRoot, kIfcModelingAid, kIfcPlacementConstraint, kIfcConstraintRelIntersection})
            .leaf,
        static_cast<std::int32_t>(kIfcConstraintRelIntersection));
}

TEST(IFC_SchemaCheckTest, RejectsTwoSubtypesOfOneOneofListAndMissingSupertypes) {
    std::vector<std::uint32_t> wallAndWindow = kWallChain;
    wallAndWindow.push_back(kIfcWindow);
    const CheckResult both = Check(wallAndWindow);
    EXPECT_FALSE(both.valid);
    ASSERT_FALSE(both.messages.empty());
    EXPECT_NE(both.messages[0].find("20018"), std::string::npos) << both.messages[0];

    const CheckResult orphan = Check({kIfcWall});
    EXPECT_FALSE(orphan.valid);
    ASSERT_FALSE(orphan.messages.empty());
    EXPECT_NE(orphan.messages[0].find("20017"), std::string::npos) << orphan.messages[0];
}
