// Tests of the export builder: the shared origin, axes and world placement and the factories.
#include <gtest/gtest.h>

#include <string>

#include "../ExportModelSupport.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/export/CXExportBuilder.h"

namespace {

using CXExportBuilderTest = ExportModelTest;

TEST_F(CXExportBuilderTest, PointsWithinTheToleranceOfZeroAreTheOneOrigin) {
    CXExportBuilder builder(&file_, nullptr, nullptr);
    const IFC_CartesianPoint_Hnd origin = builder.NewPoint(0.0, 0.0, 0.0);
    EXPECT_EQ(builder.NewPoint(0.0, 0.0, 5e-13), origin);
    EXPECT_EQ(builder.NewPointFromVector({-5e-13, 5e-13, 0.0}), origin);
    EXPECT_NE(builder.NewPoint(0.0, 0.0, 1e-12), origin);
    builder.NewPoint2D(1.5, -2.0);
    EXPECT_EQ(Data(),
              "#1=IFCCARTESIANPOINT((0.,0.,0.));\n"
              "#2=IFCCARTESIANPOINT((0.,0.,1.E-12));\n"
              "#3=IFCCARTESIANPOINT((1.5,-2.));\n");
}

TEST_F(CXExportBuilderTest, DirectionsAreNormalisedAndTheAxesShared) {
    CXExportBuilder builder(&file_, nullptr, nullptr);
    const IFC_Direction_Hnd z = builder.NewDirection({0.0, 0.0, 7.0});
    EXPECT_EQ(builder.NewDirection({0.0, 0.0, 1.0}), z);
    EXPECT_FALSE(builder.NewDirection({0.0, 0.0, 0.0}).IsSet());
    EXPECT_FALSE(builder.NewDirection({5e-13, -5e-13, 0.0}).IsSet());
    builder.NewDirection({1.0, 1.0, 0.0});
    const IFC_Direction_Hnd x = builder.NewDirection({3.0, 0.0, 0.0});
    const IFC_Direction_Hnd y = builder.NewDirection({0.0, 2.0, 0.0});
    EXPECT_EQ(builder.NewDirection({1.0, 1e-13, 0.0}), x);
    EXPECT_EQ(builder.NewDirection({0.0, 1.0, 0.0}), y);
    builder.NewDirection({-1.0, 0.0, 0.0});
    builder.NewDirection2D(0.0, 4.0);
    builder.NewDirection2D(0.0, 0.0);
    EXPECT_EQ(Data(),
              "#1=IFCDIRECTION((0.,0.,1.));\n"
              "#2=IFCDIRECTION((0.7071067811865475,0.7071067811865475,0.));\n"
              "#3=IFCDIRECTION((1.,0.,0.));\n"
              "#4=IFCDIRECTION((0.,1.,0.));\n"
              "#5=IFCDIRECTION((-1.,0.,0.));\n"
              "#6=IFCDIRECTION((0.,1.));\n"
              "#7=IFCDIRECTION((1.,0.));\n");
}

TEST_F(CXExportBuilderTest, ACachedInstanceThatWasDeletedIsMadeAgain) {
    CXExportBuilder builder(&file_, nullptr, nullptr);
    IFC_CartesianPoint_Hnd origin = builder.NewPoint(0.0, 0.0, 0.0);
    IFC_Direction_Hnd z = builder.NewDirection(P3Vector::ZAxis);
    origin.MarkDeleted();
    z.MarkDeleted();
    const IFC_CartesianPoint_Hnd newOrigin = builder.NewPoint(0.0, 0.0, 0.0);
    const IFC_Direction_Hnd newZ = builder.NewDirection(P3Vector::ZAxis);
    EXPECT_NE(newOrigin, origin);
    EXPECT_NE(newZ, z);
    EXPECT_EQ(builder.NewPoint(0.0, 0.0, 0.0), newOrigin);
    EXPECT_EQ(Data(),
              "#3=IFCCARTESIANPOINT((0.,0.,0.));\n"
              "#4=IFCDIRECTION((0.,0.,1.));\n");
}

TEST_F(CXExportBuilderTest, TheWorldPlacementIsMadeOnceWithItsOwnAxesAndAgainWhenDeleted) {
    CXExportBuilder builder(&file_, nullptr, nullptr);
    IFC_Axis2Placement3D_Hnd world = builder.GetWorldPlacement();
    EXPECT_EQ(builder.GetWorldPlacement(), world);
    EXPECT_EQ(builder.NewPoint(0.0, 0.0, 0.0), world.GetLocation());
    EXPECT_EQ(builder.NewDirection(P3Vector::ZAxis), world.GetAxis());
    EXPECT_EQ(builder.NewDirection(P3Vector::XAxis), world.GetRefDirection());
    world.MarkDeleted();
    EXPECT_NE(builder.GetWorldPlacement(), world);
    EXPECT_EQ(Data(),
              "#1=IFCDIRECTION((1.,0.,0.));\n"
              "#2=IFCDIRECTION((0.,0.,1.));\n"
              "#3=IFCCARTESIANPOINT((0.,0.,0.));\n"
              "#5=IFCDIRECTION((1.,0.,0.));\n"
              "#6=IFCDIRECTION((0.,0.,1.));\n"
              "#7=IFCCARTESIANPOINT((0.,0.,0.));\n"
              "#8=IFCAXIS2PLACEMENT3D(#7,#6,#5);\n");
}

TEST_F(CXExportBuilderTest, ASecondBuilderOverTheSameFileMakesItsOwnSharedInstances) {
    CXExportBuilder first(&file_, nullptr, nullptr);
    const IFC_Axis2Placement3D_Hnd world = first.GetWorldPlacement();
    CXExportBuilder second(&file_, nullptr, nullptr);
    EXPECT_NE(second.GetWorldPlacement(), world);
    EXPECT_NE(second.NewPoint(0.0, 0.0, 0.0), first.NewPoint(0.0, 0.0, 0.0));
    EXPECT_NE(second.NewDirection(P3Vector::YAxis), first.NewDirection(P3Vector::YAxis));
    EXPECT_EQ(second.GetFile(), &file_);
}

TEST_F(CXExportBuilderTest, PlacementsTakeTheSharedPartsAndEveryLocalPlacementANewGlobalId) {
    CXExportBuilder builder(&file_, nullptr, nullptr);
    const IFC_Axis2Placement3D_Hnd frame =
        builder.NewAxis2Placement3DFromVectors({1.0, 2.0, 0.0}, {0.0, 0.0, 0.0}, {0.0, 2.0, 0.0});
    const IFC_LocalPlacement_Hnd first = builder.NewLocalPlacement(
        IFC_ObjectWithPlacementSelect(), IFC_Axis2Placement(frame));
    const IFC_Direction_Hnd z = builder.NewDirection(P3Vector::ZAxis);
    const IFC_Axis2Placement3D_Hnd atOrigin =
        builder.NewAxis2Placement3D(0.0, 0.0, 0.0, z, IFC_Direction_Hnd());
    builder.NewLocalPlacement(IFC_ObjectWithPlacementSelect(first),
                              IFC_Axis2Placement(atOrigin));
    builder.NewAxis2Placement2D(0.5, 0.0, IFC_Direction_Hnd());
    const double location[2] = {0.0, 0.0};
    const double direction[2] = {0.0, -2.0};
    builder.NewAxis2Placement2DFromVectors(location, direction);
    EXPECT_EQ(Data(),
              "#1=IFCCARTESIANPOINT((1.,2.,0.));\n"
              "#2=IFCDIRECTION((0.,1.,0.));\n"
              "#3=IFCAXIS2PLACEMENT3D(#1,$,#2);\n"
              "#4=IFCLOCALPLACEMENT('00001000000000000000',$,#3);\n"
              "#5=IFCDIRECTION((0.,0.,1.));\n"
              "#6=IFCCARTESIANPOINT((0.,0.,0.));\n"
              "#7=IFCAXIS2PLACEMENT3D(#6,#5,$);\n"
              "#8=IFCLOCALPLACEMENT('00002000000000000000',#4,#7);\n"
              "#9=IFCCARTESIANPOINT((0.5,0.));\n"
              "#10=IFCAXIS2PLACEMENT2D(#9,$);\n"
              "#11=IFCCARTESIANPOINT((0.,0.));\n"
              "#12=IFCDIRECTION((0.,-1.));\n"
              "#13=IFCAXIS2PLACEMENT2D(#11,#12);\n");
}

TEST_F(CXExportBuilderTest, ProductShapesBoxesOpeningsAndBoundariesTakeTheirAttributes) {
    CXExportBuilder builder(&file_, nullptr, nullptr);
    const IFC_BoundingBox_Hnd box = builder.NewBoundingBox({1.0, 0.0, 0.0}, 2.0, 3.0, 4.0);
    const IFC_ShapeRep_Hnd representation(box.Instance());
    builder.NewProductShape(xL<IFC_ShapeRep_Hnd>{representation},
                            IFC_String(std::string_view("Box")));
    const IFC_OpeningElement_Hnd opening = builder.NewOpeningElement(
        IFC_String(std::string_view("opening-id")), IFC_OwnerHistory_Hnd(), xL<xPT>(), xL<xOP>(),
        xL<xP>(), IFC_LocalPlacement_Hnd(), IFC_ProductShape_Hnd(), IFC_Cost_Hnd(),
        IFC_ClassificationList_Hnd(), 1);
    builder.NewRelVoidsElement(IFC_String(std::string_view("voids-id")), IFC_OwnerHistory_Hnd(),
                               xL<xP>(), IFC_Bool::kTrue, IFC_Bool::kFalse,
                               IFC_BuildingElement_Hnd(), opening);
    builder.NewSpaceBoundary(IFC_OwnerHistory_Hnd(), xL<xPT>(), xL<xOP>(), xL<xP>(),
                             IFC_LocalPlacement_Hnd(), IFC_ProductShape_Hnd(), IFC_Cost_Hnd(),
                             IFC_ClassificationList_Hnd(), IFC_Bool::kTrue, 2.5);
    EXPECT_EQ(Data(),
              "#1=IFCCARTESIANPOINT((1.,0.,0.));\n"
              "#2=IFCBOUNDINGBOX(#1,2.,3.,4.);\n"
              "#3=IFCPRODUCTSHAPE('00001000000000000000',(#2),'Box');\n"
              "#4=IFCOPENINGELEMENT('opening-id',$,$,$,$,$,$,$,$,.OPENING.,$);\n"
              "#5=IFCRELVOIDSELEMENT('voids-id',$,$,.T.,.F.,$,#4);\n"
              "#6=IFCSPACEBOUNDARY('00002000000000000000',$,$,$,$,$,$,$,$,.T.,2.5);\n");
}

}  // namespace
