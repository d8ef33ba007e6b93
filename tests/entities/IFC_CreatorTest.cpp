// Tests of the creators: numbering, footprints, sharing and the back-references they register.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "AccessTestSupport.h"
#include "entities/IFC151Partials.gen.h"

namespace {

TEST(IFC_CreatorTest, NumbersCreationsFromOneAndLeavesTheReorderSwitchAsItWas) {
    xIF file(nullptr, 0, 0);
    for (std::uint32_t expected = 1; expected <= 3; ++expected) {
        IFC_Column_Hnd column = MakeColumn(file);
        EXPECT_EQ(column.GetNumber(), expected);
        EXPECT_EQ(file.CurrentInstance(), column.Instance());
        EXPECT_EQ(column.Instance()->flags_, 0u);
    }
    EXPECT_TRUE(file.IsReorderOn());
    EXPECT_EQ(file.SuspendDepth(), 0u);
    EXPECT_EQ(file.Count(), 3u);
}

TEST(IFC_CreatorTest, FootprintIsTheDataSizePlusTheSharedValues) {
    struct Case {
        const char* what;
        IFC_String name;
        std::uint32_t dynamicBytes;
    };
    const Case cases[] = {
        {"null string", IFC_String(), 0},
        {"empty string", IFC_String(std::string_view("")), 2},
        {"abc", IFC_String(std::string_view("abc")), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        xIF file(nullptr, 0, 0);
        IFC_Mat_Hnd material = NewMaterial(file, c.name, IFC_ClassificationList_Hnd());
        const IFC_Instance& record = *material.Instance();
        EXPECT_EQ(record.Footprint(), record.type_->dataSize_ + c.dynamicBytes);
        EXPECT_EQ(file.DataBytes(), record.Footprint());
    }
}

TEST(IFC_CreatorTest, CartesianPointWithThreeCoordinatesTakes82Bytes) {
    xIF file(nullptr, 0, 0);
    IFC_CartesianPoint_Hnd point = NewCartesianPoint(file, xL<IFC_Real>{{0.0}, {1.0}, {2.0}});
    EXPECT_EQ(point.Instance()->type_->dataSize_, 18u);
    EXPECT_EQ(point.Instance()->Footprint(), 82u);
}

TEST(IFC_CreatorTest, WallsShareOneTypeAndLeaveTheDerivedMaterialUnset) {
    xIF file(nullptr, 0, 0);
    IFC_Wall_Hnd a = MakeWall(file, IFC_MaterialLayerSetUsage_Hnd());
    IFC_Wall_Hnd b = MakeWall(file, IFC_MaterialLayerSetUsage_Hnd());
    EXPECT_EQ(a.Instance()->type_, b.Instance()->type_);
    EXPECT_EQ(a.Instance()->type_->dataSize_, 85u);
    auto* element =
        static_cast<IFC_BuildingElement_Partial*>(a.Instance()->GetPartial(kIfcBuildingElement));
    EXPECT_FALSE(element->HasMaterial.IsSet());
    auto* wall = static_cast<IFC_Wall_Partial*>(a.Instance()->GetPartial(kIfcWall));
    EXPECT_EQ(wall->GenericType, 1u);
    EXPECT_EQ(wall->calcWallArea, 12.5);
}

TEST(IFC_CreatorTest, ArgumentsAreSharedNotCopied) {
    xIF file(nullptr, 0, 0);
    const IFC_String name(std::string_view("steel"));
    const xL<IFC_Real> coordinates{{1.0}, {2.0}};
    IFC_Mat_Hnd material = NewMaterial(file, name, IFC_ClassificationList_Hnd());
    IFC_CartesianPoint_Hnd point = NewCartesianPoint(file, coordinates);
    EXPECT_EQ(name.ShareCount(), 1u);
    EXPECT_EQ(coordinates.SharedBody()->shareCount_, 1u);
    EXPECT_EQ(point.GetCoordinates().SharedBody(), coordinates.SharedBody());
    EXPECT_EQ(material.GetMaterialName().Text(), name.Text());
}

TEST(IFC_CreatorTest, RelContainsGivesItsObjectsBackReferences) {
    xIF file(nullptr, 0, 0);
    IFC_Column_Hnd p = MakeColumn(file), q1 = MakeColumn(file), q2 = MakeColumn(file);
    IFC_RelContains_Hnd rel = MakeRelContains(file, p, xL<IFC_Obj_Hnd>{q1, q2});
    const std::vector<std::uint32_t> relation{rel.GetNumber()};
    EXPECT_EQ(ReferrersOf(p, 25), relation);
    EXPECT_TRUE(ReferrersOf(p, 26).empty());
    EXPECT_EQ(ReferrersOf(q1, 26), relation);
    EXPECT_EQ(ReferrersOf(q2, 26), relation);
    IFC_Set<IFC_RelContains_Hnd> containers = q1.GetIsContainedBy();
    ASSERT_EQ(containers.Count(), 1u);
    IFC_RelContains_Hnd first;
    containers.GetAt(first, 0);
    EXPECT_EQ(first, rel);
    EXPECT_EQ(p.GetContains().Count(), 1u);
}

TEST(IFC_CreatorTest, ReferencesOfTheWrongEntityGetNoBackReference) {
    xIF file(nullptr, 0, 0);
    IFC_Mat_Hnd material = NewMaterial(file, IFC_String(), IFC_ClassificationList_Hnd());
    IFC_Obj_Hnd notAnObject(material.Instance());
    IFC_RelContains_Hnd rel = MakeRelContains(file, notAnObject, xL<IFC_Obj_Hnd>{IFC_Obj_Hnd()});
    EXPECT_EQ(material.Instance()->backRefs_, nullptr);
    // Stored as given, the reference reads as no object through the typed getter.
    EXPECT_FALSE(rel.GetRelatingObject().IsSet());
}

TEST(IFC_CreatorTest, CreationOverTheMemoryBudgetSwapsOutOlderInstancesButNeverTheNewOne) {
    xIF file(nullptr, IFC_InstanceFile::kMinLowThreshold,
             IFC_InstanceFile::kMinLowThreshold + IFC_InstanceFile::kMinThresholdGap);
    ASSERT_TRUE(file.IsSwapping());
    IFC_Mat_Hnd first =
        NewMaterial(file, IFC_String(std::string_view("first")), IFC_ClassificationList_Hnd());
    IFC_Mat_Hnd last;
    while (!first.Instance()->IsSwappedOut() && file.Count() < 100000) {
        last = NewMaterial(file, IFC_String(std::string_view("material")),
                           IFC_ClassificationList_Hnd());
        ASSERT_FALSE(last.Instance()->IsSwappedOut());
    }
    ASSERT_TRUE(first.Instance()->IsSwappedOut());
    EXPECT_LE(file.ResidentBytes(), file.HighThreshold());
    EXPECT_EQ(first.GetMaterialName().View(), "first");
    EXPECT_FALSE(first.Instance()->IsSwappedOut());
}

}  // namespace
