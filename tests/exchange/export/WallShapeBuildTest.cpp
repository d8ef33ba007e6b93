// Tests of the wall shape and wall placement that the export builder makes from its work area.
#include <gtest/gtest.h>

#include <string>

#include "../ExportModelSupport.h"
#include "exchange/export/CXExportBuilder.h"
#include "geometry/ProductShapes.h"

namespace {

class WallShapeBuildTest : public ExportModelTest {
protected:
    // A wall 5 long, 0.2 thick and 3 high along X; a curved one turns by 90 about (0, 4, 0).
    void SetUp() override {
        ExportModelTest::SetUp();
        CXWallSection section;
        section.segmentAxis = P3Vector::ZAxis;
        section.segmentReference = P3Vector::XAxis;
        section.profileLocation[0] = 2.5;
        section.profileLocation[1] = 0.1;
        section.profileDirection[0] = 1.0;
        section.xDim = 5.0;
        section.yDim = 0.2;
        section.boxDimensions = {5.0, 0.2, 3.0};
        builder_.straightWall.depth = 3.0;
        builder_.straightWall.section = section;
        builder_.curvedWall.angle = 90.0;
        builder_.curvedWall.axisLocation = {0.0, 4.0, 0.0};
        builder_.curvedWall.axisDirection = P3Vector::ZAxis;
        builder_.curvedWall.section = section;
    }

    CXExportBuilder builder_{&file_, nullptr, nullptr};
};

TEST_F(WallShapeBuildTest, AStraightWallIsAnExtrudedSolidBesideItsBoundingBox) {
    builder_.wallKind = 1;
    const IFC_ProductShape_Hnd shape =
        builder_.NewWallShape(xL<IFC_HalfSpaceSolid_Hnd>(), kStandardRepresentation);
    ASSERT_TRUE(shape.IsLive());
    EXPECT_EQ(Data(),
              "#1=IFCCARTESIANPOINT((2.5,0.1));\n"
              "#2=IFCDIRECTION((1.,0.));\n"
              "#3=IFCAXIS2PLACEMENT2D(#1,#2);\n"
              "#4=IFCRECTANGLEPROFILEDEF(#3,.AREA.,5.,0.2);\n"
              "#5=IFCCARTESIANPOINT((0.,0.,0.));\n"
              "#6=IFCDIRECTION((0.,0.,1.));\n"
              "#7=IFCDIRECTION((1.,0.,0.));\n"
              "#8=IFCAXIS2PLACEMENT3D(#5,#6,#7);\n"
              "#9=IFCATTDRIVENEXTRUDEDSEGMENT(*,*,3.,#8,#4);\n"
              "#10=IFCATTDRIVENEXTRUDEDSOLID((#9));\n"
              "#11=IFCREPRESENTATIONCONTEXT('00001000000000000000',.DESIGN.,.PLAN.,3);\n"
              "#12=IFCSHAPEREPRESENTATION((#10),#11,.STANDARD.,'Extruded');\n"
              "#13=IFCBOUNDINGBOX(#5,5.,0.2,3.);\n"
              "#14=IFCREPRESENTATIONCONTEXT('00002000000000000000',.OUTLINE.,.PLAN.,4);\n"
              "#15=IFCSHAPEREPRESENTATION((#13),#14,.BOUNDINGBOX.,$);\n"
              "#16=IFCPRODUCTSHAPE('00003000000000000000',(#12,#15),'Wall');\n");
}

TEST_F(WallShapeBuildTest, TheKindAndTheClippedFlagChooseTheSolid) {
    struct Case {
        std::int32_t kind;
        std::int32_t clipped;
        const char* solid;
        const char* usage;
    };
    const Case cases[] = {
        {2, 1, "IFCATTDRIVENCLIPPEDEXTRUDEDSOLID((#9),());", "'Extruded'"},
        {3, 0, "IFCATTDRIVENREVOLVEDSOLID((#11));", "'Revolved'"},
        {4, 1, "IFCATTDRIVENCLIPPEDREVOLVEDSOLID((#11),());", "'Revolved'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 10 + c.clipped);
        FI2File file(nullptr, 0, 0);
        CXExportBuilder builder(&file, nullptr, nullptr);
        builder.wallKind = c.kind;
        builder.clipped = c.clipped;
        builder.straightWall = builder_.straightWall;
        builder.curvedWall = builder_.curvedWall;
        xL<IFC_HalfSpaceSolid_Hnd> noHalfSpaces;
        noHalfSpaces.MakeEmpty();
        builder.NewWallShape(noHalfSpaces, kAdvancedRepresentation);
        const std::string data = DataOf(file);
        EXPECT_NE(data.find(c.solid), std::string::npos) << data;
        EXPECT_NE(data.find(std::string(".ADVANCED.,") + c.usage), std::string::npos) << data;
    }
}

TEST_F(WallShapeBuildTest, ACurvedWallRevolvesItsProfileAboutTheAxis) {
    builder_.wallKind = 3;
    builder_.NewWallShape(xL<IFC_HalfSpaceSolid_Hnd>(), kStandardRepresentation);
    const std::string data = Data();
    EXPECT_EQ(data.substr(0, data.find("#15=")),
              "#1=IFCCARTESIANPOINT((0.,4.,0.));\n"
              "#2=IFCDIRECTION((0.,0.,1.));\n"
              "#3=IFCAXIS1PLACEMENT(#1,#2);\n"
              "#4=IFCCARTESIANPOINT((2.5,0.1));\n"
              "#5=IFCDIRECTION((1.,0.));\n"
              "#6=IFCAXIS2PLACEMENT2D(#4,#5);\n"
              "#7=IFCRECTANGLEPROFILEDEF(#6,.AREA.,5.,0.2);\n"
              "#8=IFCCARTESIANPOINT((0.,0.,0.));\n"
              "#9=IFCDIRECTION((1.,0.,0.));\n"
              "#10=IFCAXIS2PLACEMENT3D(#8,#2,#9);\n"
              "#11=IFCATTDRIVENREVOLVEDSEGMENT(*,#3,90.,#10,0.,#7);\n"
              "#12=IFCATTDRIVENREVOLVEDSOLID((#11));\n"
              "#13=IFCREPRESENTATIONCONTEXT('00001000000000000000',.DESIGN.,.PLAN.,3);\n"
              "#14=IFCSHAPEREPRESENTATION((#12),#13,.STANDARD.,'Revolved');\n");
}

TEST_F(WallShapeBuildTest, AnotherWallKindMakesNothing) {
    for (const std::int32_t kind : {0, 5, -1}) {
        builder_.wallKind = kind;
        EXPECT_FALSE(builder_.NewWallShape(xL<IFC_HalfSpaceSolid_Hnd>(), 2).IsSet());
    }
    EXPECT_EQ(file_.Count(), 0u);
}

TEST_F(WallShapeBuildTest, TheWallPlacementIsTheWallFrameRelativeToTheGivenPlacement) {
    const IFC_LocalPlacement_Hnd storey = builder_.NewLocalPlacement(
        IFC_ObjectWithPlacementSelect(), IFC_Axis2Placement(builder_.GetWorldPlacement()));
    builder_.wallOrigin = {1.0, 2.0, 0.0};
    builder_.wallAxis = P3Vector::ZAxis;
    builder_.wallReference = {0.0, -1.0, 0.0};
    builder_.NewWallPlacement(IFC_ObjectWithPlacementSelect(storey));
    const std::string data = Data();
    EXPECT_EQ(data.substr(data.find("#6=")),
              "#6=IFCCARTESIANPOINT((1.,2.,0.));\n"
              "#7=IFCDIRECTION((0.,-1.,0.));\n"
              "#8=IFCAXIS2PLACEMENT3D(#6,#2,#7);\n"
              "#9=IFCLOCALPLACEMENT('00002000000000000000',#5,#8);\n");
}

}  // namespace
