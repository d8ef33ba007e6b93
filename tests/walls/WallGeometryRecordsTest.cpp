// Tests of the wall's geometry records: allocation, the cut-record turn and the reference line.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "walls/CXWall.h"
#include "walls/WallGeometryRecords.h"

TEST(WallGeometryRecordsTest, AllocatesPiecesAndItemsOnlyOnce) {
    CWallShapeRep shapeRep;
    EXPECT_FALSE(shapeRep.AllocGeomReps(0));
    EXPECT_EQ(shapeRep.geomRepCount, 0);
    ASSERT_TRUE(shapeRep.AllocGeomReps(2));
    CWallGeomRep* first = shapeRep.geomReps;
    EXPECT_FALSE(shapeRep.AllocGeomReps(3));
    EXPECT_EQ(shapeRep.geomRepCount, 2);
    EXPECT_EQ(shapeRep.geomReps, first);

    CWallGeomRep& geomRep = shapeRep.geomReps[1];
    EXPECT_FALSE(geomRep.AllocParams(-1));
    EXPECT_EQ(geomRep.paramCount, 0);
    ASSERT_TRUE(geomRep.AllocParams(2));
    EXPECT_FALSE(geomRep.AllocParams(1));
    EXPECT_EQ(geomRep.paramCount, 2);
    EXPECT_EQ(geomRep.params[1].Kind, 1);
    EXPECT_EQ(geomRep.params[1].Height, 0.0);
    EXPECT_TRUE(geomRep.cutParams.IsValid());
    // The shape representation frees its items, their pieces and their cut records once.
    ASSERT_TRUE(geomRep.cutParams.Reserve(3));
}

TEST(WallGeometryRecordsTest, TurnsPlaneAndStripByHalfTheAngle) {
    struct Case {
        const char* name;
        CXCutRecord record;
        double angle;
        double planeA, planeB, nx, ny;
    };
    auto record = [](double a, double b, double nx, double ny) {
        CXCutRecord r;
        r.planeA = a;
        r.planeB = b;
        r.planeC = 0.5;
        r.nx = nx;
        r.ny = ny;
        return r;
    };
    const double quarter = std::numbers::pi / 2.0;
    const double s = std::sqrt(0.5);
    const Case cases[] = {
        {"plane and strip turn", record(1, 0, 1, 0), quarter, s, s, s, s},
        {"negative angle", record(0, 1, 0, 1), -quarter, s, s, s, s},
        {"horizontal plane, strip along x stays", record(0, 0, 1, 0), quarter, 0, 0, 1, 0},
        {"horizontal plane, strip across turns", record(0, 0, 0, 1), quarter, 0, 0, -s, s},
        {"unlimited cut stays unlimited", record(1, 0, 0, 0), quarter, s, s, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CXCutRecord r = c.record;
        EXPECT_TRUE(RotateCutRecord(r, c.angle));
        EXPECT_NEAR(r.planeA, c.planeA, 1e-12);
        EXPECT_NEAR(r.planeB, c.planeB, 1e-12);
        EXPECT_NEAR(r.nx, c.nx, 1e-12);
        EXPECT_NEAR(r.ny, c.ny, 1e-12);
        EXPECT_EQ(r.planeC, 0.5);
    }
}

TEST(WallGeometryRecordsTest, ClassifiesTheReferenceLine) {
    struct Case {
        double a, t;
        std::int32_t sense;
        std::int32_t kind;
        double refOffset, acrossShift;
    };
    const Case cases[] = {
        {-0.15, 0.3, 2, 1, -0.15, 0},  // centred, sense TRUE
        {-0.15, 0.3, 0, 2, 0.15, 0},   // the same profile, sense FALSE
        {-0.15, 0.3, -1, 2, 0.15, 0},  // sense unset reads as FALSE
        {0, 0.3, 2, 3, 0, 0},          // on the reference face
        {-0.3, 0.3, 2, 3, 0.3, 0},     // on the other face
        {0.5, 0.3, 2, 3, 0, -0.5},     // outside: shifted onto the line
        {-0.3, 0.3, 0, 2, 0, 0},       // a + t = 0
        {-1.0, 0.3, 0, 2, 0, 0.7},     // outside: shifted by -(a + t)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.sense);
        double shift = 9;
        double offset = 9;
        EXPECT_EQ(ClassifyReferenceLine(c.a, c.t, c.sense, &shift, &offset), c.kind);
        EXPECT_NEAR(offset, c.refOffset, 1e-12);
        EXPECT_NEAR(shift, c.acrossShift, 1e-12);
    }
}
