// Tests of the body-and-box product shapes of an export and of the readers that reuse them.
#include <gtest/gtest.h>

#include <string>

#include "../ExportModelSupport.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/shapes/ProductShapeBuild.h"
#include "exchange/shapes/ShapeReuse.h"
#include "geometry/ProductShapes.h"

namespace {

class ProductShapeBuildTest : public ExportModelTest {
protected:
    CXExportBuilder builder_{&file_, nullptr, nullptr};
};

TEST_F(ProductShapeBuildTest, TheBodyComesFirstAndTheBoxInAnOutlineContext) {
    const IFC_CartesianPoint_Hnd item = builder_.NewPoint(1.0, 1.0, 1.0);
    const IFC_ProductShape_Hnd shape = BuildProductShape(
        builder_, "Column", IFC_Set<IFC_GeometricRepItem_Hnd>{IFC_GeometricRepItem_Hnd(item)},
        kArbitraryRepresentation, {0.0, 0.0, 0.0}, {1.0, 2.0, 3.0});
    ASSERT_TRUE(shape.IsLive());
    EXPECT_EQ(Data(),
              "#1=IFCCARTESIANPOINT((1.,1.,1.));\n"
              "#2=IFCREPRESENTATIONCONTEXT('00001000000000000000',.DESIGN.,.PLAN.,3);\n"
              "#3=IFCSHAPEREPRESENTATION((#1),#2,.ARBITRARY.,$);\n"
              "#4=IFCCARTESIANPOINT((0.,0.,0.));\n"
              "#5=IFCBOUNDINGBOX(#4,1.,2.,3.);\n"
              "#6=IFCREPRESENTATIONCONTEXT('00002000000000000000',.OUTLINE.,.PLAN.,4);\n"
              "#7=IFCSHAPEREPRESENTATION((#5),#6,.BOUNDINGBOX.,$);\n"
              "#8=IFCPRODUCTSHAPE('00003000000000000000',(#3,#7),'Column');\n");
}

TEST_F(ProductShapeBuildTest, AnExtrudedSolidShapeIsOneSolidOfTheSegmentsInAStandardBody) {
    const IFC_Axis2Placement3D_Hnd position = builder_.GetWorldPlacement();
    const IFC_RectangleProfileDef_Hnd profile = NewRectangleProfileDef(
        file_, builder_.NewAxis2Placement2D(0.0, 0.0, IFC_Direction_Hnd()), kAreaProfile, 1.0,
        1.0);
    const IFC_AttDrivenExtrudedSegment_Hnd lower =
        NewAttDrivenExtrudedSegment(file_, 1.0, position, profile);
    const IFC_AttDrivenExtrudedSegment_Hnd upper =
        NewAttDrivenExtrudedSegment(file_, 2.0, position, profile);
    BuildExtrudedSolidShape(builder_, "Slab", xL<IFC_AttDrivenExtrudedSegment_Hnd>{lower, upper},
                            {0.0, 0.0, 0.0}, {1.0, 1.0, 3.0});
    const std::string data = Data();
    EXPECT_EQ(data.substr(data.find("#10=")),
              "#10=IFCATTDRIVENEXTRUDEDSOLID((#8,#9));\n"
              "#11=IFCREPRESENTATIONCONTEXT('00001000000000000000',.DESIGN.,.PLAN.,3);\n"
              "#12=IFCSHAPEREPRESENTATION((#10),#11,.STANDARD.,$);\n"
              "#13=IFCBOUNDINGBOX(#3,1.,1.,3.);\n"
              "#14=IFCREPRESENTATIONCONTEXT('00002000000000000000',.OUTLINE.,.PLAN.,4);\n"
              "#15=IFCSHAPEREPRESENTATION((#13),#14,.BOUNDINGBOX.,$);\n"
              "#16=IFCPRODUCTSHAPE('00003000000000000000',(#12,#15),'Slab');\n");
}

TEST_F(ProductShapeBuildTest, AReusedShapeIsReadAndExtended) {
    const IFC_ProductShape_Hnd shape = BuildProductShape(
        builder_, "Beam", IFC_Set<IFC_GeometricRepItem_Hnd>{}, kStandardRepresentation,
        {0.0, 0.0, 1.0}, {1.0, 1.0, 1.0});
    IFC_String projectId;
    IFC_Bag<IFC_ShapeRep_Hnd> representations;
    IFC_String descriptor;
    ReadProductShape(shape, &projectId, &representations, &descriptor);
    EXPECT_EQ(projectId.View(), "00003000000000000000");
    EXPECT_EQ(descriptor.View(), "Beam");
    ASSERT_EQ(representations.Count(), 2u);
    IFC_ShapeRep_Hnd boxShape;
    representations.GetAt(boxShape, 1);
    IFC_GeometricRepItem_Hnd box;
    boxShape.GetItems().GetAt(box, 0);
    EXPECT_EQ(GetBoundingBoxCorner(IFC_BoundingBox_Hnd(box.Instance())).GetNumber(), 3u);

    AddShapeRepresentation(shape, boxShape);
    EXPECT_EQ(GetShapeRepresentations(shape).Count(), 3u);
    EXPECT_EQ(representations.Count(), 2u);
    const std::string data = Data();
    EXPECT_NE(data.find("IFCPRODUCTSHAPE('00003000000000000000',(#2,#6,#6),'Beam');"),
              std::string::npos)
        << data;
}

TEST_F(ProductShapeBuildTest, ReadersOfANullOrDeletedShapeAnswerNothing) {
    IFC_BoundingBox_Hnd box = builder_.NewBoundingBox({1.0, 0.0, 0.0}, 1.0, 1.0, 1.0);
    box.MarkDeleted();
    EXPECT_FALSE(GetBoundingBoxCorner(box).IsSet());
    EXPECT_FALSE(GetBoundingBoxCorner(IFC_BoundingBox_Hnd()).IsSet());
    EXPECT_FALSE(GetShapeRepresentations(IFC_ProductShape_Hnd()).IsSet());
    AddShapeRepresentation(IFC_ProductShape_Hnd(), IFC_ShapeRep_Hnd());
    IFC_String projectId(std::string_view("old"));
    IFC_Bag<IFC_ShapeRep_Hnd> representations{IFC_ShapeRep_Hnd()};
    IFC_String descriptor(std::string_view("old"));
    ReadProductShape(IFC_ProductShape_Hnd(), &projectId, &representations, &descriptor);
    EXPECT_FALSE(projectId.IsSet());
    EXPECT_FALSE(representations.IsSet());
    EXPECT_FALSE(descriptor.IsSet());
}

}  // namespace
