// Tests of the typed getters and setters: guards, flag rule, recency and moved back-references.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

#include "AccessTestSupport.h"
#include "entities/HandleFromNode.h"
#include "entities/IFC151Partials.gen.h"

namespace {

TEST(IFC_HandleAccessTest, UnusableHandlesReadUnsetAndRefuseChangesForEveryKind) {
    xIF file(nullptr, 0, 0);
    IFC_Column_Hnd column = MakeColumn(file);
    IFC_Column_Hnd deleted = MakeColumn(file);
    IFC_Wall_Hnd wall = MakeWall(file, IFC_MaterialLayerSetUsage_Hnd());
    deleted.MarkDeleted();
    struct Case {
        const char* what;
        IFC_Instance* instance;
    };
    const Case cases[] = {
        {"null handle", nullptr},
        {"deleted instance", deleted.Instance()},
        {"instance of another entity", column.Instance()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.instance != nullptr) {
            c.instance->flags_ |= IFC_Instance::kSwapValid;
        }
        EXPECT_FALSE(IFC_Wall_Hnd(c.instance).GetLayerInformation().IsSet());
        EXPECT_EQ(IFC_Wall_Hnd(c.instance).GetGenericType(), 0u);
        EXPECT_EQ(IFC_MatLayer_Hnd(c.instance).GetDefaultPriority(), 0x7FFFFFFF);
        EXPECT_EQ(IFC_FaceBound_Hnd(c.instance).GetOrientation(), 0xFFFFFFFFu);
        EXPECT_EQ(IFC_CompoCurve_Hnd(c.instance).GetSelfIntersect(), 0xFFFFFFFFu);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(IFC_BoundingBox_Hnd(c.instance).GetXDim()),
                  0x7FEFFFFFFFFFFFFFull);
        EXPECT_FALSE(IFC_Mat_Hnd(c.instance).GetMaterialName().IsSet());
        EXPECT_FALSE(IFC_SimpleProperty_Hnd(c.instance).GetValueComponent().IsSet());
        EXPECT_FALSE(IFC_CartesianPoint_Hnd(c.instance).GetCoordinates().IsSet());
        EXPECT_EQ(IFC_Wall_Hnd(c.instance).GetHasOpenings().SharedBody(), nullptr);

        IFC_Wall_Hnd(c.instance).SetGenericType(3);
        IFC_BoundingBox_Hnd(c.instance).SetXDim(2.0);
        if (c.instance != nullptr) {
            EXPECT_EQ(c.instance->flags_ & (IFC_Instance::kSwapValid | IFC_Instance::kSwapStale),
                      IFC_Instance::kSwapValid);
        }
    }
    EXPECT_EQ(wall.GetGenericType(), 1u);
}

// A reference to a live record of another entity reads as no reference through the typed
// getter; one of the right entity, or a deleted one, reads as stored.
TEST(IFC_HandleAccessTest, ReferenceToAnotherEntityReadsUnset) {
    xIF file(nullptr, 0, 0);
    IFC_Column_Hnd deleted = MakeColumn(file);
    deleted.MarkDeleted();
    const IFC_MaterialLayerSetUsage_Hnd usage(MakeColumn(file).Instance());
    IFC_Wall_Hnd wall = MakeWall(file, usage);
    EXPECT_FALSE(wall.GetLayerInformation().IsSet());
    wall.SetLayerInformation(IFC_MaterialLayerSetUsage_Hnd(deleted.Instance()));
    EXPECT_EQ(wall.GetLayerInformation().Instance(), deleted.Instance());
}

TEST(IFC_HandleAccessTest, SubtypeHandleReadsTheAttributesOfItsSupertypes) {
    xIF file(nullptr, 0, 0);
    IFC_Wall_Hnd wall = MakeWall(file, IFC_MaterialLayerSetUsage_Hnd());
    const IFC_Root_Hnd& root = wall;
    EXPECT_EQ(root.GetProjectId().View(), "0123456789ABCDEFGHIJ");
    EXPECT_TRUE(wall.IsKindOf(kIfcBuildingElement));
    EXPECT_FALSE(wall.IsKindOf(kIfcColumn));
    EXPECT_EQ(wall.GetNumber(), 1u);
    IFC_Wall_Hnd again;
    root.CopyTo(again);
    EXPECT_EQ(again, wall);
}

TEST(IFC_HandleAccessTest, SetterTurnsACurrentSwapCopyIntoAStaleOne) {
    struct Case {
        std::uint8_t before;
        std::uint8_t after;
    };
    const Case cases[] = {
        {IFC_Instance::kSwapValid, IFC_Instance::kSwapStale},
        {0, 0},
    };
    for (const Case& c : cases) {
        xIF file(nullptr, 0, 0);
        IFC_Wall_Hnd wall = MakeWall(file, IFC_MaterialLayerSetUsage_Hnd());
        wall.Instance()->flags_ = c.before;
        wall.SetGenericType(1);  // the value it already holds
        EXPECT_EQ(wall.Instance()->flags_, c.after);
    }
}

TEST(IFC_HandleAccessTest, GetterMovesItsInstanceToTheRecentEndUnlessTheStoreWasRead) {
    struct Case {
        bool filledByReading;
        std::vector<std::uint32_t> order;
    };
    const Case cases[] = {
        {false, {2, 3, 1}},
        {true, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        xIF file(nullptr, 0, 0);
        if (c.filledByReading) {
            file.ResetReorderForRead();
        }
        IFC_Wall_Hnd first = MakeWall(file, IFC_MaterialLayerSetUsage_Hnd());
        MakeWall(file, IFC_MaterialLayerSetUsage_Hnd());
        MakeWall(file, IFC_MaterialLayerSetUsage_Hnd());
        ASSERT_EQ(NumbersInWriteOrder(file), (std::vector<std::uint32_t>{1, 2, 3}));
        first.GetGenericType();
        EXPECT_EQ(NumbersInWriteOrder(file), c.order);
    }
}

TEST(IFC_HandleAccessTest, RelatedObjectsSetterMovesTheBackReferences) {
    xIF file(nullptr, 0, 0);
    IFC_Column_Hnd parent = MakeColumn(file);
    IFC_Column_Hnd o1 = MakeColumn(file), o2 = MakeColumn(file), o3 = MakeColumn(file),
                   o4 = MakeColumn(file);
    IFC_RelContains_Hnd rel = MakeRelContains(file, parent, xL<IFC_Obj_Hnd>{o1, o2, o3});
    const std::uint32_t r = rel.GetNumber();

    rel.SetRelatedObjects(xL<IFC_Obj_Hnd>{o2, o4});

    EXPECT_TRUE(ReferrersOf(o1, 26).empty());
    EXPECT_EQ(ReferrersOf(o2, 26), std::vector<std::uint32_t>{r});
    EXPECT_TRUE(ReferrersOf(o3, 26).empty());
    EXPECT_EQ(ReferrersOf(o4, 26), std::vector<std::uint32_t>{r});
    EXPECT_EQ(rel.GetRelatedObjects().Count(), 2u);
    EXPECT_EQ(ReferrersOf(parent, 25), std::vector<std::uint32_t>{r});
}

TEST(IFC_HandleAccessTest, SettingTheListAlreadyHeldChangesNoBackReferenceOrShare) {
    xIF file(nullptr, 0, 0);
    IFC_Column_Hnd parent = MakeColumn(file), o1 = MakeColumn(file);
    IFC_RelContains_Hnd rel = MakeRelContains(file, parent, xL<IFC_Obj_Hnd>{o1});
    const IFC_AggrBody* body = rel.GetRelatedObjects().SharedBody();
    const std::uint8_t shares = body->shareCount_;

    rel.SetRelatedObjects(rel.GetRelatedObjects());

    EXPECT_EQ(rel.GetRelatedObjects().SharedBody(), body);
    EXPECT_EQ(body->shareCount_, shares);
    EXPECT_EQ(ReferrersOf(o1, 26).size(), 1u);
}

TEST(IFC_HandleAccessTest, ValueGettersShareTheStoredValueAndSettersStoreTheirs) {
    xIF file(nullptr, 0, 0);
    IFC_Mat_Hnd material = NewMaterial(file, IFC_String("brick"), IFC_ClassificationList_Hnd());
    {
        IFC_String name = material.GetMaterialName();
        EXPECT_EQ(name.View(), "brick");
        EXPECT_EQ(name.ShareCount(), 1u);
    }
    IFC_CartesianPoint_Hnd point = NewCartesianPoint(file, xL<IFC_Real>{{1.0}, {2.0}});
    EXPECT_EQ(point.GetCoordinates().Count(), 2u);
    IFC_BoundingBox_Hnd box = NewBoundingBox(file, point, 1.0, 2.0, 3.0);
    box.SetZDim(4.5);
    EXPECT_EQ(box.GetZDim(), 4.5);
    EXPECT_EQ(box.GetCorner(), point);
}

TEST(IFC_HandleAccessTest, StringGetterCopiesOnceTheShareCountIsFull) {
    xIF file(nullptr, 0, 0);
    const IFC_String name(std::string_view("concrete"));
    IFC_Mat_Hnd material = NewMaterial(file, name, IFC_ClassificationList_Hnd());
    std::vector<IFC_String> holders(253, name);
    ASSERT_EQ(name.ShareCount(), 254u);

    const IFC_String shared = material.GetMaterialName();
    EXPECT_EQ(shared.Text(), name.Text());
    EXPECT_EQ(name.ShareCount(), 255u);

    const IFC_String copied = material.GetMaterialName();
    EXPECT_NE(copied.Text(), name.Text());
    EXPECT_EQ(copied.View(), "concrete");
    EXPECT_EQ(copied.ShareCount(), 0u);
    EXPECT_EQ(name.ShareCount(), 255u);
}

TEST(IFC_HandleAccessTest, MeasureSetterKeepsItsOwnCellAndReleasesTheOldOne) {
    xIF file(nullptr, 0, 0);
    IFC_MeasureValue length;
    length.InitLengthMeasureCell(2.5);
    IFC_SimpleProperty_Hnd property =
        NewSimpleProperty(file, IFC_String(std::string_view("Width")), length);
    const IFC_MeasureCell* stored = length.GetCell();
    ASSERT_EQ(length.ShareCount(), 1u);

    property.SetValueComponent(property.GetValueComponent());
    EXPECT_EQ(property.GetValueComponent().GetCell(), stored);
    EXPECT_EQ(length.ShareCount(), 1u);

    IFC_MeasureValue area;
    area.InitAreaMeasureCell(4.0);
    property.SetValueComponent(area);
    EXPECT_EQ(length.ShareCount(), 0u);
    EXPECT_EQ(property.GetValueComponent().GetCell(), area.GetCell());
    EXPECT_EQ(area.ShareCount(), 1u);
}

TEST(IFC_HandleAccessTest, HandleFromNodeTakesTheNodesInstanceOrNull) {
    xIF file(nullptr, 0, 0);
    IFC_Column_Hnd parent = MakeColumn(file), child = MakeColumn(file);
    IFC_RelContains_Hnd rel = MakeRelContains(file, parent, xL<IFC_Obj_Hnd>{child});
    xL<IFC_Obj_Hnd> related = rel.GetRelatedObjects();
    IFC_Obj_Hnd taken;
    HandleFromNode(taken, related.First());
    EXPECT_EQ(taken, child);
    HandleFromNode(taken, nullptr);
    EXPECT_FALSE(taken.IsSet());
}

}  // namespace
