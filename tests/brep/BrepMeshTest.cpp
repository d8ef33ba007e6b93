// Tests of B-reps written into host meshes: prisms, grid terrains and the solids refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "addon/elements/ElementTypeIds.h"
#include "addon/host/HostMemory.h"
#include "tests/brep/BrepRecordHost.h"
#include "tests/brep/BrepTestSupport.h"

namespace {

// Contour slot k (0 to n + 1) of record 0 with its height as z.
P3Vector ContourSlot(ElemRecords records, std::int32_t k) {
    const auto* coords = reinterpret_cast<const double*>(*GetMemoCoordsSlot(records, 0)[0]);
    const auto* heights = reinterpret_cast<const double*>(*GetMemoValues(records, 0));
    return {coords[2 * k], coords[2 * k + 1], heights[k]};
}

std::int32_t Entry(Handle handle, std::int32_t k) {
    return reinterpret_cast<const std::int32_t*>(*handle)[k];
}

// A 3 x 3 grid of top points over the square (0, 0)-(2, 2), the bottom loop running clockwise
// seen from above and ending at the corner (0, 0).
void FillTerrain(CManSolBRep& brep) {
    const P3Vector ring[8] = {{0, 1, 0}, {0, 2, 0}, {1, 2, 0}, {2, 2, 0},
                              {2, 1, 0}, {2, 0, 0}, {1, 0, 0}, {0, 0, 0}};
    for (const P3Vector& p : ring) brep.vertices.Append(p);
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i)
            brep.vertices.Append({1.0 * i, 1.0 * j, 1 + 0.25 * i + 0.5 * j});
    }
    auto top = [](int i, int j) { return 8 + 3 * j + i; };
    auto face = [&brep](std::initializer_list<std::int32_t> loop) {
        brep.faceStarts.Append(brep.faceStream.Count());
        for (std::int32_t v : loop) brep.faceStream.Append(v);
        brep.faceStream.Append(-2);
    };
    face({0, 1, 2, 3, 4, 5, 6, 7});
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i)
            face({top(i, j), top(i + 1, j), top(i + 1, j + 1), top(i, j + 1)});
    }
    const int ringTop[8] = {top(0, 1), top(0, 2), top(1, 2), top(2, 2),
                            top(2, 1), top(2, 0), top(1, 0), top(0, 0)};
    for (int k = 0; k < 8; ++k) face({(k + 1) % 8, k, ringTop[k], ringTop[(k + 1) % 8]});
    brep.solidEnds.Append(brep.faceStream.Count());
    brep.faceStream.Append(-3);
    brep.valid = 1;
}

}  // namespace

TEST(BrepMeshTest, WritesABoxAsAPrismMesh) {
    RecordHost host(MeshTypeId());
    ASSERT_TRUE(host.Started());
    CManSolBRep box(1.0);
    FillPrism(box, {{0, 0, 1}, {2, 0, 1}, {2, 3, 1}, {0, 3, 1}}, 4.0, false);
    ASSERT_TRUE(box.FillMeshRecord(host.Records(), 0));
    EXPECT_EQ(host.Field<std::int32_t>(160), 5);  // n + 1 coordinates
    EXPECT_EQ(host.Field<std::int32_t>(164), 1);
    EXPECT_EQ(host.Field<std::int32_t>(176), 0);  // no level points
    EXPECT_EQ(host.Field<std::int32_t>(180), 0);  // no level lines
    EXPECT_EQ(host.Field<double>(104), 4.0);
    EXPECT_EQ(host.Field<double>(96), 1.0);  // the mesh stands at its bottom face
    // The bottom face runs 3 2 1 0; the contour takes it reversed and closes on its first slot,
    // its heights over the mesh's level.
    const P3Vector expected[6] = {{0, 0, 0}, {0, 0, 4}, {2, 0, 4}, {2, 3, 4}, {0, 3, 4}, {0, 0, 4}};
    for (std::int32_t k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        ExpectVector(ContourSlot(host.Records(), k), expected[k], 0.0);
    }
    const Handle ends = GetMemoPends(host.Records(), 0);
    ASSERT_EQ(GetHandleSize(ends), 8);
    EXPECT_EQ(Entry(ends, 0), 0);
    EXPECT_EQ(Entry(ends, 1), 5);
}

TEST(BrepMeshTest, WritesAGridTerrainWithItsLevelLines) {
    RecordHost host(MeshTypeId());
    ASSERT_TRUE(host.Started());
    CManSolBRep terrain(1.0);
    FillTerrain(terrain);
    ASSERT_EQ(terrain.vertices.Count(), 17);
    ASSERT_TRUE(terrain.FillMeshRecord(host.Records(), 0));
    EXPECT_EQ(host.Field<std::int32_t>(160), 9);
    EXPECT_EQ(host.Field<std::int32_t>(176), 6);
    EXPECT_EQ(host.Field<std::int32_t>(180), 2);
    EXPECT_EQ(host.Field<double>(104), 2.5);
    // Slot 1 is the loop's last vertex (0, 0), under the top point of height 1.
    ExpectVector(ContourSlot(host.Records(), 1), {0, 0, 1}, 0.0);
    ExpectVector(ContourSlot(host.Records(), 8), {0, 1, 1.5}, 0.0);
    ExpectVector(ContourSlot(host.Records(), 9), {0, 0, 1}, 0.0);
    const Handle ends = GetMemoEntries(host.Records(), 0);
    EXPECT_EQ(Entry(ends, 0), 3);
    EXPECT_EQ(Entry(ends, 1), 6);
    // The middle line in x, then the middle line in y, each through the terrain's top points.
    const P3Vector level[6] = {{1, 0, 1.25}, {1, 1, 1.75}, {1, 2, 2.25},
                               {0, 1, 1.5},  {1, 1, 1.75}, {2, 1, 2}};
    for (std::int32_t k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const auto* line = reinterpret_cast<const double*>(GetMemoLine(host.Records(), 0, k));
        ASSERT_NE(line, nullptr);
        ExpectVector({line[0], line[1], line[2]}, level[k], 0.0);
    }
}

TEST(BrepMeshTest, RefusesOtherSolidsAndLeavesTheRecordAlone) {
    CManSolBRep wedge(1.0);
    FillBrep(wedge, {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}, {1, 0, 1}, {1, 1, 1}},
             {3, 2, 1, 0, -2, 0, 1, 4, -2, 1, 2, 5, 4, -2, 2, 3, 5, -2, 3, 0, 4, 5, -2, -3});
    CManSolBRep twoSolids(1.0);
    FillUnitCube(twoSolids);
    FillUnitCube(twoSolids);
    // A pyramid over a pentagon: convex, no prism, an odd bottom loop.
    CManSolBRep pyramid(1.0);
    std::vector<P3Vector> pentagon;
    for (int k = 0; k < 5; ++k) pentagon.push_back({std::cos(k * 1.2566), std::sin(k * 1.2566), 0});
    FillBrep(
        pyramid, {pentagon[0], pentagon[1], pentagon[2], pentagon[3], pentagon[4], {0, 0, 1}},
        {4, 3, 2, 1, 0, -2, 0, 1, 5, -2, 1, 2, 5, -2, 2, 3, 5, -2, 3, 4, 5, -2, 4, 0, 5, -2, -3});
    // The terrain's middle top point moved off its grid point.
    CManSolBRep offGrid(1.0);
    FillTerrain(offGrid);
    offGrid.vertices.GetAt(12).x += 0.3;
    CManSolBRep box(1.0);
    FillUnitCube(box);
    struct Case {
        const char* name;
        const CManSolBRep& brep;
        std::int32_t type;
        std::int32_t meshField;
    };
    const Case cases[] = {
        {"wedge", wedge, MeshTypeId(), 0},
        {"two solids", twoSolids, MeshTypeId(), 0},
        {"odd bottom loop", pyramid, MeshTypeId(), 0},
        {"top point off the grid", offGrid, MeshTypeId(), 0},
        {"a mesh of more contours", box, MeshTypeId(), 2},
        {"no mesh", box, ObjectTypeId(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordHost host(c.type);
        ASSERT_TRUE(host.Started());
        std::uint8_t* element = GetRecordPtr(host.Records(), 0)->element;
        WriteRecordField<std::int32_t>(element, 164, c.meshField);
        std::vector<std::uint8_t> before(element, element + kHostElementSize);
        EXPECT_FALSE(c.brep.FillMeshRecord(host.Records(), 0));
        EXPECT_EQ(std::memcmp(before.data(), element, kHostElementSize), 0);
        EXPECT_EQ(*GetMemoCoordsSlot(host.Records(), 0), nullptr);
    }
}
