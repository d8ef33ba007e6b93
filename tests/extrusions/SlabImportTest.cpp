// Tests of the floor and roof-slab translators: the host slab or roof made of each shape, what
// is passed over and reported, and the roof's edge angles and pivot edge.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "addon/elements/ElementFields.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementMemo.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/text/CXReportLog.h"
#include "exchange/identity/UserData.h"
#include "exchange/import/ImportDispatcher.h"
#include "exchange/registry/CXElementRegistry.h"
#include "extrusions/SlabImport.h"
#include "platform/host/HostLibrary.h"
#include "platform/host/HostProject.h"
#include "tests/addon/elements/LibPartTestSupport.h"
#include "tests/exchange/ImportModelTest.h"

namespace slab_import_test {

namespace {

constexpr double kPi = 3.141592653589793;

// Owner history #1, the origin #2, Z #3, the identity placement #4 and #5, the context #7, a
// 5 x 4 m rectangle #40 under a 250 mm segment #41 and its solid #42, a two-segment solid #43,
// a 1 m square #45 under #46, a circle of radius 0.5 m #48 under #49, a 6 x 4 x 0.3 m box
// #30, an unreadable profile #26 under #27 and its solid #28; placements at (10, 0, 3) m #12
// and at 3 m height #15, and a roof placement #18 whose local Y points down 30 degrees.
const char kModel[] =
    "#1=IFCOWNERHISTORY(1,1,'TEST',$,$);\n#2=IFCCARTESIANPOINT((0.,0.,0.));\n"
    "#3=IFCDIRECTION((0.,0.,1.));\n#4=IFCAXIS2PLACEMENT3D(#2,#3,$);\n"
    "#5=IFCLOCALPLACEMENT('2sSlabImport00000005',$,#4);\n"
    "#7=IFCREPRESENTATIONCONTEXT('2sSlabImport00000007',.DESIGN.,.PLAN.,3);\n"
    "#10=IFCCARTESIANPOINT((10000.,0.,3000.));\n#11=IFCAXIS2PLACEMENT3D(#10,#3,$);\n"
    "#12=IFCLOCALPLACEMENT('2sSlabImport00000012',$,#11);\n"
    "#13=IFCCARTESIANPOINT((0.,0.,3000.));\n#14=IFCAXIS2PLACEMENT3D(#13,#3,$);\n"
    "#15=IFCLOCALPLACEMENT('2sSlabImport00000015',$,#14);\n"
    "#16=IFCDIRECTION((0.,0.5,0.8660254037844387));\n#19=IFCDIRECTION((1.,0.,0.));\n"
    "#17=IFCAXIS2PLACEMENT3D(#13,#16,#19);\n"
    "#18=IFCLOCALPLACEMENT('2sSlabImport00000018',$,#17);\n"
    "#20=IFCCARTESIANPOINT((2000.,1000.,0.));\n#21=IFCAXIS2PLACEMENT3D(#20,#3,$);\n"
    "#22=IFCLOCALPLACEMENT('2sSlabImport00000022',$,#21);\n"
    "#23=IFCCARTESIANPOINT((13000.,2000.,0.));\n#24=IFCAXIS2PLACEMENT3D(#23,#3,$);\n"
    "#25=IFCLOCALPLACEMENT('2sSlabImport00000025',$,#24);\n"
    "#26=IFCARBITRARYPROFILEDEF(*,.AREA.,$);\n"
    "#27=IFCATTDRIVENEXTRUDEDSEGMENT(*,*,250.,#4,#26);\n#28=IFCATTDRIVENEXTRUDEDSOLID((#27));\n"
    "#30=IFCBOUNDINGBOX(#2,6000.,4000.,300.);\n"
    "#40=IFCRECTANGLEPROFILEDEF($,.AREA.,5000.,4000.);\n"
    "#41=IFCATTDRIVENEXTRUDEDSEGMENT(*,*,250.,#4,#40);\n#42=IFCATTDRIVENEXTRUDEDSOLID((#41));\n"
    "#43=IFCATTDRIVENEXTRUDEDSOLID((#41,#41));\n"
    "#45=IFCRECTANGLEPROFILEDEF($,.AREA.,1000.,1000.);\n"
    "#46=IFCATTDRIVENEXTRUDEDSEGMENT(*,*,250.,#4,#45);\n#47=IFCATTDRIVENEXTRUDEDSOLID((#46));\n"
    "#48=IFCCIRCLEPROFILEDEF($,.AREA.,500.);\n"
    "#49=IFCATTDRIVENEXTRUDEDSEGMENT(*,*,250.,#4,#48);\n#50=IFCATTDRIVENEXTRUDEDSOLID((#49));\n"
    // A tetrahedron of 1 m legs.
    "#60=IFCCARTESIANPOINT((1000.,0.,0.));\n#61=IFCCARTESIANPOINT((0.,1000.,0.));\n"
    "#62=IFCCARTESIANPOINT((0.,0.,1000.));\n"
    "#63=IFCPOLYLOOP((#2,#61,#60));\n#64=IFCPOLYLOOP((#2,#60,#62));\n"
    "#65=IFCPOLYLOOP((#60,#61,#62));\n#66=IFCPOLYLOOP((#2,#62,#61));\n"
    "#67=IFCFACEOUTERBOUND(#63,.T.);\n#68=IFCFACEOUTERBOUND(#64,.T.);\n"
    "#69=IFCFACEOUTERBOUND(#65,.T.);\n#70=IFCFACEOUTERBOUND(#66,.T.);\n"
    "#71=IFCFACE((#67));\n#72=IFCFACE((#68));\n#73=IFCFACE((#69));\n#74=IFCFACE((#70));\n"
    "#75=IFCCLOSEDSHELL((#71,#72,#73,#74));\n#76=IFCFACETEDBREP(#75);\n";

// One representation of the given type holding the listed items.
struct Representation {
    const char* type;
    const char* items;
};

// #100 the element (IFCFLOOR or IFCROOFSLAB) placed by #placement with one representation per
// entry (#101 on, the shape #99); #120 on its openings, each placed by its placement with the
// given solid.
struct Opening {
    int placement;
    int solid;
};

std::string Element(const char* entity, int placement, const std::vector<Representation>& shape,
                    const std::vector<Opening>& openings = {}) {
    std::string data = kModel;
    std::string list;
    for (std::size_t k = 0; k < shape.size(); ++k) {
        const std::string n = "#" + std::to_string(101 + k);
        data +=
            n + "=IFCSHAPEREPRESENTATION((" + shape[k].items + "),#7," + shape[k].type + ",$);\n";
        list += (k == 0 ? "" : ",") + n;
    }
    data += "#99=IFCPRODUCTSHAPE('2sSlabImport00000099',(" + list + "),$);\n";
    const std::string generic = std::string(entity) == "IFCFLOOR" ? ".SOLIDFLOOR." : ".SOLIDSLAB.";
    data += "#100=" + std::string(entity) + "('2sSlabImport00000100',#1,(),(),(),#" +
            std::to_string(placement) + ",#99,$,$,*," + generic + ",$,$,$);\n";
    int n = 120;
    for (const Opening& opening : openings) {
        const std::string at = std::to_string(n);
        data += "#" + std::to_string(n + 1) + "=IFCSHAPEREPRESENTATION((#" +
                std::to_string(opening.solid) + "),#7,.STANDARD.,$);\n#" + std::to_string(n + 2) +
                "=IFCPRODUCTSHAPE('2sSlabImport00000" + std::to_string(n + 2) + "',(#" +
                std::to_string(n + 1) + "),$);\n#" + at + "=IFCOPENINGELEMENT('2sSlabImport00000" +
                at + "',$,(),(),(),#" + std::to_string(opening.placement) + ",#" +
                std::to_string(n + 2) + ",$,$,.OPENING.,$);\n#" + std::to_string(n + 3) +
                "=IFCRELVOIDSELEMENT('2sSlabImport00000" + std::to_string(n + 3) +
                "',#1,(),.T.,.F.,#100,#" + at + ");\n";
        n += 4;
    }
    return data;
}

const char* const kStandard = ".STANDARD.";
const char* const kBox = ".BOUNDINGBOX.";

class SlabImportTest : public ImportModelTest {
protected:
    void SetUp() override {
        ImportModelTest::SetUp();
        ClearElementRegistry();
        records_ = AllocRecords(1);
    }
    void TearDown() override {
        FreeRecordMemo(records_, 0);
        FreeRecords(&records_);
        ClearElementRegistry();
        ImportModelTest::TearDown();
    }
    template <class T>
    T Field(std::size_t offset) {
        return ReadRecordField<T>(GetRecordPtr(records_, 0)->element, offset);
    }
    std::string ReportText() {
        std::string text;
        for (const std::string& line : ReportLines()) text += line + "\n";
        return text + gReportLog.PendingLine();
    }
    std::vector<HostLibPart>& Parts() { return host_.State().Part<HostLibrary>().parts; }
    const HostElementStore& Elements() { return host_.State().Part<HostProject>().elements; }

    ElemRecords records_ = nullptr;
    LibPartFolder folder_;
};

}  // namespace

TEST_F(SlabImportTest, AFloorBecomesASlabOfItsLastUsableItem) {
    struct Case {
        const char* name;
        int placement;
        std::vector<Representation> shape;
        std::vector<Opening> openings;
        std::int16_t answer;
        double thickness;
        double level;
        std::int32_t counts[3];  // coordinates, contour ends, arcs
        const char* report;      // a text the report line holds, or none
    };
    // clang-format off
    const Case cases[] = {
        {"5 x 4 with a square and a round opening", 12, {{kStandard, "#42"}},
         {{22, 47}, {25, 50}}, 0, 0.25, 3.25, {15, 3, 4}, nullptr},
        {"box 6 x 4 x 0.3 at 3.0", 15, {{kBox, "#30"}}, {}, 0, 0.3, 3.3, {5, 1, 0}, nullptr},
        {"untyped box", 15, {{"$", "#30"}}, {}, 0, 0.3, 3.3, {5, 1, 0}, nullptr},
        {"box among two representations", 15, {{kBox, "#30"}, {kStandard, "#28"}}, {}, -1, 0,
         0, {}, nullptr},
        {"usable solid, then two segments", 12, {{kStandard, "#42,#43"}}, {}, 0, 0.25, 3.25,
         {5, 1, 0}, "More than one AttDrivenExtrudedSegment:2"},
        {"two segments only", 12, {{kStandard, "#43"}}, {}, -1, 0, 0, {},
         "More than one AttDrivenExtrudedSegment:2"},
        {"unreadable profile with an opening", 12, {{kStandard, "#28"}}, {{22, 47}}, -1, 0, 0,
         {}, nullptr},
        {"unreadable profile after a usable one", 12, {{kStandard, "#42"}, {kStandard, "#28"}},
         {}, 0, 0.25, 3.25, {5, 1, 0}, nullptr},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReadData(Element("IFCFLOOR", c.placement, c.shape, c.openings), false);
        FreeRecordMemo(records_, 0);
        EXPECT_EQ(CreateSlabFromFloor(Number<IFC_Floor_Hnd>(100), records_, 0), c.answer);
        if (c.report != nullptr) {
            EXPECT_NE(ReportText().find(c.report), std::string::npos) << ReportText();
        }
        if (c.answer != 0) continue;
        EXPECT_NEAR(Field<double>(88), c.thickness, 1e-12);
        EXPECT_NEAR(Field<double>(96), c.level, 1e-12);
        EXPECT_EQ(Field<std::int32_t>(152), c.counts[0]);
        EXPECT_EQ(Field<std::int32_t>(156), c.counts[1]);
        EXPECT_EQ(Field<std::int32_t>(160), c.counts[2]);
        EXPECT_EQ(GetMemoPointCount(records_, 0), c.counts[0]);
    }
}

TEST_F(SlabImportTest, TheOutlineRunsCounterClockwiseAndItsHolesClockwise) {
    ReadData(Element("IFCFLOOR", 12, {{kStandard, "#42"}}, {{22, 47}}), false);
    ASSERT_EQ(CreateSlabFromFloor(Number<IFC_Floor_Hnd>(100), records_, 0), 0);
    const double expected[][2] = {{10, 0}, {15, 0}, {15, 4}, {10, 4}, {10, 0},
                                  {2, 1},  {2, 2},  {3, 2},  {3, 1},  {2, 1}};
    for (std::int32_t k = 0; k < 10; ++k) {
        double x = 0.0;
        double y = 0.0;
        ASSERT_TRUE(GetMemoPoint(records_, 0, k, &x, &y));
        EXPECT_NEAR(x, expected[k][0], 1e-12) << k;
        EXPECT_NEAR(y, expected[k][1], 1e-12) << k;
    }
}

TEST_F(SlabImportTest, AnImportedFloorOrRoofSlabIsMadeAndRegistered) {
    struct Case {
        const char* entity;
        int placement;
        std::uint32_t kind;
        std::int32_t type;
    };
    // clang-format off
    const Case cases[] = {
        {"IFCFLOOR", 12, static_cast<std::uint32_t>(FloorKindId()), SlabTypeId()},
        {"IFCROOFSLAB", 12, static_cast<std::uint32_t>(RoofSlabKindId()), RoofTypeId()},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entity);
        ReadData(Element(c.entity, c.placement, {{kStandard, "#42"}}, {{25, 50}}), false);
        const std::int32_t before = Elements().Count(c.type);
        CXImportContext context{};
        DispatchImportObject(Number<IFC_Obj_Hnd>(100), context);
        const UserData* data = FindUserData(Number<IFC_Obj_Hnd>(100));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->Kind(), c.kind);
        EXPECT_EQ(data->InstanceNumber(), 100u);
        EXPECT_EQ(Elements().Count(c.type), before + 1);
        std::uint32_t key = 0;
        EXPECT_TRUE(FindElementKey(Number<IFC_Obj_Hnd>(100), c.type, &key));
    }
}

TEST_F(SlabImportTest, ARoofSlabBecomesARoofOfItsPlacement) {
    struct Case {
        const char* name;
        int placement;
        std::vector<Representation> shape;
        std::int16_t answer;
        double thickness;
        double slope;
        std::uint8_t rising;
        double level;
    };
    // clang-format off
    const Case cases[] = {
        {"box", 15, {{kBox, "#30"}}, 0, 0.3, 0.0, 1, 3.0},
        {"flat extrusion", 12, {{kStandard, "#42"}}, 0, 0.25, 0.0, 1, 3.0},
        {"local Y down", 18, {{kStandard, "#42"}}, 0, 0.25, kPi / 6, 0, 3.0},
        {"two segments", 12, {{kStandard, "#43"}}, -1, 0, 0, 0, 0},
        {"extrusion, then two segments", 12, {{kStandard, "#42"}, {kStandard, "#43"}}, 0, 0.25,
         0.0, 1, 3.0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReadData(Element("IFCROOFSLAB", c.placement, c.shape), false);
        FreeRecordMemo(records_, 0);
        EXPECT_EQ(CreateRoofSlabElement(Number<IFC_RoofSlab_Hnd>(100), records_, 0), c.answer);
        if (c.answer != 0) continue;
        EXPECT_NEAR(Field<double>(104) * std::cos(c.slope), c.thickness, 1e-12);
        EXPECT_NEAR(Field<double>(112), c.slope, 1e-12);
        EXPECT_NEAR(Field<double>(96), c.level, 1e-12);
        EXPECT_EQ(Field<std::uint8_t>(216), c.rising);
        // The pivot line runs from the placement's origin one unit along its X axis.
        EXPECT_NEAR(Field<double>(200) - Field<double>(184), 1.0, 1e-12);
        EXPECT_NEAR(Field<double>(208) - Field<double>(192), 0.0, 1e-12);
    }
}

TEST_F(SlabImportTest, ARoofSlabWhoseBrepCannotBeReadBecomesAnObject) {
    // The first representation holds two items: the B-rep reader gives up there.
    ReadData(Element("IFCROOFSLAB", 5, {{kStandard, "#30,#42"}, {".ARBITRARY.", "#76"}}), false);
    const std::size_t partsBefore = Parts().size();
    EXPECT_EQ(CreateRoofSlabElement(Number<IFC_RoofSlab_Hnd>(100), records_, 0), 0);
    ASSERT_EQ(Parts().size(), partsBefore + 1);
    const HostLibSection* kind = Parts().back().Section(tectora::FourCc("IFCS"), 0xFFFF);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(std::string(kind->data.begin(), kind->data.end()), "IFCROOFSLAB_ARBITRARY");
}

TEST_F(SlabImportTest, EdgeAnglesAreStoredAsTheRoofTakesThem) {
    PagedArray<P3Vector> outline;
    for (const P3Vector& p : {P3Vector(0, 0, 0), P3Vector(0, 0, 0), P3Vector(4, 0, 0),
                              P3Vector(4, 3, 0), P3Vector(0, 3, 0), P3Vector(0, 0, 0)}) {
        outline.Append(p);
    }
    PagedArray<std::int32_t> ends;
    ends.Append(0);
    ends.Append(5);
    PagedArray<double> angles;
    for (double a : {0.5, 4.0, -0.25}) angles.Append(a);
    std::int32_t counts[4] = {-1, -1, -1, -1};
    ASSERT_TRUE(FillRoofPolygonFromOutline(records_, 0, outline, ends, angles, &counts[0],
                                           &counts[1], &counts[2], &counts[3]));
    EXPECT_EQ(counts[0], 5);
    EXPECT_EQ(counts[1], 1);
    EXPECT_EQ(counts[2], 0);
    EXPECT_EQ(counts[3], 3);
    const double stored[] = {kPi - 0.5, 0.0, -0.25};
    for (std::int32_t k = 0; k < 3; ++k) {
        std::int32_t kind = 0;
        double angle = 0.0;
        ASSERT_TRUE(GetMemoEdge(records_, 0, k + 1, &kind, &angle));
        EXPECT_EQ(kind, 3);
        EXPECT_DOUBLE_EQ(angle, stored[k]);
    }
    angles.Clear();
    angles.Append(0.5);
    angles.Append(0.5);
    EXPECT_FALSE(FillRoofPolygonFromOutline(records_, 0, outline, ends, angles, &counts[0],
                                            &counts[1], &counts[2], &counts[3]));
}

TEST_F(SlabImportTest, ThePivotEndMovesOntoTheNextVertexAlongTheFrame) {
    PagedArray<P3Vector> outline;
    for (const P3Vector& p : {P3Vector(0, 0, 0), P3Vector(0, 0, 0), P3Vector(4, 0, 0),
                              P3Vector(4, 3, 0), P3Vector(0, 3, 0), P3Vector(0, 0, 0)}) {
        outline.Append(p);
    }
    struct Case {
        const char* name;
        P3Vector start;
        P3Vector direction;
        bool found;
        P3Vector end;
    };
    // clang-format off
    const Case cases[] = {
        {"along the first edge", {0, 0, 0}, {1, 0, 0}, true, {4, 0, 0}},
        {"over the closing point", {0, 3, 0}, {0, -1, 0}, true, {0, 0, 0}},
        {"no edge that way", {4, 0, 0}, {-1, 0, 0}, false, {9, 9, 9}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LocalPlace frame(c.start, P3Vector::ZAxis, c.direction);
        P3Vector end(9, 9, 9);
        EXPECT_EQ(FindPivotEdgeEnd(outline, frame, c.start, &end), c.found);
        EXPECT_EQ(end.x, c.end.x);
        EXPECT_EQ(end.y, c.end.y);
        EXPECT_EQ(end.z, c.end.z);
    }
}

}  // namespace slab_import_test
