// BrepFromWallTest: the B-rep of a host wall built from its parameters.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "addon/elements/ElementTypeIds.h"
#include "brep/CManSolBRep.h"
#include "tests/brep/BrepRecordHost.h"

namespace {

struct WallCase {
    const char* name;
    std::int32_t shape;  // host field: 0 straight (or curved with an arc), 1 trapezoid
    std::int32_t reference;
    double arc, endThickness;
    std::vector<P3Vector> bottom;
    double offset = 0.0;
};

void FillWall(ElemRecords records, const WallCase& c) {
    std::uint8_t* host = GetRecordPtr(records, 0)->element;
    WriteRecordField<std::int32_t>(host, 88, c.shape);
    WriteRecordField<std::int32_t>(host, 92, c.reference);
    WriteRecordField<double>(host, 96, 2.5);
    WriteRecordField<double>(host, 112, 0.3);
    WriteRecordField<double>(host, 120, c.endThickness);
    WriteRecordField<double>(host, 128, c.offset);
    WriteRecordField<double>(host, 136, c.offset);
    WriteRecordField<double>(host, 208, 1.0);
    WriteRecordField<double>(host, 216, 2.0);
    WriteRecordField<double>(host, 224, 5.0);
    WriteRecordField<double>(host, 232, 2.0);
    WriteRecordField<double>(host, 280, c.arc);
}

TEST(BrepFromWallTest, BuildsBoxesOfStraightAndTrapezoidWalls) {
    const WallCase cases[] = {
        {"straight", 0, 0, 0.0, 0.3, {{1, 2, 0}, {5, 2, 0}, {5, 2.3, 0}, {1, 2.3, 0}}},
        {"flipped", 0, 2, 0.0, 0.3, {{1, 2, 0}, {1, 1.7, 0}, {5, 1.7, 0}, {5, 2, 0}}},
        {"trapezoid", 1, 0, 0.0, 0.5, {{1, 2, 0}, {5, 2, 0}, {5, 2.5, 0}, {1, 2.3, 0}}},
        // The faces lie where the host lays them for each reference-line code: code 0 from
        // -offset to the left, codes 1 and 3 centred, code 2 from offset to the right.
        {"left-offset", 0, 0, 0.0, 0.3, {{1, 1.9, 0}, {5, 1.9, 0}, {5, 2.2, 0}, {1, 2.2, 0}}, 0.1},
        {"centred", 0, 1, 0.0, 0.3, {{1, 2.15, 0}, {1, 1.85, 0}, {5, 1.85, 0}, {5, 2.15, 0}}},
        {"centred-offset", 0, 3, 0.0, 0.3,
         {{1, 2.15, 0}, {1, 1.85, 0}, {5, 1.85, 0}, {5, 2.15, 0}}, -0.15},
        {"right-offset", 0, 2, 0.0, 0.3, {{1, 2.1, 0}, {1, 1.8, 0}, {5, 1.8, 0}, {5, 2.1, 0}}, 0.1},
    };
    const std::vector<std::int32_t> faces = {0, 3, 2, 1, -1, -2, 4, 5, 6, 7, -1, -2, 0, 1, 5, 4,
                                             -1, -2, 1, 2, 6, 5, -1, -2, 2, 3, 7, 6, -1, -2,
                                             3, 0, 4, 7, -1, -2, -3};
    for (const WallCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordHost host(WallTypeId());
        ASSERT_TRUE(host.Started());
        FillWall(host.Records(), c);
        CManSolBRep brep(1.0);
        ASSERT_TRUE(brep.BuildFromWallData(host.Records(), 0));
        ASSERT_EQ(brep.vertices.Count(), 8);
        for (std::int32_t i = 0; i < 8; ++i) {
            const P3Vector want = c.bottom[i % 4] + P3Vector(0, 0, i < 4 ? 0.0 : 2.5);
            const P3Vector got = brep.vertices.GetAt(i);
            EXPECT_NEAR(got.x, want.x, 1e-9) << i;
            EXPECT_NEAR(got.y, want.y, 1e-9) << i;
            EXPECT_NEAR(got.z, want.z, 1e-9) << i;
        }
        std::vector<std::int32_t> stream;
        for (std::int32_t i = 0; i < brep.faceStream.Count(); ++i) {
            stream.push_back(brep.faceStream.GetAt(i));
        }
        EXPECT_EQ(stream, faces);
        EXPECT_EQ(brep.faceStarts.Count(), 6);
        EXPECT_EQ(brep.faceStarts.GetAt(5), 30);
        EXPECT_EQ(brep.solidEnds.GetAt(0), 36);
        EXPECT_NEAR(brep.origin.x, 1.0, 1e-12);
        EXPECT_NEAR(brep.origin.y, 2.0, 1e-12);
        EXPECT_NEAR(brep.refDirection.x, 1.0, 1e-12);
        brep.valid = 1;
        double area = 0.0, volume = 0.0;
        brep.GetAreaAndVolume(&area, &volume, 1.0, 1.0);
        const double endWidth = c.endThickness;
        EXPECT_NEAR(volume, 4.0 * (0.3 + endWidth) / 2.0 * 2.5, 1e-9);
        EXPECT_NEAR(brep.boxMax.z, 2.5, 1e-12);
    }
}

TEST(BrepFromWallTest, LeavesCurvedWallsAndOtherRecordsEmpty) {
    for (const bool wall : {true, false}) {
        SCOPED_TRACE(wall);
        RecordHost host(wall ? WallTypeId() : ColumnTypeId());
        ASSERT_TRUE(host.Started());
        FillWall(host.Records(), {"curved", 0, 0, 0.5, 0.3, {}});
        CManSolBRep brep(1.0);
        EXPECT_FALSE(brep.BuildFromWallData(host.Records(), 0));
        EXPECT_EQ(brep.vertices.Count(), 0);
        EXPECT_EQ(brep.faceStream.Count(), 0);
    }
}

}  // namespace

namespace {

// A square outline of side 2 (five coordinates, the last repeating the first) with one arc on
// its first side when angle is not 0, standing base above its storey on the reference line
// (0, 0) to (0, 2).
void FillSquareWall(ElemRecords records, double angle, double base = 0.0) {
    const std::int32_t arcs = angle != 0.0 ? 1 : 0;
    AllocMemoPolygon(records, 0, 6, 2, arcs);
    const double xy[5][2] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}};
    for (std::int32_t k = 0; k < 5; ++k) {
        SetMemoCoord(*GetMemoCoordsSlot(records, 0), k + 1, xy[k][0], xy[k][1]);
    }
    if (arcs > 0) SetMemoArc(*GetMemoArcsSlot(records, 0), 0, 1, 2, angle);
    std::uint8_t* host = GetRecordPtr(records, 0)->element;
    WriteRecordField<std::int32_t>(host, 88, 2);
    WriteRecordField<double>(host, 96, 3.0);
    WriteRecordField<double>(host, 104, base);
    WriteRecordField<double>(host, 232, 2.0);
    WriteRecordField<std::int32_t>(host, 240, 5);
    WriteRecordField<std::int32_t>(host, 244, 1);
    WriteRecordField<std::int32_t>(host, 248, arcs);
}

TEST(BrepFromWallTest, BuildsPrismsOverPolygonalOutlines) {
    struct Case {
        double angle;
        std::int32_t bottomCount;
    };
    constexpr double kDegree = 0.017453292519943295;
    const Case cases[] = {{0.0, 4}, {4 * kDegree, 4}, {12 * kDegree, 5}, {-12 * kDegree, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        RecordHost host(WallTypeId());
        ASSERT_TRUE(host.Started());
        FillSquareWall(host.Records(), c.angle);
        CManSolBRep brep(1.0);
        ASSERT_TRUE(brep.BuildFromWallData(host.Records(), 0));
        const std::int32_t b = c.bottomCount;
        ASSERT_EQ(brep.vertices.Count(), 2 * b);
        EXPECT_EQ(brep.faceStarts.Count(), b + 2);
        EXPECT_EQ(brep.faceStream.GetAt(0), b - 1);
        EXPECT_EQ(brep.faceStream.GetAt(b + 2), b);
        EXPECT_NEAR(brep.vertices.GetAt(b).z, 3.0, 1e-12);
        EXPECT_NEAR(brep.vertices.GetAt(b - 1).y, 2.0, 1e-12);
        EXPECT_EQ(brep.faceStream.GetAt(brep.faceStream.Count() - 1), -3);
        EXPECT_EQ(brep.solidEnds.GetAt(0), brep.faceStream.Count() - 1);
        if (b == 5) {
            // The bend of the first side lies off the line y = 0, on the side the angle turns to.
            EXPECT_NEAR(brep.vertices.GetAt(1).x, 1.0, 1e-9);
            EXPECT_LT(brep.vertices.GetAt(1).y * c.angle, 0.0);
        }
        brep.valid = 1;
        double area = 0.0, volume = 0.0;
        brep.GetAreaAndVolume(&area, &volume, 1.0, 1.0);
        if (b == 4) {
            EXPECT_NEAR(volume, 12.0, 1e-9);
        }
    }
}

// A polygonal wall stands where the host's model of it stands: from its base to its base plus
// its height, in the frame of its reference line like every other wall.
TEST(BrepFromWallTest, APolygonalWallRisesFromItsBase) {
    for (const double base : {0.0, 0.5, -0.25}) {
        SCOPED_TRACE(base);
        RecordHost host(WallTypeId());
        ASSERT_TRUE(host.Started());
        FillSquareWall(host.Records(), 0.0, base);
        CManSolBRep brep(1.0);
        ASSERT_TRUE(brep.BuildFromWallData(host.Records(), 0));
        ASSERT_EQ(brep.vertices.Count(), 8);
        for (std::int32_t i = 0; i < 8; ++i) {
            EXPECT_NEAR(brep.vertices.GetAt(i).z, i < 4 ? base : base + 3.0, 1e-12) << i;
        }
        EXPECT_NEAR(brep.boxMin.z, base, 1e-12);
        EXPECT_NEAR(brep.boxMax.z, base + 3.0, 1e-12);
        EXPECT_NEAR(brep.origin.z, base, 1e-12);
        EXPECT_NEAR(brep.axis.z, 1.0, 1e-12);
        EXPECT_NEAR(brep.refDirection.y, 1.0, 1e-12);
        brep.valid = 1;
        double area = 0.0, volume = 0.0;
        brep.GetAreaAndVolume(&area, &volume, 1.0, 1.0);
        EXPECT_NEAR(volume, 12.0, 1e-9);
    }
}

}  // namespace
