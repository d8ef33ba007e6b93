// Test fixtures that export host elements into a file: host walls into a storey, host doors into
// an IfcWall, for the tests that weigh what a save finds in the file against the host.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "addon/elements/ElementBuilders.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/ui/CXOptions.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/file/ImportFile.h"
#include "exchange/identity/GlobalId.h"
#include "exchange/materials/CXFillTable.h"
#include "exchange/materials/CXMatTable.h"
#include "exchange/registry/CXElementRegistry.h"
#include "openings/CXDoor.h"
#include "platform/host/HostLibrary.h"
#include "platform/host/HostOpeningParts.h"
#include "tests/exchange/ExportModelSupport.h"
#include "tests/openings/HostFillingSupport.h"
#include "walls/WallExport.h"

// A host wall: its line (x, y)-(x + 4, y) at the level or, polygonal, the rectangle of its
// thickness over that line; its height and fill.
struct HostWallSpec {
    double x = 0.0;
    double y = 0.0;
    double level = 0.0;
    double height = 3.0;
    double thickness = 0.3;
    std::int16_t fill = 1;
    bool polygonal = false;
};

// Host walls built in record 0 and exported into a storey of the file, as a save writes them.
class StoreyWallExportTest : public ExportModelTest {
protected:
    void SetUp() override {
        ExportModelTest::SetUp();
        ClearElementRegistry();
        records_ = AllocRecords(1);
        const IFC_LocalPlacement_Hnd placement = builder_.NewLocalPlacement(
            IFC_ObjectWithPlacementSelect(), IFC_Axis2Placement(builder_.GetWorldPlacement()));
        storey_ = NewBuildingStorey(file_, NewGlobalId(), IFC_OwnerHistory_Hnd(), {}, {}, {},
                                    placement, {}, {}, {}, 1, 0.0, IFC_Real::kUnset,
                                    IFC_Real::kUnset, IFC_Real::kUnset);
    }
    void TearDown() override {
        ClearElementRegistry();
        if (records_ != nullptr) {
            FreeRecordMemo(records_, 0);
            FreeRecords(&records_);
        }
        ExportModelTest::TearDown();
    }

    // Record 0 as the host wall the description gives, whatever it held before.
    void BuildHostWall(const HostWallSpec& spec) {
        FreeRecordMemo(records_, 0);
        BuildWall(records_, 0, "W", 0, spec.fill, 1, 2, 3, 2, spec.level, spec.height,
                  spec.thickness, 0.0, {spec.x, spec.y, spec.x + 4.0, spec.y}, 0.0);
        if (!spec.polygonal) return;
        const double plan[4][2] = {
            {0.0, 0.0}, {4.0, 0.0}, {4.0, spec.thickness}, {0.0, spec.thickness}};
        ASSERT_TRUE(InitPolyWall(records_, 0, spec.height, 4));
        for (std::int32_t k = 0; k < 4; ++k) {
            SetPolyWallPoint(records_, 0, k, plan[k][0] + spec.x, plan[k][1] + spec.y);
        }
    }

    // Exports the host wall of record 0 into the storey, which the IfcWall joins in objects
    // when it is new there; answers the IfcWall, null when the export failed.
    IFC_Wall_Hnd ExportHostWall(xL<IFC_Obj_Hnd>& objects) {
        if (ExportWall(builder_, records_, 0, storey_, objects) != 0 || objects.Count() == 0) {
            return IFC_Wall_Hnd();
        }
        IFC_Obj_Hnd object;
        objects.GetAt(object, 0);
        return IFC_Wall_Hnd(object.Instance());
    }

    CXFillTable fills_;
    CXMatTable materials_;
    CXExportBuilder builder_{&file_, &fills_, &materials_};
    IFC_BldgStorey_Hnd storey_;
    ElemRecords records_ = nullptr;
};

// Host doors of a straight host wall 0.3 thick, 6 long along X, exported into an IfcWall of the
// file, whose lengths are millimetres.
class WallDoorExportTest : public ExportModelTest {
protected:
    static constexpr double kThickness = 0.3;
    static constexpr double kMillimetres = 1000.0;

    void SetUp() override {
        ExportModelTest::SetUp();
        FreeOptions();
        ClearElementRegistry();
        ClearPropertyTypeDefCache();
        AddHostParts();
        builder_.SetOwnerHistory(
            NewOwnerHistory(file_, 1, 1, IFC_String("TEST"), IFC_String(), IFC_AuditTrail_Hnd()));
        wall_ = NewWall(file_, IFC_String("0Wall"), builder_.OwnerHistory(), xL<xPT>(), xL<xOP>(),
                        xL<xP>(), IFC_LocalPlacement_Hnd(), IFC_ProductShape_Hnd(), IFC_Cost_Hnd(),
                        IFC_ClassificationList_Hnd(), 1, IFC_MaterialLayerSetUsage_Hnd(), 0.0, 0.0);
        hostWall_ = CreateHostWall(6.0);
    }
    void TearDown() override {
        ClearPropertyTypeDefCache();
        ClearElementRegistry();
        FreeOptions();
        ExportModelTest::TearDown();
    }

    // The parts of the host's library: the opening parts it comes with.
    virtual void AddHostParts() { AddOpeningParts(host_.State().Part<HostLibrary>()); }

    // The host door of these settings, placed on the host wall.
    CXDoor PlacedDoor(const HostFillingSpec& spec) {
        CXDoor door(CreateHostFilling(DoorTypeId(), hostWall_, spec), kThickness, kMillimetres,
                    1.0);
        EXPECT_EQ(door.valid, 1);
        door.SetWall(P3Vector(), P3Vector(6, 0, 0), 0.0, kThickness, 0.0, 2);
        EXPECT_TRUE(door.PlaceInWall());
        return door;
    }

    CXExportBuilder builder_{&file_, nullptr, nullptr};
    IFC_Wall_Hnd wall_;
    std::int32_t hostWall_ = 0;
};
