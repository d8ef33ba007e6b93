// Tests of the storey of extrusions.ifc imported through the extrusion model: the host columns,
// beams and zones its solids become, the objects of those that do not fit, where each stands,
// and its proxies.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/host/Model3D.h"
#include "brep/CManSolBRep.h"
#include "exchange/drivers/SpaceImport.h"
#include "exchange/properties/ElementParams.h"
#include "extrusions/CAttDrExSeg.h"
#include "extrusions/ProxyImport.h"
#include "platform/host/HostLibrary.h"
#include "tests/extrusions/ExtrusionsStoreyTest.h"

namespace extrusion_import_test {

namespace {

constexpr double kPi = std::numbers::pi;

class ExtrusionImportTest : public ExtrusionsStoreyTest {
protected:
    // Dispatches the instance and answers the last element of the type, which stays valid until
    // the next element is made.
    const HostElement& Imported(std::uint32_t number, std::int32_t type) {
        Dispatch(number);
        const HostElement* element = Elements().Find(type, Elements().Count(type));
        static const HostElement kNone{};
        return element != nullptr ? *element : kNone;
    }
    static double Real(const HostElement& element, std::size_t offset) {
        return ReadRecordField<double>(element.record, offset);
    }
    // The "IFCS" text of the part the object places.
    std::string PartKind(const HostElement& object) {
        const HostLibPart* part = model_.Host().State().Part<HostLibrary>().Get(
            ReadRecordField<std::int32_t>(object.record, ElementField::kLibPart));
        if (part == nullptr) return "<no part>";
        const HostLibSection* kind = part->Section(tectora::FourCc("IFCS"), 0xFFFF);
        return kind == nullptr ? "" : std::string(kind->data.begin(), kind->data.end());
    }
};

TEST_F(ExtrusionImportTest, ColumnsThatStandUprightBecomeHostColumns) {
    struct Case {
        std::uint32_t number;
        std::uint8_t round;
        double width, depth, angle, centreX, centreY;
    };
    // The turned section's centre: the middle of its corners (0, 0) and (0.3, 0.5) turned.
    const double c = std::cos(kPi / 6);
    const double s = std::sin(kPi / 6);
    const Case cases[] = {
        {39, 0, 0.5, 0.3, kPi / 6, 1.0 + (0.3 * c - 0.5 * s) / 2, 1.0 + (0.3 * s + 0.5 * c) / 2},
        {48, 1, 0.4, 0.4, 0.0, 3.0, 1.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.number);
        const HostElement& column = Imported(k.number, ColumnTypeId());
        EXPECT_EQ(column.record[ElementField::kColumnRound], k.round);
        EXPECT_NEAR(Real(column, ElementField::kColumnCoreWidth), k.width, 1e-12);
        EXPECT_NEAR(Real(column, ElementField::kColumnCoreDepth), k.depth, 1e-12);
        EXPECT_NEAR(Real(column, ElementField::kColumnAngle), k.angle, 1e-12);
        EXPECT_NEAR(Real(column, ElementField::kColumnCentreX), k.centreX, 1e-12);
        EXPECT_NEAR(Real(column, ElementField::kColumnCentreY), k.centreY, 1e-12);
        EXPECT_NEAR(Real(column, ElementField::kColumnHeight), 3.0, 1e-12);
        // The storey's placement lifts it 3 over the host's only storey, at level 0.
        EXPECT_NEAR(Real(column, ElementField::kColumnBaseOffset), 3.0, 1e-12);
    }
}

TEST_F(ExtrusionImportTest, HorizontalBeamsOfPlainSectionsBecomeHostBeams) {
    struct Case {
        const char* name;
        std::uint32_t number;
        double line[4];
        double width, offset, level, height;
    };
    const Case cases[] = {
        {"bounding box", 64, {4.0, 0.0, 4.0, 0.3}, 4.0, 2.0, 3.5, 0.5},
        {"origin 0.05 off the centre line", 81, {0.0, 5.0, 4.0, 5.0}, 0.2, 0.05, 5.9, 0.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HostElement& beam = Imported(c.number, BeamTypeId());
        EXPECT_NEAR(Real(beam, ElementField::kBeamBeginX), c.line[0], 1e-12);
        EXPECT_NEAR(Real(beam, ElementField::kBeamBeginY), c.line[1], 1e-12);
        EXPECT_NEAR(Real(beam, ElementField::kBeamEndX), c.line[2], 1e-12);
        EXPECT_NEAR(Real(beam, ElementField::kBeamEndY), c.line[3], 1e-12);
        EXPECT_NEAR(Real(beam, ElementField::kBeamWidth), c.width, 1e-12);
        EXPECT_NEAR(Real(beam, ElementField::kBeamOffset), c.offset, 1e-12);
        EXPECT_NEAR(Real(beam, ElementField::kBeamLevel), c.level, 1e-12);
        EXPECT_NEAR(Real(beam, ElementField::kBeamHeight), c.height, 1e-12);
    }
}

TEST_F(ExtrusionImportTest, ABeamKeepsTheSideOfItsOffset) {
    // The beam 0.05 left of its origin, and its twin shape 0.05 to the right.
    struct Case {
        std::uint32_t shape;
        double offset;
    };
    const IFC_LocalPlacement_Hnd placement = model_.Get<IFC_LocalPlacement_Hnd>(80);
    for (const Case& c : {Case{77, 0.05}, Case{88, -0.05}}) {
        SCOPED_TRACE(c.shape);
        CAttDrExSeg model(model_.Get<IFC_ProductShape_Hnd>(c.shape), placement, 1000.0, 1.0,
                          kRepresentationStandard);
        ASSERT_TRUE(model.FitsHostBeam());
        model.PrepareBeam();
        ElemRecords records = AllocRecords(1);
        ASSERT_TRUE(SetupImportElement(records, 0, BeamTypeId()));
        ASSERT_TRUE(model.CreateHostBeam(records, 0, ""));
        const std::uint8_t* host = GetRecordPtr(records, 0)->element;
        EXPECT_NEAR(ReadRecordField<double>(host, ElementField::kBeamOffset), c.offset, 1e-12);
        EXPECT_NEAR(ReadRecordField<double>(host, ElementField::kBeamBeginY), 5.0, 1e-12);
        EXPECT_NEAR(ReadRecordField<double>(host, ElementField::kBeamEndY), 5.0, 1e-12);
        FreeRecords(&records);
    }
}

TEST_F(ExtrusionImportTest, WhatFitsNoHostElementBecomesAnObjectWhereTheProductStands) {
    struct Case {
        const char* name;
        std::uint32_t number;
        const char* kind;
        double x, y, level;
    };
    const Case cases[] = {
        {"leaning column", 59, "IFCCOLUMN_STANDARD", 5.0, 1.0, 3.0},
        {"beam turned about its axis", 100, "IFCBEAM_STANDARD", 0.0, 7.0, 5.5},
        {"covering", 124, "IFCCOVERING_STANDARD", 7.0, 1.0, 3.0},
        {"furniture of a box", 136, "IDS_IFCFURNITURE_STANDARD", 9.0, 1.0, 3.0},
        {"proxy of a B-rep", 182, "IFCPROXY_ARBITRARY", 11.0, 1.0, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HostElement& object = Imported(c.number, ObjectTypeId());
        EXPECT_EQ(PartKind(object), c.kind);
        EXPECT_NEAR(Real(object, ElementField::kObjectX), c.x, 1e-12);
        EXPECT_NEAR(Real(object, ElementField::kObjectY), c.y, 1e-12);
        EXPECT_NEAR(Real(object, ElementField::kObjectLevel), c.level, 1e-12);
    }
    EXPECT_TRUE(model_.NewReportLines().empty());
}

TEST_F(ExtrusionImportTest, AnObjectOfAGeneratedPartHasItsSolidInTheHostModel) {
    struct Case {
        const char* name;
        std::uint32_t number;
        std::int32_t vertices, polygons;
        double height, volume;
    };
    // The column's brick of 0.3 by 0.5 by 3 leans by 10 degrees.
    const Case cases[] = {
        {"furniture of a box", 136, 8, 6, 0.75, 1.2 * 0.8 * 0.75},
        {"leaning column", 59, 8, 6,
         3.0 * std::cos(10.0 * kPi / 180.0) + 0.3 * std::sin(10.0 * kPi / 180.0), 0.3 * 0.5 * 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HostElement& object = Imported(c.number, ObjectTypeId());
        const std::int32_t index = Elements().Count(ObjectTypeId());
        std::int32_t first = 0;
        std::int32_t count = 0;
        ASSERT_EQ(GetElementBodies3D(ObjectTypeId(), index, &first, &count), 0);
        ASSERT_EQ(count, 1);
        Model3DBody body{};
        ASSERT_EQ(Get3DBody(first, &body), 0);
        EXPECT_EQ(body.vertexCount, c.vertices);
        EXPECT_EQ(body.polygonCount, c.polygons);
        EXPECT_EQ(body.elementIndex, index);
        EXPECT_NEAR(body.transformation[3], Real(object, ElementField::kObjectX), 1e-12);
        EXPECT_NEAR(body.transformation[7], Real(object, ElementField::kObjectY), 1e-12);
        // The body read last lends its vertices, in the object's own frame.
        double low[3] = {1e9, 1e9, 1e9};
        double high[3] = {-1e9, -1e9, -1e9};
        for (std::int32_t k = 1; k <= body.vertexCount; ++k) {
            double point[3] = {};
            ASSERT_EQ(Get3DVertex(k, point), 0);
            for (int i = 0; i < 3; ++i) {
                low[i] = std::fmin(low[i], point[i]);
                high[i] = std::fmax(high[i], point[i]);
            }
        }
        EXPECT_NEAR(high[2] - low[2], c.height, 1e-9);

        ElemRecords records = AllocRecords(1);
        ClearRecord(records, 0);
        SetRecordType(records, 0, ObjectTypeId());
        SetRecordIndex(records, 0, index);
        Matrix3x4 identity;
        identity.SetIdentity();
        CManSolBRep brep(records, 0, 1.0, identity, false);
        FreeRecords(&records);
        ASSERT_TRUE(brep.valid);
        EXPECT_EQ(brep.solidEnds.Count(), 1);
        double volume = 0.0;
        EXPECT_TRUE(brep.GetAreaAndVolume(nullptr, &volume, 1.0, 1.0));
        EXPECT_NEAR(volume, c.volume, 1e-9);
    }
}

TEST_F(ExtrusionImportTest, SpacesBecomeCounterClockwiseZonesAtTheLevelOfTheirOutline) {
    ImportSpace(model_.Get<IFC_Space_Hnd>(214));
    ImportSpace(model_.Get<IFC_Space_Hnd>(229));
    const HostElementStore& zones = Elements();
    ASSERT_EQ(zones.Count(ZoneTypeId()), 2);
    const HostElement& kitchen = *zones.Find(ZoneTypeId(), 1);
    const HostElement& round = *zones.Find(ZoneTypeId(), 2);
    EXPECT_EQ(
        std::string(reinterpret_cast<const char*>(kitchen.record.data()) + ElementField::kZoneName),
        "Kitchen");
    for (const HostElement* zone : {&kitchen, &round}) {
        EXPECT_NEAR(Real(*zone, ElementField::kZoneLevel), 3.0, 1e-12);
        EXPECT_NEAR(Real(*zone, ElementField::kZoneHeight), 2.5, 1e-12);
    }
    // The circle of radius 1 about (7, 11.5) in four quarter arcs bulging outward.
    const HostBlock& points = round.memo.handles[0];
    ASSERT_TRUE(points.has_value());
    ASSERT_EQ(points->size(), 6u * 16);
    const double expected[5][2] = {{7, 10.5}, {8, 11.5}, {7, 12.5}, {6, 11.5}, {7, 10.5}};
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_NEAR(ReadRecordField<double>(points->data(), 16 * (k + 1)), expected[k][0], 1e-12);
        EXPECT_NEAR(ReadRecordField<double>(points->data(), 16 * (k + 1) + 8), expected[k][1],
                    1e-12);
    }
    const HostBlock& arcs = round.memo.handles[2];
    ASSERT_TRUE(arcs.has_value());
    ASSERT_EQ(arcs->size(), 4u * 16);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(ReadRecordField<std::int32_t>(arcs->data(), 16 * k), static_cast<int>(k + 1));
        EXPECT_NEAR(ReadRecordField<double>(arcs->data(), 16 * k + 8), kPi / 2, 1e-12);
    }
}

TEST_F(ExtrusionImportTest, AProxyWithoutShapeIsReportedAndMakesNothing) {
    ElemRecords records = AllocRecords(1);
    EXPECT_FALSE(CreateProxyElement(model_.Get<IFC_Proxy_Hnd>(183), records, 0));
    FreeRecords(&records);
    EXPECT_EQ(model_.NewReportLines(),
              std::vector<std::string>{
                  "Warning: Proxy hasn't LocalPlacement or ProductShape. InstNum:#183 !\r"});
    CXImportContext context{};
    ImportProxy(context, model_.Get<IFC_Proxy_Hnd>(183));
    EXPECT_EQ(Elements().Count(ObjectTypeId()), 0);
}

}  // namespace

}  // namespace extrusion_import_test
