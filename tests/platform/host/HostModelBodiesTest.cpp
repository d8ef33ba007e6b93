// Tests of the built-in bodies of the host's 3D model: walls, meshes, roofs and B-rep library
// parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "platform/host/HostLibrary.h"
#include "platform/host/HostModelBodies.h"
#include "platform/host/HostProject.h"
#include "platform/host/HostSlotRegistry.h"
#include "platform/host/HostWallRelations.h"
#include "platform/host/TectoraHost.h"

namespace host_model_bodies_test {

namespace {

// A memo block of entries of `size` bytes; entry k starts with the values entries[k].
HostBlock MemoBlock(const std::vector<std::vector<double>>& entries, std::size_t size) {
    std::vector<std::uint8_t> bytes(entries.size() * size, 0);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        std::memcpy(bytes.data() + k * size, entries[k].data(), entries[k].size() * sizeof(double));
    }
    return bytes;
}

// The start vertices of polygon p (1-based) of the body, 0 between contours.
std::vector<std::int32_t> PolygonLoop(const HostModelBody& body, std::size_t p) {
    std::vector<std::int32_t> loop;
    const HostModelPolygon& polygon = body.polygons[p - 1];
    for (std::uint32_t k = polygon.firstEdge; k <= polygon.lastEdge; ++k) {
        const std::int32_t e = body.polygonEdges[k - 1];
        const HostModelEdge& edge = body.edges[static_cast<std::size_t>(std::abs(e) - 1)];
        loop.push_back(e == 0 ? 0 : e > 0 ? edge.vertex1 : edge.vertex2);
    }
    return loop;
}

// The z of the area vector of polygon p seen from above.
double PlanArea(const HostModelBody& body, std::size_t p) {
    const std::vector<std::int32_t> loop = PolygonLoop(body, p);
    double area = 0.0;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const HostModelVertex& a = body.vertices[loop[i] - 1];
        const HostModelVertex& b = body.vertices[loop[(i + 1) % loop.size()] - 1];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2.0;
}

void ExpectClosed(const HostModelBody& body) {
    for (const HostModelEdge& edge : body.edges) {
        EXPECT_NE(edge.polygon1, 0);
        EXPECT_NE(edge.polygon2, 0);
    }
    EXPECT_EQ(body.edgeCount, body.vertexCount / 2 * 3);
}

class HostModelBodiesTest : public ::testing::Test {
protected:
    void SetUp() override { Project().storeys.Reset(0, {2.0}); }

    HostProject& Project() { return host_.State().Part<HostProject>(); }

    std::int32_t AddElement(std::int32_t type, std::vector<std::pair<std::size_t, double>> doubles,
                            std::vector<std::pair<std::size_t, std::int32_t>> ints,
                            const HostMemoData& memo = {}) {
        HostElementBytes record{};
        WriteRecordField<std::int32_t>(record, ElementField::kType, type);
        for (const auto& [offset, value] : doubles) WriteRecordField(record, offset, value);
        for (const auto& [offset, value] : ints) WriteRecordField(record, offset, value);
        EXPECT_EQ(Project().elements.Create(record, memo), 0u);
        return ReadRecordField<std::int32_t>(record, ElementField::kIndex);
    }

    // A straight wall from (1, 2) to (5, 2), 0.3 thick, 2.5 high, with the given shape fields.
    std::int32_t AddWall(std::int32_t shape, double arc, const HostMemoData& memo = {},
                         std::int32_t points = 0, double base = 0.0) {
        return AddElement(HostType::kWall,
                          {{96, 2.5},
                           {104, base},
                           {112, 0.3},
                           {120, 0.3},
                           {208, 1.0},
                           {216, 2.0},
                           {224, 5.0},
                           {232, 2.0},
                           {280, arc}},
                          {{88, shape}, {240, points}}, memo);
    }

    TectoraHost host_;
};

}  // namespace

TEST_F(HostModelBodiesTest, AStraightWallIsItsBoxOnItsStorey) {
    const std::int32_t wall = AddWall(0, 0.0);
    const std::vector<HostModelBody> bodies = BuildElementBodies(host_.State(), 1, wall);
    ASSERT_EQ(bodies.size(), 1u);
    const HostModelBody& box = bodies[0];
    EXPECT_EQ(box.elementType, 1);
    EXPECT_EQ(box.elementIndex, wall);
    EXPECT_EQ(box.vertexCount, 8);
    EXPECT_EQ(box.polygonCount, 6);
    EXPECT_EQ(box.transformation[11], 2.0);
    ExpectClosed(box);
    EXPECT_LT(PlanArea(box, 1), 0.0);  // the bottom faces down
    EXPECT_NEAR(PlanArea(box, 2), 4.0 * 0.3, 1e-12);
    std::vector<std::array<double, 3>> points;
    for (const HostModelVertex& v : box.vertices) points.push_back({v.x, v.y, v.z});
    for (const std::array<double, 3> want :
         {std::array<double, 3>{1, 2, 0}, {5, 2.3, 0}, {5, 2, 2.5}}) {
        bool found = false;
        for (const auto& p : points) {
            found =
                found || (std::fabs(p[0] - want[0]) < 1e-12 && std::fabs(p[1] - want[1]) < 1e-12 &&
                          std::fabs(p[2] - want[2]) < 1e-12);
        }
        EXPECT_TRUE(found) << want[0] << " " << want[1] << " " << want[2];
    }
}

TEST_F(HostModelBodiesTest, OutlinesAreTurnedCounterclockwise) {
    // A polygonal wall whose outline runs clockwise, and a mesh with heights over its level.
    HostMemoData outline;
    outline.handles.Set(0, MemoBlock({{0, 0}, {0, 0}, {0, 1}, {2, 1}, {2, 0}, {0, 0}}, 16));
    const std::int32_t wall = AddWall(2, 0.0, outline, 5);
    HostMemoData mesh = outline;
    mesh.handles.Set(7, MemoBlock({{0}, {1.0}, {2.0}, {3.0}, {4.0}, {1.0}}, 8));
    const std::int32_t terrain =
        AddElement(HostType::kMesh, {{ElementField::kMeshLevel, 10.0}}, {{160, 5}}, mesh);
    struct Case {
        std::int32_t type, index;
        double levelZ, lowZ, highZ;
    };
    for (const Case c : {Case{1, wall, 2.0, 0.0, 2.5}, Case{10, terrain, 0.0, 10.0, 14.0}}) {
        SCOPED_TRACE(c.type);
        const std::vector<HostModelBody> bodies =
            BuildElementBodies(host_.State(), c.type, c.index);
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_EQ(bodies[0].vertexCount, 8);
        EXPECT_EQ(bodies[0].polygonCount, 6);
        EXPECT_EQ(bodies[0].transformation[11], c.levelZ);
        ExpectClosed(bodies[0]);
        EXPECT_NEAR(PlanArea(bodies[0], 1), -2.0, 1e-12);
        EXPECT_NEAR(PlanArea(bodies[0], 2), 2.0, 1e-12);
        double low = 1e9, high = -1e9;
        for (const HostModelVertex& v : bodies[0].vertices) {
            low = std::min(low, v.z);
            high = std::max(high, v.z);
        }
        EXPECT_EQ(low, c.lowZ);
        EXPECT_EQ(high, c.highZ);
    }
}

// The wall from (1, 2) to (5, 2), 0.3 thick and 2.5 high, as a box or as the polygon over the
// same outline, cut by one gable given in its own frame (from (1, 2) at its base offset, x along
// it). Every vertex is kept by the plane and lies on its bottom, its top or the plane.
TEST_F(HostModelBodiesTest, AWallIsCutByItsGables) {
    HostMemoData outline;
    outline.handles.Set(0, MemoBlock({{0, 0}, {1, 2}, {5, 2}, {5, 2.3}, {1, 2.3}, {1, 2}}, 16));
    struct Case {
        const char* name;
        std::int32_t shape;
        double base;
        std::vector<double> gable;  // a, b, c, d, nx, ny, xb, xe
        std::int32_t vertices, polygons;
        double lowZ, highZ;
    };
    const Case cases[] = {
        {"top rising along the wall", 0, 0.0, {-0.25, 0, 1, 1.5, 0, 0, 0, 0}, 8, 6, 0.0, 2.5},
        {"polygon, on its base offset", 2, 0.5, {-0.25, 0, 1, 1.5, 0, 0, 0, 0}, 8, 6, 0.5, 3.0},
        {"top across the thickness", 0, 0.0, {0, 0.6, 0.8, 1.8, 0, 0, 0, 0}, 8, 6, 0.0, 2.25},
        {"crossing the top", 0, 0.0, {-0.5, 0, 1, 1.5, 0, 0, 0, 0}, 10, 7, 0.0, 2.5},
        {"from below", 0, 0.0, {0, 0, -1, -1, 0, 0, 0, 0}, 8, 6, 1.0, 2.5},
        {"above the top", 0, 0.0, {0, 0, 1, 3, 0, 0, 0, 0}, 8, 6, 0.0, 2.5},
        {"limited to a strip", 0, 0.0, {0, 0, 1, 1, 1, 0, 1, 2}, 8, 6, 0.0, 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostMemoData memo = c.shape == 2 ? outline : HostMemoData{};
        memo.handles.Set(5, MemoBlock({c.gable}, 88));
        const std::int32_t wall = AddWall(c.shape, 0.0, memo, c.shape == 2 ? 5 : 0, c.base);
        const std::vector<HostModelBody> bodies =
            BuildElementBodies(host_.State(), HostType::kWall, wall);
        ASSERT_EQ(bodies.size(), 1u);
        const HostModelBody& body = bodies[0];
        EXPECT_EQ(body.elementIndex, wall);
        EXPECT_EQ(body.transformation[11], 2.0);
        EXPECT_EQ(body.vertexCount, c.vertices);
        EXPECT_EQ(body.polygonCount, c.polygons);
        ExpectClosed(body);
        double low = 1e9, high = -1e9;
        const bool strip = c.gable[4] != 0.0;
        for (const HostModelVertex& v : body.vertices) {
            low = std::min(low, v.z);
            high = std::max(high, v.z);
            const double s = c.gable[0] * (v.x - 1) + c.gable[1] * (v.y - 2) +
                             c.gable[2] * (v.z - c.base) - c.gable[3];
            if (!strip) {
                EXPECT_LE(s, 1e-12) << v.x << " " << v.y << " " << v.z;
            }
            const bool bounding = std::fabs(v.z - c.base) < 1e-12 ||
                                  std::fabs(v.z - c.base - 2.5) < 1e-12 || std::fabs(s) < 1e-12;
            EXPECT_TRUE(bounding) << v.x << " " << v.y << " " << v.z;
        }
        EXPECT_NEAR(low, c.lowZ, 1e-12);
        EXPECT_NEAR(high, c.highZ, 1e-12);
    }
}

TEST_F(HostModelBodiesTest, AGableThatTakesAllLeavesNoBody) {
    HostMemoData memo;
    memo.handles.Set(5, MemoBlock({{0, 0, 1, -1, 0, 0, 0, 0}}, 88));
    const std::int32_t wall = AddWall(0, 0.0, memo);
    EXPECT_TRUE(BuildElementBodies(host_.State(), HostType::kWall, wall).empty());
}

TEST_F(HostModelBodiesTest, AnObjectHasTheBodiesOfItsPartScriptAtItsPlace) {
    HostLibPart part;
    part.type = HostLibPartType::kObject;
    part.name = "IFC151PR1";
    const std::string script =
        "VERT 0, 0, 0\nVERT 1, 0, 0\nVERT 0, 1, 0\nEDGE 1, 2, 1, -1, 0\nEDGE 2, 3, 1, -1, 0\n"
        "EDGE 3, 1, 1, -1, 0\nPGON 3, 0, -1, 1, 2, 3\nBODY 0\n";
    part.sections.push_back({tectora::FourCc("3DSC"), 0, {script.begin(), script.end()}});
    const std::int32_t partIndex = host_.State().Part<HostLibrary>().Add(part);
    const std::int32_t object = AddElement(HostType::kObject,
                                           {{ElementField::kObjectX, 3.0},
                                            {ElementField::kObjectY, 4.0},
                                            {ElementField::kObjectLevel, 0.5},
                                            {ElementField::kObjectAngle, std::numbers::pi / 2}},
                                           {{ElementField::kLibPart, partIndex}});
    const std::vector<HostModelBody> bodies = BuildElementBodies(host_.State(), 6, object);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0].elementType, 6);
    EXPECT_EQ(bodies[0].vertexCount, 3);
    const double want[12] = {0, -1, 0, 3, 1, 0, 0, 4, 0, 0, 1, 2.5};
    for (int k = 0; k < 12; ++k) EXPECT_NEAR(bodies[0].transformation[k], want[k], 1e-15) << k;
}

// Objects of one part take its script's bodies each at its own place; a script edited after the
// first object asked gives the next one the edited bodies.
TEST_F(HostModelBodiesTest, ObjectsOfOnePartFollowItsScriptAsItIsNow) {
    const std::string brick = "BRICK 1, 2, 3\n";
    const std::string twoBricks = "BRICK 1, 2, 3\nADDX 5\nBRICK 1, 1, 1\n";
    HostLibPart part;
    part.type = HostLibPartType::kObject;
    part.name = "IFC151PR2";
    part.sections.push_back({tectora::FourCc("3DSC"), 0, {brick.begin(), brick.end()}});
    HostLibrary& library = host_.State().Part<HostLibrary>();
    const std::int32_t partIndex = library.Add(part);
    const auto addObject = [&](double x) {
        return AddElement(HostType::kObject, {{ElementField::kObjectX, x}},
                          {{ElementField::kLibPart, partIndex}});
    };
    const std::int32_t first = addObject(1.0);
    const std::int32_t second = addObject(7.0);
    struct Step {
        std::int32_t object;
        const std::string* script;  // the part's script before the object asks; null: as it is
        std::size_t bodies;
        double x;
    };
    const Step steps[] = {{first, nullptr, 1, 1.0},
                          {second, nullptr, 1, 7.0},
                          {first, &twoBricks, 2, 1.0},
                          {second, nullptr, 2, 7.0},
                          {second, &brick, 1, 7.0}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.object);
        if (step.script != nullptr) {
            std::vector<std::uint8_t>& data =
                library.parts[static_cast<std::size_t>(partIndex) - 1].sections[0].data;
            data.assign(step.script->begin(), step.script->end());
        }
        const std::vector<HostModelBody> bodies =
            BuildElementBodies(host_.State(), HostType::kObject, step.object);
        ASSERT_EQ(bodies.size(), step.bodies);
        for (const HostModelBody& body : bodies) {
            EXPECT_EQ(body.elementIndex, step.object);
            EXPECT_EQ(body.transformation[3], step.x);
            EXPECT_EQ(body.vertexCount, 8);
        }
        double top = 0.0;
        for (const HostModelVertex& v : bodies[0].vertices) top = std::max(top, v.z);
        EXPECT_EQ(top, 3.0);
    }
}

// A roof 4 x 3 on the pivot line from (0, 0) to (10, 0), sloped 30 degrees: its lower face rises
// to the left of the line (to the right with the rising flag off), its upper face 0.2 above,
// each upper corner square to the plane above its lower one.
TEST_F(HostModelBodiesTest, ARoofLiesOnItsPlaneThroughThePivotLine) {
    HostMemoData memo;
    memo.handles.Set(0, MemoBlock({{0, 0}, {0, 0}, {4, 0}, {4, 3}, {0, 3}, {0, 0}}, 16));
    const std::int32_t ends[2] = {0, 5};
    std::vector<std::uint8_t> endBytes(sizeof ends);
    std::memcpy(endBytes.data(), ends, sizeof ends);
    memo.handles.Set(1, std::move(endBytes));
    const double rise = 3.0 * std::tan(std::numbers::pi / 6);
    for (const std::int32_t rising : {1, 0}) {
        SCOPED_TRACE(rising);
        HostElementBytes record{};
        WriteRecordField<std::int32_t>(record, ElementField::kType, HostType::kRoof);
        WriteRecordField(record, ElementField::kRoofLevel, 1.0);
        WriteRecordField(record, ElementField::kRoofThickness, 0.2);
        WriteRecordField(record, ElementField::kRoofSlope, std::numbers::pi / 6);
        WriteRecordField(record, ElementField::kRoofPivot + 16, 10.0);
        record[ElementField::kRoofRising] = static_cast<std::uint8_t>(rising);
        ASSERT_EQ(Project().elements.Create(record, memo), 0u);
        const std::int32_t roof = ReadRecordField<std::int32_t>(record, ElementField::kIndex);
        const std::vector<HostModelBody> bodies =
            BuildElementBodies(host_.State(), HostType::kRoof, roof);
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_EQ(bodies[0].vertexCount, 8);
        EXPECT_EQ(bodies[0].transformation[11], 2.0);
        ExpectClosed(bodies[0]);
        const double side = rising == 1 ? rise : -rise;
        const double slope = rising == 1 ? std::numbers::pi / 6 : -std::numbers::pi / 6;
        const double across = 0.2 * std::cos(slope);
        const HostModelVertex& low = bodies[0].vertices[0];
        const HostModelVertex& high = bodies[0].vertices[4];
        EXPECT_NEAR(high.x - low.x, 0.0, 1e-12);
        EXPECT_NEAR(high.y - low.y, -across * std::sin(slope), 1e-12);
        EXPECT_NEAR(high.z - low.z, across * std::cos(slope), 1e-12);
        for (const HostModelVertex& v : bodies[0].vertices) {
            const double bottom = 1.0 + v.y / 3.0 * side;
            EXPECT_TRUE(std::fabs(v.z - bottom) < 1e-12 || std::fabs(v.z - bottom - 0.2) < 1e-12)
                << v.x << " " << v.y << " " << v.z;
        }
    }
}

TEST_F(HostModelBodiesTest, OtherElementsHaveNoBodies) {
    const std::int32_t slab = AddElement(HostType::kSlab, {}, {});
    const std::int32_t bare = AddElement(HostType::kObject, {}, {{ElementField::kLibPart, 7}});
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {8, slab}, {6, bare}, {1, 99}, {10, 1}};
    for (const auto& [type, index] : cases) {
        SCOPED_TRACE(type * 100 + index);
        EXPECT_TRUE(BuildElementBodies(host_.State(), type, index).empty());
    }
}

TEST_F(HostModelBodiesTest, BuiltBodiesFollowTheInjectedOnesAndOwnTheirComponents) {
    HostModel3D& model = host_.State().Part<HostModel3D>();
    model.bodies.emplace_back();
    model.polygons.push_back({1, 3, 9});
    const std::int32_t wall = AddWall(0, 0.0);
    const auto table = BuildHostTable(host_.State());
    const auto bodies = reinterpret_cast<tectora::SlotFunc<tectora::kSlotModel3DGetElementBodies>>(
        table[tectora::kSlotModel3DGetElementBodies]);
    const auto count = reinterpret_cast<tectora::SlotFunc<tectora::kSlotModel3DGetCount>>(
        table[tectora::kSlotModel3DGetCount]);
    const auto component = reinterpret_cast<tectora::SlotFunc<tectora::kSlotModel3DGetComponent>>(
        table[tectora::kSlotModel3DGetComponent]);
    std::int32_t range[2] = {0, 0};
    ASSERT_EQ(bodies(0u, 1, wall, range), 0);
    EXPECT_EQ(range[0], 2);
    EXPECT_EQ(range[1], 1);
    std::int32_t n = 0;
    EXPECT_EQ(count(0u, 1, &n), 0);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(count(0u, 2, &n), 0);
    EXPECT_EQ(n, 1);  // no body read yet: the model's own polygon list

    std::array<std::uint8_t, 248> record{};
    auto fetch = [&](std::uint32_t kind, std::uint32_t index) {
        record.fill(0);
        std::memcpy(record.data(), &kind, 4);
        std::memcpy(record.data() + 4, &index, 4);
        return component(0u, record.data());
    };
    ASSERT_EQ(fetch(1, 2), 0);
    EXPECT_EQ(ReadRecordField<std::int32_t>(record.data(), 124), 8);
    EXPECT_EQ(count(0u, 2, &n), 0);
    EXPECT_EQ(n, 6);
    EXPECT_EQ(fetch(4, 12), 0);
    EXPECT_EQ(fetch(4, 13), tectora::APIERR_MODEL3DFAIL);
    // Material 1 is the project's first material.
    EXPECT_EQ(fetch(7, 1), 0);
    EXPECT_EQ(fetch(7, 9), tectora::APIERR_MODEL3DFAIL);
    // Back on the injected body, its numbers count in the model's lists again.
    ASSERT_EQ(fetch(1, 1), 0);
    ASSERT_EQ(fetch(2, 1), 0);
    EXPECT_EQ(ReadRecordField<std::int16_t>(record.data(), 22), 9);
}

// Every reading of a wall's offset in the host lays its faces alike: code 0 from -offset to the
// left of the reference line, codes 1 and 3 centred (the offset not read), code 2 from offset to
// the right. The straight wall's body and its outline among the walls, and a curved wall's
// body (between its faces' arcs round the centre), lie where the code names.
TEST_F(HostModelBodiesTest, EveryWallLiesBetweenTheFacesItsReferenceCodeNames) {
    struct Case {
        std::int32_t code;
        double offset;
        double right, left;  // the faces across the line, left positive
    };
    const Case cases[] = {
        {0, 0.0, 0.0, 0.3},    {0, 0.3, -0.3, 0.0},  {0, 0.1, -0.1, 0.2},
        {1, 0.0, -0.15, 0.15}, {1, -0.15, -0.15, 0.15}, {3, 0.2, -0.15, 0.15},
        {2, 0.0, -0.3, 0.0},   {2, 0.3, 0.0, 0.3},   {2, 0.1, -0.2, 0.1},
    };
    constexpr double kHalfTurn = std::numbers::pi / 2.0;
    for (const Case& c : cases) {
        for (const double arc : {0.0, kHalfTurn, -kHalfTurn}) {
            SCOPED_TRACE(testing::Message() << "code " << c.code << " offset " << c.offset
                                            << " arc " << arc);
            // From (1, 2) to (5, 2); the arcs' centres lie 2 to the left or to the right of
            // the chord's middle, 2 sqrt 2 from the ends.
            const std::int32_t wall =
                AddElement(HostType::kWall,
                           {{96, 2.5}, {112, 0.3}, {120, 0.3}, {128, c.offset}, {136, c.offset},
                            {208, 1.0}, {216, 2.0}, {224, 5.0}, {232, 2.0}, {280, arc}},
                           {{88, 0}, {92, c.code}});
            const std::vector<HostModelBody> bodies =
                BuildElementBodies(host_.State(), HostType::kWall, wall);
            ASSERT_EQ(bodies.size(), 1u);
            ExpectClosed(bodies[0]);
            double low = 1e300, high = -1e300;
            const double centreY = arc > 0.0 ? 4.0 : 0.0;
            for (const HostModelVertex& v : bodies[0].vertices) {
                const double across = arc == 0.0 ? v.y - 2.0 : std::hypot(v.x - 3.0, v.y - centreY);
                low = std::min(low, across);
                high = std::max(high, across);
            }
            const double rho = 2.0 * std::sqrt(2.0);
            if (arc == 0.0) {
                EXPECT_NEAR(low, c.right, 1e-12);
                EXPECT_NEAR(high, c.left, 1e-12);
                const auto relations = ComputeWallRelations(Project().elements, Project().storeys,
                                                            wall);
                ASSERT_TRUE(relations.has_value());
                // The outline is counted from 1.
                ASSERT_GE(relations->outline.size(), 5u);
                for (std::size_t k = 1; k < relations->outline.size(); ++k) {
                    EXPECT_GE(relations->outline[k].y - 2.0, c.right - 1e-12);
                    EXPECT_LE(relations->outline[k].y - 2.0, c.left + 1e-12);
                }
                EXPECT_NEAR(relations->outline[3].y - 2.0, c.left, 1e-12);
                EXPECT_NEAR(relations->outline[1].y - 2.0, c.right, 1e-12);
            } else if (arc > 0.0) {
                // The centre lies to the left: a face further left lies nearer to it.
                EXPECT_NEAR(low, rho - c.left, 1e-12);
                EXPECT_NEAR(high, rho - c.right, 1e-12);
            } else {
                EXPECT_NEAR(low, rho + c.right, 1e-12);
                EXPECT_NEAR(high, rho + c.left, 1e-12);
            }
            EXPECT_GT(PlanArea(bodies[0], 2), 0.0);  // the top faces up
            Project().elements.Delete(HostType::kWall, wall);
        }
    }
}

}  // namespace host_model_bodies_test
