// Tests of the wall export: shared layer sets, the IfcWall written, the round-trip values and the
// comparisons that decide what a synchronize replaces.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "addon/elements/Attributes.h"
#include "addon/elements/ElementBuilders.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementMemo.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "addon/ui/CXOptions.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/identity/GlobalId.h"
#include "exchange/materials/CXFillTable.h"
#include "exchange/materials/CXMatTable.h"
#include "exchange/properties/ElementParamTables.h"
#include "exchange/registry/CXElementRegistry.h"
#include "step/values/IFC_AggrIter.h"
#include "tests/exchange/ExportModelSupport.h"
#include "tests/walls/FileExportSupport.h"
#include "walls/CXWall.h"
#include "walls/WallExport.h"
#include "walls/WallImport.h"

namespace {

constexpr std::int32_t kStraight = 1;
constexpr std::int32_t kPolygonal = 4;

// A wall as the construction from a host wall leaves it: one shape representation with one
// geometry item holding one piece (0, 0)-(4, 0), 0.3 thick, 3 high, of the composite or fill.
std::unique_ptr<CXWall> HostWall(std::int16_t index = 1, double thickness = 0.3) {
    auto wall = std::make_unique<CXWall>(1000.0, 1.0);
    wall->IsSimple = 1;
    wall->WallShapeKind = kStraight;
    wall->shapeReps = new CWallShapeRep[1];
    wall->shapeRepCount = 1;
    CWallShapeRep& shapeRep = wall->shapeReps[0];
    shapeRep.compositeIndex = index;
    shapeRep.profileThickness = thickness;
    shapeRep.offsetFromBaseline = 0.15;
    shapeRep.layerSense = 2;
    EXPECT_TRUE(shapeRep.AllocGeomReps(1));
    EXPECT_TRUE(shapeRep.geomReps[0].AllocParams(1));
    WallParams& piece = shapeRep.geomReps[0].params[0];
    piece.Height = 3.0;
    piece.Thickness = thickness;
    piece.EndX = 4.0;
    piece.Length = 4.0;
    return wall;
}

WallParams& Piece(CXWall& wall) { return wall.shapeReps[0].geomReps[0].params[0]; }

// A gable with distinct values: plane (a, 0, 0.8, d), strip along x from 1 to 3.
CXCutRecord Gable(double a, double d) {
    CXCutRecord record;
    record.planeA = a;
    record.planeC = 0.8;
    record.planeD = d;
    record.nx = 1.0;
    record.xBegin = 1.0;
    record.xEnd = 3.0;
    return record;
}

void SetGables(CXWall& wall, std::initializer_list<CXCutRecord> gables) {
    CXCutParams& cuts = wall.shapeReps[0].geomReps[0].cutParams;
    ASSERT_TRUE(cuts.Reserve(static_cast<std::int32_t>(gables.size())));
    for (const CXCutRecord& gable : gables) cuts.Append(gable);
}

// Makes the wall polygonal over a prism whose bottom loop runs through the corners.
void SetPolygon(CXWall& wall, std::initializer_list<P3Vector> corners) {
    wall.WallShapeKind = kPolygonal;
    wall.brep = std::make_unique<CManSolBRep>(1.0);
    for (double z : {0.0, 3.0}) {
        for (const P3Vector& corner : corners) {
            wall.brep->faceStream.Append(wall.brep->vertices.Count());
            wall.brep->vertices.Append(P3Vector(corner.x, corner.y, z));
        }
        wall.brep->faceStream.Append(-1);
        wall.brep->faceStream.Append(-2);
    }
    wall.brep->faceStream.Append(-3);
    wall.brep->valid = 1;
    // The closing point is counted too.
    wall.shapeReps[0].geomReps[0].polygonPointCount = static_cast<std::int32_t>(corners.size()) + 1;
}

// Record 0 as a polygonal wall of the height through the four plan points (and the closing
// one), with one gable of plane coefficients a and d.
void ExpectPolygonalWall(ElemRecords records, double height, const double (&plan)[4][2], double a,
                         double d) {
    const WallView& view = *GetWallRecord(records, 0, 1.0, 1.0);
    EXPECT_EQ(view.wallKind, kPolygonal);
    EXPECT_NEAR(view.height, height, 1e-9);
    EXPECT_EQ(view.polygonCounts[0], 5);
    for (std::int32_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        double x = 0.0, y = 0.0;
        ASSERT_TRUE(GetMemoPoint(records, 0, k, &x, &y));
        EXPECT_NEAR(x, plan[k][0], 1e-9);
        EXPECT_NEAR(y, plan[k][1], 1e-9);
    }
    GableValues gable{};
    ASSERT_EQ(GetGableCount(records, 0), 1);
    ASSERT_TRUE(GetGable(records, 0, 0, &gable));
    EXPECT_DOUBLE_EQ(gable.a, a);
    EXPECT_DOUBLE_EQ(gable.d, d);
}

class WallExportTest : public ExportModelTest {
protected:
    void TearDown() override {
        if (records_ != nullptr) {
            FreeRecordMemo(records_, 0);
            FreeRecords(&records_);
        }
        ExportModelTest::TearDown();
    }

    // Element parameters as the export makes them: the outer set holding an empty "WALL" set.
    xL<xP> WallParameters() {
        wallSet_ = NewPropertySet(file_, NewGlobalId(), IFC_String("WALL"), {});
        outer_ = NewPropertySet(file_, NewGlobalId(), ElementParamDescriptor(),
                                xL<IFC_Property_Hnd>{wallSet_});
        xL<xP> sets;
        sets.Add(outer_);
        return sets;
    }
    // The names of the "WALL" set's members, one a line.
    std::string WallSetNames() const {
        std::string names;
        for (IFC_IList<IFC_Property_Hnd> it(wallSet_.GetHasProperties()); it.HasCurrent();
             it.Next()) {
            IFC_Property_Hnd member;
            it.Current(member);
            names += IFC_SimpleProperty_Hnd(member.Instance()).GetDescriptor().Text();
            names += "\n";
        }
        return names;
    }

    CXFillTable fills_;
    CXMatTable materials_;
    CXExportBuilder builder_{&file_, &fills_, &materials_};
    xP wallSet_;
    xP outer_;
    ElemRecords records_ = nullptr;
};

TEST_F(WallExportTest, WallsOfOneNameAndThicknessShareTheLayerSetNotTheUsage) {
    const std::int16_t fills[3] = {1, FindOrCreateFill("Brick"), FindOrCreateFill("Plaster")};
    const double thicknesses[3] = {0.02, 0.25, 0.03};
    ASSERT_TRUE(CreateComposite("Outer", 3, fills, thicknesses));
    const std::int16_t outer = FindCompositeOrFill("Outer");
    ASSERT_LT(GetFillCount(), 7) << "fill 7 must have no name";
    struct Case {
        const char* what;
        std::int16_t index;
        double second;  // the second wall's thickness; the first is 0.3
        bool shared;
        const char* name;
        std::uint32_t wallType;
    };
    const Case cases[] = {
        {"5e-6 apart", outer, 0.3 + 5e-6, true, "Outer", 2},
        {"2e-5 apart", outer, 0.3 + 2e-5, false, "Outer", 2},
        {"nameless fill", 7, 0.3, true, "MissWallFill (7)", 1},
        {"nameless composite", -3, 0.3, true, "MissWallFill (-3)", 1},
        {"one fill", 1, 0.3, true, "Solid Fill", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CXExportBuilder builder(&file_, &fills_, &materials_);
        IFC_MaterialLayerSetUsage_Hnd first, second;
        std::uint32_t firstType = 0, secondType = 0;
        HostWall(c.index, 0.3)->MakeLayerSetUsage(first, builder, firstType);
        HostWall(c.index, c.second)->MakeLayerSetUsage(second, builder, secondType);
        ASSERT_TRUE(first.IsLive() && second.IsLive());
        EXPECT_NE(first.Instance(), second.Instance());
        EXPECT_EQ(first.GetForLayerSet().Instance() == second.GetForLayerSet().Instance(),
                  c.shared);
        EXPECT_STREQ(first.GetForLayerSet().GetLayerSetName().Text(), c.name);
        EXPECT_STREQ(second.GetForLayerSet().GetLayerSetName().Text(), c.name);
        EXPECT_EQ(firstType, c.wallType);
        EXPECT_EQ(secondType, c.wallType);
        EXPECT_DOUBLE_EQ(first.GetMlsOffsetFromBaseline(), 150.0);
        EXPECT_EQ(first.GetMlsSenseLtoR(), IFC_Bool::kTrue);
    }
}

TEST_F(WallExportTest, WritesTheWallWithItsUsageAndUnsetQuantities) {
    const std::unique_ptr<CXWall> wall = HostWall();
    IFC_MaterialLayerSetUsage_Hnd usage;
    std::uint32_t wallType = 0;
    wall->MakeLayerSetUsage(usage, builder_, wallType);
    xL<xP> properties = WallParameters();
    IFC_Wall_Hnd written;
    wall->WriteIfcWall(written, builder_, IFC_String("0123456789abcdefghij"),
                       IFC_ProductShape_Hnd(), IFC_LocalPlacement_Hnd(), usage, properties,
                       wallType, IFC_Real::kUnset, IFC_Real::kUnset);
    ASSERT_TRUE(written.IsLive());
    const std::string record = Record(Data(), written.GetNumber());
    EXPECT_EQ(record, "IFCWALL('0123456789abcdefghij',$,(),(),(#" +
                          std::to_string(outer_.GetNumber()) + "),$,$,$,$,*,.SOLIDWALL.,#" +
                          std::to_string(usage.GetNumber()) + ",$,$)");
    EXPECT_EQ(WallSetNames(), "") << "a straight wall without gables carries no round-trip value";
}

TEST_F(WallExportTest, RoundTripValuesFollowTheirCounts) {
    struct Case {
        const char* what;
        bool polygon;
        int gables;
        const char* names;
    };
    const std::string gable =
        "WALL GABLES A\nWALL GABLES B\nWALL GABLES C\nWALL GABLES D\nWALL GABLES NX\n"
        "WALL GABLES NY\nWALL GABLES XB\nWALL GABLES XE\n";
    const std::string point = "WALL POLY_X\nWALL POLY_Y\n";
    const std::string twoGables = "WALL HEIGHT\nWALL NGABLES\n" + gable + gable;
    const std::string polygon = "WALL HEIGHT\nWALL POLY_NCOORDS\n" + point + point + point + point;
    const Case cases[] = {
        {"straight", false, 0, ""},
        {"two gables", false, 2, twoGables.c_str()},
        {"five polygon points", true, 0, polygon.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<CXWall> wall = HostWall();
        if (c.polygon) SetPolygon(*wall, {{0, 0, 0}, {4, 0, 0}, {4, 0.3, 0}, {0, 0.5, 0}});
        if (c.gables == 2) SetGables(*wall, {Gable(0.6, 2.0), Gable(-0.6, 1.0)});
        xL<xP> properties = WallParameters();
        EXPECT_TRUE(wall->AppendRoundTripProperties(builder_, properties));
        EXPECT_EQ(WallSetNames(), c.names);
    }
    xL<xP> withoutWallSet;
    EXPECT_FALSE(HostWall()->AppendRoundTripProperties(builder_, withoutWallSet));
}

TEST_F(WallExportTest, APolygonalWallWithAGableComesBackFromItsValues) {
    // The wall runs from (10, 20) up to (10, 24); its B-rep lies in the wall frame, the bottom
    // loop clockwise as a solid's bottom face runs.
    const std::unique_ptr<CXWall> wall = HostWall();
    WallParams& piece = Piece(*wall);
    piece.BeginX = 10.0;
    piece.BeginY = 20.0;
    piece.EndX = 10.0;
    piece.EndY = 24.0;
    piece.Height = 2.5;
    SetPolygon(*wall, {{0, 0.3, 0}, {4, 0.3, 0}, {4, 0, 0}, {0, 0, 0}});
    SetGables(*wall, {Gable(0.6, 2.0)});
    xL<xP> properties = WallParameters();
    ASSERT_TRUE(wall->AppendRoundTripProperties(builder_, properties));

    records_ = AllocRecords(1);
    BuildWall(records_, 0, "RT", 0, 0, 0, 0, 0, 2, 0.0, 3.0, 0.3, 0.0, {10.0, 20.0, 10.0, 24.0},
              0.0);
    ASSERT_TRUE(wall->ApplyRoundTripProperties(records_, 0, wallSet_));
    // In plan, counterclockwise from the start of the wall.
    const double plan[4][2] = {{10.0, 20.0}, {10.0, 24.0}, {9.7, 24.0}, {9.7, 20.0}};
    ExpectPolygonalWall(records_, 2.5, plan, 0.6, 2.0);
}

TEST_F(WallExportTest, CutRecordsAnswerByTheAllocatedCount) {
    const std::unique_ptr<CXWall> wall = HostWall();
    CXCutParams& cuts = wall->shapeReps[0].geomReps[0].cutParams;
    ASSERT_TRUE(cuts.Reserve(3));
    cuts.Append(Gable(0.6, 2.0));
    cuts.Append(Gable(-0.6, 1.0));
    struct Case {
        std::int32_t k;
        std::int32_t answer;
        double planeA;
    };
    const Case cases[] = {{-1, 3, 0.0}, {0, 0, 0.6}, {1, 1, -0.6}, {2, 2, 0.0}, {3, -1, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        CXCutRecord record = Gable(9.0, 9.0);
        EXPECT_EQ(wall->GetCutRecord(c.k, record), c.answer);
        if (c.k >= 0 && c.answer >= 0) {
            EXPECT_DOUBLE_EQ(record.planeA, c.planeA);
        }
    }
    CXCutRecord record;
    EXPECT_EQ(CXWall(1.0, 1.0).GetCutRecord(0, record), -1) << "no shape representation";
}

TEST_F(WallExportTest, TheComparisonsDecideWhatASynchronizeReplaces) {
    struct Case {
        const char* what;
        void (*change)(CXWall& read);
        bool shape;
        bool material;
        bool placement;
    };
    const Case cases[] = {
        {"unchanged", [](CXWall&) {}, true, true, true},
        {"moved 1e-9",
         [](CXWall& w) {
             Piece(w).BeginX += 1e-9;
             Piece(w).EndX += 1e-9;
         },
         true, true, false},
        {"lowered 1e-9", [](CXWall& w) { Piece(w).BottomZ -= 1e-9; }, true, true, false},
        {"height +1e-6", [](CXWall& w) { Piece(w).Height += 1e-6; }, false, true, true},
        {"height rounded", [](CXWall& w) { Piece(w).Height += 4e-16; }, true, true, true},
        {"height +1e-4", [](CXWall& w) { Piece(w).Height += 1e-4; }, false, true, true},
        {"arc angle", [](CXWall& w) { Piece(w).ArcAngle = 0.1; }, false, true, true},
        {"gable turned", [](CXWall& w) { SetGables(w, {Gable(0.7, 2.0)}); }, false, true, true},
        {"gable turned by 1e-6", [](CXWall& w) { SetGables(w, {Gable(0.6 + 1e-6, 2.0)}); }, false,
         true, true},
        {"one gable more",
         [](CXWall& w) {
             SetGables(w, {Gable(0.6, 2.0), Gable(-0.6, 1.0)});
         },
         false, true, true},
        {"other composite", [](CXWall& w) { w.shapeReps[0].compositeIndex = 2; }, true, false,
         true},
        {"thicker by 1e-9", [](CXWall& w) { w.shapeReps[0].profileThickness += 1e-9; }, true, false,
         true},
        {"no material in the file, thicker",
         [](CXWall& w) {
             w.shapeReps[0].layerUsageRead = false;
             w.shapeReps[0].profileThickness += 0.1;
         },
         true, true, true},
        {"thickness rounded", [](CXWall& w) { w.shapeReps[0].profileThickness += 7e-16; }, true,
         true, true},
        {"other kind", [](CXWall& w) { w.WallShapeKind = 2; }, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<CXWall> host = HostWall();
        const std::unique_ptr<CXWall> read = HostWall();
        SetGables(*host, {Gable(0.6, 2.0)});
        SetGables(*read, {Gable(0.6, 2.0)});
        read->shapeReps[0].layerUsageRead = true;  // the file gives the wall a material
        c.change(*read);
        EXPECT_EQ(host->SameShape(*read), c.shape);
        EXPECT_EQ(host->SameMaterial(*read), c.material);
        EXPECT_EQ(host->SamePlacement(*read), c.placement);
    }
}

TEST_F(WallExportTest, AnUnlimitedGableIsComparedByItsPlaneAlone) {
    struct Case {
        const char* what;
        double readEnd;
        double readD;
        bool same;
    };
    const Case cases[] = {{"other strip ends", 0.0, 2.0, true}, {"other plane", 5.0, 2.5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CXCutRecord host = Gable(0.6, 2.0);
        host.nx = 0.0;
        host.xEnd = 5.0;
        CXCutRecord read = host;
        read.xEnd = c.readEnd;
        read.planeD = c.readD;
        const std::unique_ptr<CXWall> hostWall = HostWall();
        const std::unique_ptr<CXWall> readWall = HostWall();
        SetGables(*hostWall, {host});
        SetGables(*readWall, {read});
        EXPECT_EQ(hostWall->SameShape(*readWall), c.same);
    }
}

TEST_F(WallExportTest, APolygonalWallIsTheSameShapeOnlyWithTheSameFootprint) {
    struct Case {
        const char* what;
        double lastY;
        bool same;
    };
    const Case cases[] = {{"same corners", 0.5, true}, {"a corner moved", 0.6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<CXWall> host = HostWall();
        const std::unique_ptr<CXWall> read = HostWall();
        SetPolygon(*host, {{0, 0, 0}, {4, 0, 0}, {4, 0.3, 0}, {0, 0.5, 0}});
        SetPolygon(*read, {{0, 0, 0}, {4, 0, 0}, {4, 0.3, 0}, {0, c.lastY, 0}});
        EXPECT_EQ(host->SameShape(*read), c.same);
    }
}

// Host walls exported through ExportWall into a storey, once new and once again as the
// synchronize finds them.
class ExportWallTest : public StoreyWallExportTest {
protected:
    // Record 0 as a wall (x, 0)-(x + 4, 0), 0.3 thick, of the height, at level 0.5.
    void BuildRaisedWall(double x, double height) {
        BuildHostWall({.x = x, .level = 0.5, .height = height});
    }
    std::int32_t InstanceCount() {
        std::int32_t count = 0;
        for (IFC_Instance* i = file_.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
            ++count;
        }
        return count;
    }

    xL<IFC_Obj_Hnd> objects_;
};

TEST_F(ExportWallTest, ANewWallIsWrittenContainedAndLinked) {
    BuildRaisedWall(0.0, 3.0);
    ASSERT_EQ(ExportWall(builder_, records_, 0, storey_, objects_), 0);
    ASSERT_EQ(objects_.Count(), 1u);
    IFC_Obj_Hnd object;
    objects_.GetAt(object, 0);
    const IFC_Wall_Hnd wall(object.Instance());
    ASSERT_TRUE(wall.IsKindOf(IFC_Wall_Hnd::kEntityCode));
    EXPECT_EQ(FindElementHandle(WallTypeId(), GetRecordElemId(records_, 0)).Instance(),
              wall.Instance());
    EXPECT_TRUE(wall.GetProductShape().IsLive());
    EXPECT_TRUE(wall.GetLocalPlacement().IsLive());
    EXPECT_EQ(wall.GetGenericType(), 1u);
    EXPECT_STREQ(wall.GetLayerInformation().GetForLayerSet().GetLayerSetName().Text(),
                 "Solid Fill");

    xL<IFC_Obj_Hnd> none;
    EXPECT_EQ(ExportWall(builder_, records_, 0, IFC_BldgStorey_Hnd(), none), kWallNotExported)
        << "a storey without placement";
    EXPECT_EQ(none.Count(), 0u);
}

TEST_F(ExportWallTest, ASynchronizeReplacesOnlyWhatChanged) {
    struct Case {
        const char* what;
        double x;
        double height;
        bool newShape;
        bool newPlacement;
    };
    const Case cases[] = {
        {"unchanged", 0.0, 3.0, false, false},
        {"moved 1e-9", 1e-9, 3.0, false, true},
        {"height +1e-6", 0.0, 3.0 + 1e-6, true, false},
        {"height +0.5", 0.0, 3.5, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearElementRegistry();
        BuildRaisedWall(0.0, 3.0);
        xL<IFC_Obj_Hnd> objects;
        const IFC_Wall_Hnd wall = ExportHostWall(objects);
        ASSERT_TRUE(wall.IsLive());
        const IFC_Instance* shape = wall.GetProductShape().Instance();
        const IFC_Instance* placement = wall.GetLocalPlacement().Instance();
        const IFC_Instance* usage = wall.GetLayerInformation().Instance();
        const std::int32_t before = InstanceCount();

        BuildRaisedWall(c.x, c.height);
        ASSERT_EQ(ExportWall(builder_, records_, 0, storey_, objects), 0);
        EXPECT_EQ(objects.Count(), 1u) << "the wall is contained once";
        EXPECT_EQ(wall.GetProductShape().Instance() != shape, c.newShape);
        EXPECT_EQ(wall.GetLocalPlacement().Instance() != placement, c.newPlacement);
        EXPECT_EQ(wall.GetLayerInformation().Instance(), usage);
        if (!c.newShape && !c.newPlacement) {
            EXPECT_EQ(InstanceCount(), before) << "nothing new written";
        }
    }
}

// A polygonal wall is written as faces in its own frame: a synchronize compares the solids where
// they stand, keeping shape and placement of the same solid and replacing both of a moved one.
TEST_F(ExportWallTest, ASynchronizedPolygonalWallIsComparedByItsSolid) {
    struct Case {
        const char* what;
        double dx;
        bool replaced;
    };
    const Case cases[] = {{"unchanged", 0.0, false}, {"moved 0.5 along X", 0.5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearElementRegistry();
        BuildHostWall({.y = 5.0, .polygonal = true});
        xL<IFC_Obj_Hnd> objects;
        const IFC_Wall_Hnd wall = ExportHostWall(objects);
        ASSERT_TRUE(wall.IsLive());
        const IFC_Instance* shape = wall.GetProductShape().Instance();
        const IFC_Instance* placement = wall.GetLocalPlacement().Instance();
        const std::int32_t before = InstanceCount();

        BuildHostWall({.x = c.dx, .y = 5.0, .polygonal = true});
        ASSERT_EQ(ExportWall(builder_, records_, 0, storey_, objects), 0);
        EXPECT_EQ(wall.GetProductShape().Instance() != shape, c.replaced);
        EXPECT_EQ(wall.GetLocalPlacement().Instance() != placement, c.replaced);
        if (!c.replaced) {
            EXPECT_EQ(InstanceCount(), before) << "nothing new written";
        }
    }
}

TEST_F(ExportWallTest, APolygonalWallWithAGableOpensAgainFromItsFile) {
    CXOptions* options = GetOptions();
    ASSERT_NE(options, nullptr);
    const std::uint8_t extendedProperties = options->extendedProperties;
    options->extendedProperties = 1;
    BuildHostWall({.y = 5.0, .polygonal = true});
    ASSERT_TRUE(AllocGables(records_, 0, 1));
    ASSERT_TRUE(SetGable(records_, 0, 0, {-0.2, 0.0, 1.0, 3.0, 0.0, 0.0, 0.0, 0.0}));
    // The solid of a wall with gables comes from the host's model of the element.
    ASSERT_EQ(CreateRecordElement(records_, 0), 0);
    ASSERT_EQ(ExportWall(builder_, records_, 0, storey_, objects_), 0);
    options->extendedProperties = extendedProperties;
    IFC_Obj_Hnd object;
    objects_.GetAt(object, 0);

    CXImportContext context{};
    std::int32_t count = 0;
    ElemRecords read = nullptr;
    ASSERT_EQ(ConvertIfcWall(context, IFC_Wall_Hnd(object.Instance()), &count, &read), 0);
    ASSERT_GE(count, 1);
    const double plan[4][2] = {{0.0, 5.0}, {4.0, 5.0}, {4.0, 5.3}, {0.0, 5.3}};
    ExpectPolygonalWall(read, 3.0, plan, -0.2, 3.0);
    for (std::int32_t i = 0; i < count; ++i) FreeRecordMemo(read, i);
    FreeRecords(&read);
}

}  // namespace
