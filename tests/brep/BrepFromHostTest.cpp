// Tests of the B-rep of a host element, built from its wall parameters or the host's 3D model.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementMemo.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/libparts/ScriptTextBuffer.h"
#include "brep/BrepBodyWriter.h"
#include "geometry/PagedArrayEdit.h"
#include "platform/host/HostModel3D.h"
#include "platform/host/HostScriptBodies.h"
#include "tests/addon/elements/ElementsTestHost.h"
#include "tests/addon/elements/LibPartTestSupport.h"
#include "tests/brep/BrepTestSupport.h"
#include "tests/geometry/VectorExpect.h"

namespace brep_from_host_test {

namespace {

using Ints = std::vector<std::int32_t>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The body statements of a B-rep of one solid.
std::string BodyScript(const CManSolBRep& brep) {
    PagedArray<std::int32_t> stream = brep.faceStream;
    CutArray(stream, stream.Count() - 1);
    ScriptTextBuffer script;
    WriteBrepBody(brep.vertices, stream, brep.faceStarts, script);
    std::string text;
    for (std::int32_t i = 0; i < script.Count(); ++i) text += script.GetAt(i).CStr();
    return text;
}

std::string CubeScript() {
    CManSolBRep cube(1.0);
    FillUnitCube(cube);
    return BodyScript(cube);
}

// A quadrilateral 2 by 1 on z = 0, facing up.
constexpr const char* kQuad =
    "VERT 0, 0, 0\nVERT 2, 0, 0\nVERT 2, 1, 0\nVERT 0, 1, 0\nEDGE 1, 2, 1, -1, 0\n"
    "EDGE 2, 3, 1, -1, 0\nEDGE 3, 4, 1, -1, 0\nEDGE 4, 1, 1, -1, 0\nPGON 4, 0, -1, 1, 2, 3, 4\n"
    "BODY 0\n";

Matrix3x4 Identity() {
    Matrix3x4 m;
    m.SetIdentity();
    return m;
}

// A started host whose record 0 names an element; bodies are injected into its 3D model.
class BrepFromHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host_.Started());
        records_ = AllocRecords(1);
        ClearRecord(records_, 0);
        UseElement(ObjectTypeId(), 1);
    }
    void TearDown() override {
        FreeRecordMemo(records_, 0);
        FreeRecords(&records_);
    }

    HostModel3D& Model() { return host_.Host().State().Part<HostModel3D>(); }

    void UseElement(std::int32_t type, std::int32_t index) {
        SetRecordType(records_, 0, type);
        SetRecordIndex(records_, 0, index);
    }

    // The script's bodies as the 3D model of the record's element, each with the matrix.
    std::vector<HostModelBody>& Inject(const std::string& script,
                                       const Matrix3x4& matrix = Identity()) {
        HostModel3D& model = Model();
        const auto first = static_cast<std::int32_t>(model.bodies.size() + 1);
        std::vector<HostModelBody> bodies = ReadScriptBodies(script);
        for (HostModelBody& body : bodies) {
            body.elementType = GetRecordType(records_, 0);
            body.elementIndex = GetRecordIndex(records_, 0);
            for (int k = 0; k < 12; ++k) body.transformation[k] = matrix.rows[k / 4][k % 4];
            model.bodies.push_back(body);
        }
        model.elementBodies[{GetRecordType(records_, 0), GetRecordIndex(records_, 0)}] = {
            first, static_cast<std::int32_t>(bodies.size())};
        return model.bodies;
    }

    ElementsTestHost host_;
    ElemRecords records_ = nullptr;
};

}  // namespace

TEST_F(BrepFromHostTest, AClosedBodyBecomesOneSolid) {
    Inject(CubeScript());
    CManSolBRep brep(records_, 0, 1.0, Identity(), false);
    ASSERT_TRUE(brep.valid);
    EXPECT_EQ(brep.vertices.Count(), 8);
    EXPECT_EQ(brep.faceStarts.Count(), 6);
    EXPECT_EQ(Entries(brep.solidEnds), (Ints{brep.faceStream.Count() - 1}));
    CManSolBRep cube(1.0);
    FillUnitCube(cube);
    EXPECT_TRUE(brep.IsEqual(cube));
    ExpectVector(brep.boxMin, {0, 0, 0});
    ExpectVector(brep.boxMax, {1, 1, 1});
    ExpectVector(brep.axis, {0, 0, 1});
    ExpectVector(brep.refDirection, {1, 0, 0});
}

TEST_F(BrepFromHostTest, BricksAndExtrusionsOfAScriptBecomeClosedSolids) {
    struct Case {
        const char* name;
        const char* script;
        std::int32_t faces;
        double volume;
        P3Vector low, high;
    };
    const Case cases[] = {
        {"brick under a quarter turn", "XFORM 0,-1,0,10, 1,0,0,20, 0,0,1,30\nBRICK 1, 2, 3\n", 6,
         6.0, {8, 20, 30}, {10, 21, 33}},
        {"brick in a mirrored frame", "XFORM -1,0,0,0, 0,1,0,0, 0,0,1,0\nADDY 1\nBRICK 1, 2, 3\n",
         6, 6.0, {-1, 1, 0}, {0, 3, 3}},
        {"brick of negative height", "ADDX 2\nBRICK 1, 1, -2\nDEL 1\n", 6, 2.0, {2, 0, -2},
         {3, 1, 0}},
        {"clockwise rectangle",
         "EXTRUDE 5, 0, 0, 2, 255, 0,0,0, 0,3,0, 4,3,0, 4,0,0, 0,0,0\n", 6, 24.0, {0, 0, 0},
         {4, 3, 2}},
        {"slanting L-shape",
         "EXTRUDE 7, 1, 0, 2, 255, 0,0,0, 2,0,0, 2,1,0, 1,1,0, 1,2,0, 0,2,0, 0,0,0\n", 8, 6.0,
         {0, 0, 0}, {3, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model().bodies.clear();
        Inject(c.script);
        CManSolBRep brep(records_, 0, 1.0, Identity(), false);
        ASSERT_TRUE(brep.valid);
        EXPECT_EQ(brep.faceStarts.Count(), c.faces);
        EXPECT_EQ(brep.solidEnds.Count(), 1);
        double volume = 0.0;
        EXPECT_TRUE(brep.GetAreaAndVolume(nullptr, &volume, 1.0, 1.0));
        EXPECT_NEAR(volume, c.volume, 1e-9);
        ExpectVector(brep.boxMin, c.low);
        ExpectVector(brep.boxMax, c.high);
    }
}

TEST_F(BrepFromHostTest, EveryFaceOfAnOpenBodyBecomesAThinSolidBehindIt) {
    struct Case {
        const char* name;
        std::string script;
        std::int32_t vertices, faces, solids;
    };
    const std::string quad = kQuad;
    std::string noStart = quad;
    noStart.replace(noStart.find("EDGE 1, 2"), 9, "EDGE 0, 2");
    // A second quad standing on the first one's edge from (2, 0) to (2, 1).
    std::string fold = quad;
    fold.replace(fold.find("PGON"), std::string::npos,
                 "VERT 2, 0, 1\nVERT 2, 1, 1\nEDGE 2, 5, 2, -1, 0\nEDGE 5, 6, 2, -1, 0\n"
                 "EDGE 6, 3, 2, -1, 0\nPGON 4, 0, -1, 1, 2, 3, 4\nPGON 4, 0, -1, -2, 5, 6, 7\n"
                 "BODY 0\n");
    const Case cases[] = {
        {"one quadrilateral", quad, 8, 6, 1},
        // The edge whose start vertex is 0 is left out: a triangle remains (vertex 1, the end
        // of another edge, still counts).
        {"an edge from vertex 0", noStart, 7, 5, 1},
        {"two faces on a fold", fold, 14, 12, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model().bodies.clear();
        Inject(c.script);
        CManSolBRep brep(records_, 0, 1.0, Identity(), false);
        ASSERT_TRUE(brep.valid);
        EXPECT_EQ(brep.vertices.Count(), c.vertices);
        EXPECT_EQ(brep.faceStarts.Count(), c.faces);
        EXPECT_EQ(brep.solidEnds.Count(), c.solids);
        for (std::int32_t i = 0; i < brep.faceStream.Count(); ++i) {
            EXPECT_GE(brep.faceStream.GetAt(i), -3);
        }
    }
    Model().bodies.clear();
    Inject(quad);
    CManSolBRep slab(records_, 0, 1.0, Identity(), false);
    ExpectVector(slab.boxMin, {0, 0, -0.001});
    ExpectVector(slab.boxMax, {2, 1, 0});
    double volume = 0.0;
    slab.GetAreaAndVolume(nullptr, &volume, 1.0, 1.0);
    EXPECT_NEAR(volume, 0.002, 1e-12);
}

TEST_F(BrepFromHostTest, NothingBuiltLeavesTheBrepNotValid) {
    CManSolBRep none(1.0);
    EXPECT_FALSE(none.BuildFromModel3D(records_, 0, Identity(), false));
    CManSolBRep empty(records_, 0, 1.0, Identity(), false);
    EXPECT_FALSE(empty.valid);
    EXPECT_EQ(empty.vertices.Count(), 0);
    EXPECT_EQ(empty.faceStream.Count(), 0);
    struct Case {
        const char* name;
        std::int32_t otherType;    // the bodies belong to another element of this type, or 0
        bool inconsistent;         // both faces run edge 1 the same way
        std::int32_t vertexCount;  // the ends of edges read before the walk stopped
    };
    const Case cases[] = {{"bodies of another element only", SlabTypeId(), false, 0},
                          {"an inconsistent component", 0, true, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model().bodies.clear();
        Model().elementBodies.clear();
        if (c.otherType != 0) UseElement(c.otherType, 1);
        std::vector<HostModelBody>& bodies = Inject(CubeScript());
        if (c.inconsistent) bodies[0].polygonEdges[4] = 1;
        UseElement(ObjectTypeId(), 1);
        CManSolBRep brep(records_, 0, 1.0, Identity(), true);
        EXPECT_FALSE(brep.valid);
        EXPECT_EQ(brep.vertices.Count(), c.vertexCount);
        EXPECT_EQ(brep.faceStream.Count(), 0);
    }
}

TEST_F(BrepFromHostTest, AWallWithGablesIsBuiltFromTheModel) {
    ASSERT_TRUE(GetElementDefaults(records_, 0, WallTypeId(), false));
    std::uint8_t* wall = GetRecordPtr(records_, 0)->element;
    for (const auto& [offset, value] : {std::pair<std::size_t, double>{96, 2.5},
                                        {112, 0.3},
                                        {120, 0.3},
                                        {208, 1.0},
                                        {216, 2.0},
                                        {224, 5.0},
                                        {232, 2.0}}) {
        WriteRecordField<double>(wall, offset, value);
    }
    WriteRecordField<std::int32_t>(wall, 88, 0);
    ASSERT_EQ(CreateRecordElement(records_, 0), 0);
    ASSERT_GT(GetRecordIndex(records_, 0), 0);
    CManSolBRep fromParameters(records_, 0, 1.0, Identity(), false);
    ASSERT_TRUE(fromParameters.valid);
    // The builder from parameters ends every loop with -1; the one from the model does not.
    EXPECT_EQ(fromParameters.faceStream.GetAt(4), -1);
    ASSERT_TRUE(AllocGables(records_, 0, 1));
    CManSolBRep fromModel(records_, 0, 1.0, Identity(), false);
    ASSERT_TRUE(fromModel.valid);
    EXPECT_EQ(fromModel.faceStream.GetAt(4), -2);
    EXPECT_EQ(fromModel.vertices.Count(), 8);
    // The stand-in's wall body is the box of the wall's parameters, vertex for vertex.
    for (std::int32_t k = 0; k < 8; ++k) {
        ExpectVector(fromModel.vertices.GetAt(k), fromParameters.vertices.GetAt(k));
    }
}

TEST_F(BrepFromHostTest, TakesRawCoordinatesWhenTheBodyMatrixIsThePlacement) {
    host_.Project().storeys.Reset(0, {3.0});
    Matrix3x4 body;
    body.SetRotationZ(5.0, 6.0, 3.0, std::numbers::pi / 2);
    Inject(CubeScript(), body);
    Matrix3x4 placement;
    placement.SetRotationZ(5.0, 6.0, 0.0, std::numbers::pi / 2);
    Matrix3x4 nearly = placement;
    nearly.rows[0][3] += 5e-6;
    Matrix3x4 elsewhere;
    elsewhere.SetRotationZ(9.0, 9.0, 9.0, 0.0);
    struct Case {
        const char* name;
        Matrix3x4 placement;
        bool relative;
        P3Vector vertex1;  // where body vertex (1, 0, 0) lands
    };
    const Case cases[] = {{"the placement within 1e-5", nearly, true, {1, 0, 0}},
                          {"an identity placement", Identity(), true, {5, 7, 0}},
                          {"not relative", elsewhere, false, {5, 7, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CManSolBRep brep(records_, 0, 1.0, c.placement, c.relative);
        ASSERT_TRUE(brep.valid);
        ExpectVector(brep.vertices.GetAt(1), c.vertex1);
        ExpectVector(brep.origin,
                     {c.placement.rows[0][3], c.placement.rows[1][3], c.placement.rows[2][3]});
    }
}

TEST_F(BrepFromHostTest, ANonFiniteCoordinateOrTransformLeavesItNotValid) {
    enum class Spoil { kVertex, kBodyMatrix, kPlacement };
    for (const Spoil spoil : {Spoil::kVertex, Spoil::kBodyMatrix, Spoil::kPlacement}) {
        SCOPED_TRACE(static_cast<int>(spoil));
        Model().bodies.clear();
        std::vector<HostModelBody>& bodies = Inject(CubeScript());
        Matrix3x4 placement = Identity();
        if (spoil == Spoil::kVertex) bodies[0].vertices[5].y = kNaN;
        if (spoil == Spoil::kBodyMatrix) bodies[0].transformation[0] = kNaN;
        if (spoil == Spoil::kPlacement) placement.rows[1][3] = kNaN;
        CManSolBRep brep(records_, 0, 1.0, placement, spoil == Spoil::kPlacement);
        EXPECT_FALSE(brep.valid);
        for (std::int32_t i = 0; i < brep.vertices.Count(); ++i) {
            const P3Vector& p = brep.vertices.GetAt(i);
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << i;
        }
    }
}

TEST(BrepFromHostRoundTripTest, AnIfcBrepReadsBackFromItsLibraryPart) {
    FixtureModel model("host-round-trip.ifc", "brep");
    ASSERT_TRUE(model.Started());
    LibPartFolder folder;
    CManSolBRep imported(model.Get<IFC_Hnd>(400), 1.0, 1);
    ASSERT_TRUE(imported.valid);
    ASSERT_EQ(imported.vertices.Count(), 12);
    ElemRecords records = AllocRecords(1);
    ClearRecord(records, 0);
    SetRecordType(records, 0, ObjectTypeId());
    ASSERT_TRUE(imported.WriteLibraryPart(records, 0, ObjectTypeId(), "IFCPROXY_ARBITRARY", "PR",
                                          nullptr, nullptr));
    const double angle = std::atan2(imported.refDirection.y, imported.refDirection.x);
    std::uint8_t* object = GetRecordPtr(records, 0)->element;
    WriteRecordField<double>(object, ElementField::kObjectX, imported.origin.x);
    WriteRecordField<double>(object, ElementField::kObjectY, imported.origin.y);
    WriteRecordField<double>(object, ElementField::kObjectLevel, imported.origin.z);
    WriteRecordField<double>(object, ElementField::kObjectAngle, angle);
    ASSERT_EQ(CreateRecordElement(records, 0), 0);
    Matrix3x4 placement;
    placement.SetRotationZ(imported.origin.x, imported.origin.y, imported.origin.z, angle);
    for (const bool relative : {true, false}) {
        SCOPED_TRACE(relative);
        CManSolBRep host(records, 0, 1.0, relative ? placement : Identity(), relative);
        ASSERT_TRUE(host.valid);
        EXPECT_EQ(host.vertices.Count(), 12);
        EXPECT_EQ(host.faceStarts.Count(), 8);
        EXPECT_TRUE(host.IsEqual(imported));
        EXPECT_TRUE(imported.IsEqual(host));
    }
    FreeRecordMemo(records, 0);
    FreeRecords(&records);
}

}  // namespace brep_from_host_test
