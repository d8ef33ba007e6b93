// Tests of the touch raster of a file: measured from the digits the file writes its points and
// directions with, once for each read of the held file.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "addon/ui/OptionUnitFactors.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/file/FI2File.h"
#include "exchange/file/FileRaster.h"
#include "exchange/file/ImportFile.h"
#include "tests/exchange/ExportModelSupport.h"

namespace {

const double kTenthMillimetre = std::sqrt(2.0) * 1e-4;

// A wall placement on a plan turned by 72 degrees, its point written with these digits.
std::string TurnedPlacement(const std::string& point) {
    return "#1=IFCCARTESIANPOINT((" + point + ",0.));\n"
           "#2=IFCDIRECTION((0.,0.,1.));\n"
           "#3=IFCDIRECTION((0.309017,0.951057,0.));\n"
           "#4=IFCAXIS2PLACEMENT3D(#1,#2,#3);\n";
}

class FileRasterTest : public ExportModelTest {
protected:
    void SetUp() override {
        ExportModelTest::SetUp();
        LengthUnitFactor = 1000.0;
    }
    void TearDown() override {
        // A file of every digit leaves the host's own touch kept once none is held.
        FI2File plain;
        EXPECT_TRUE(ReadDataInto(plain, TurnedPlacement("641.71234567891,2945.91234567891")));
        SetImportFile(&plain);
        EXPECT_EQ(NoteHeldFileRaster().length, kHostTouchLength);
        SetImportFile(nullptr);
        ExportModelTest::TearDown();
    }
};

}  // namespace

// Millimetres: a step of one unit of the finest point decimal, its diagonal, between the host's
// own touch and half a millimetre; directions by their coarsest rounded ratios.
TEST_F(FileRasterTest, TakesTheStepOfTheFinestPointDecimalAndTheCoarsestDirection) {
    struct Case {
        const char* what;
        std::string data;
        double length;
        double angle;
    };
    const Case cases[] = {
        {"0.1 mm", TurnedPlacement("641.7,2945.9"), kTenthMillimetre, 1e-6},
        {"0.01 mm", TurnedPlacement("641.7,2945.91"), kTenthMillimetre / 10.0, 1e-6},
        {"every digit", TurnedPlacement("641.71234567891,2945.9"), kHostTouchLength, 1e-6},
        {"whole millimetres", TurnedPlacement("642.,2946."), kCoarsestTouchStep, 1e-6},
        {"a coarser direction",
         TurnedPlacement("641.7,2945.9") + "#5=IFCDIRECTION((0.7071,0.7071,0.));\n",
         kTenthMillimetre, 1e-4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FI2File file;
        ASSERT_TRUE(ReadDataInto(file, c.data));
        const TouchRaster raster = MeasureTouchRaster(file, LengthUnitFactor, 0.0);
        EXPECT_NEAR(raster.length, c.length, 1e-15);
        EXPECT_NEAR(raster.angle, c.angle, 1e-18);
    }
}

// A save adds the host's own values to the held model, written with every digit: the raster
// stays that of the file as read until a file is read again.
TEST_F(FileRasterTest, TheHeldFilesRasterStaysThatOfItsReadWhileASaveAddsToIt) {
    FI2File file;
    ASSERT_TRUE(ReadDataInto(file, TurnedPlacement("641.7,2945.9")));
    SetImportFile(&file);
    EXPECT_NEAR(CurrentTouchRaster().length, kTenthMillimetre, 1e-15);
    NewCartesianPoint(file, xL<IFC_Real>{{641.71234567891}, {2945.91234567891}, {0.0}});
    EXPECT_NEAR(CurrentTouchRaster().length, kTenthMillimetre, 1e-15);
    FI2File again;
    ASSERT_TRUE(ReadDataInto(again, TurnedPlacement("641.71,2945.91")));
    SetImportFile(&again);
    EXPECT_NEAR(CurrentTouchRaster().length, kTenthMillimetre / 10.0, 1e-15);
    SetImportFile(nullptr);
    EXPECT_NEAR(CurrentTouchRaster().length, kTenthMillimetre / 10.0, 1e-15)
        << "kept once none is held";
}

// The read measures every value of a list however long, its last as its first: the held file's
// raster and resolution are those of the finest coordinate of a point of 20,000.
TEST_F(FileRasterTest, TheReadMeasuresEveryCoordinateOfALongPoint) {
    struct Case {
        const char* last;
        double length;
        double resolution;
    };
    const Case cases[] = {
        {"2945.91", kTenthMillimetre / 10.0, 0.0},
        {"0.12345", kHostTouchLength, 1e-5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        std::string coordinates;
        for (int k = 0; k < 19999; ++k) coordinates += "1.,";
        const std::string point = "#9=IFCCARTESIANPOINT((" + coordinates + c.last + "));\n";
        FI2File file;
        EXPECT_FALSE(ReadDataInto(file, TurnedPlacement("641.7,2945.9") + point))
            << "validation refuses more than three coordinates; the read keeps the point";
        SetImportFile(&file);
        EXPECT_NEAR(CurrentTouchRaster().length, c.length, 1e-15);
        EXPECT_NEAR(CurrentTouchRaster().angle, 1e-6, 1e-18);
        EXPECT_NEAR(file.Resolution().length, c.resolution, 1e-15);
        SetImportFile(nullptr);
    }
}
