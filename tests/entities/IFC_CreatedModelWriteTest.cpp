// Tests of models built by creators and setters as the file writer puts them out.
#include <gtest/gtest.h>

#include <string>

#include "AccessTestSupport.h"
#include "step/file/IFC_File.h"
#include "tests/schema/ExchangeTestSupport.h"

namespace {

TEST(IFC_CreatedModelWriteTest, DerivedExponentsTakeANumberButAreNeverWritten) {
    InstallExchange();
    IFC_File file;
    IFC_SiUnit_Hnd unit = NewSiUnit(file, 1, 0, 2);
    IFC_DimensionalExponents_Hnd dims = unit.GetDimensions();
    IFC_Mat_Hnd material =
        NewMaterial(file, IFC_String(std::string_view("brick")), IFC_ClassificationList_Hnd());
    EXPECT_EQ(dims.GetNumber(), 2u);
    EXPECT_EQ(material.GetNumber(), 3u);
    MessageCapture capture;
    EXPECT_EQ(DataSection(WriteModel(file, false)),
              "#1=IFCSIUNIT(*,.LENGTHUNIT.,$,.SQUARE_METRE.);\n"
              "#3=IFCMATERIAL('brick',$);\n");
}

TEST(IFC_CreatedModelWriteTest, WallsWriteTheirDerivedMaterialAsAStarAndSettersShowInTheFile) {
    InstallExchange();
    IFC_File file;
    IFC_Wall_Hnd wall = MakeWall(file, IFC_MaterialLayerSetUsage_Hnd());
    wall.SetGenericType(2);
    MessageCapture capture;
    EXPECT_EQ(DataSection(WriteModel(file, false)),
              "#1=IFCWALL('0123456789ABCDEFGHIJ',$,$,$,$,$,$,$,$,*,.LAYEREDWALL.,$,12.5,$);\n");
}

}  // namespace
