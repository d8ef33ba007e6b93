// Tests of the segment writers: hand-made segments written in file units, and the shapes of
// tests/extrusions/fixtures/segment-writers.ifc read, written and read back.
#include <gtest/gtest.h>

#include <string>

#include "exchange/export/CXExportBuilder.h"
#include "exchange/shapes/ProductShapeBuild.h"
#include "extrusions/CAttDrExSeg.h"
#include "tests/exchange/ExportModelSupport.h"
#include "tests/extrusions/ExtrusionTestModels.h"
#include "tests/geometry/VectorExpect.h"

namespace {

constexpr double kMillimetres = 1000.0;
constexpr double kQuarter = 3.141592653589793 / 2;

// Writes through a builder over the started host's exchange file.
class SegmentWritersTest : public ExportModelTest {
protected:
    // The text of record #n of the file written so far.
    std::string RecordOf(const IFC_Hnd& handle) { return Record(Data(), handle.GetNumber()); }
    // The entity name that record #n starts with.
    std::string EntityOf(const IFC_Hnd& handle) {
        const std::string record = RecordOf(handle);
        return record.substr(0, record.find('('));
    }

    CXExportBuilder builder_{&file_, nullptr, nullptr};
};

// A segment model in metres written in millimetres.
struct MetreModel {
    MetreModel() { model.lengthUnitFactor = kMillimetres; }
    CAttDrExSeg model{kSegmentModel};
};

// A transformation whose Z row is zero: it has no inverse.
LocalTran FlatTransform() {
    return LocalTran(P3Vector::XAxis, P3Vector::YAxis, P3Vector::Origin, P3Vector::Origin);
}

}  // namespace

TEST_F(SegmentWritersTest, WritesAnExtrudedRectangleInFileUnitsOnTheSharedFrame) {
    MetreModel m;
    AddSegment(m.model, kSegmentExtruded, kProfileRectangle, Rectangle(1.0, 2.0), 3.0);
    xL<IFC_AttDrivenExtrudedSegment_Hnd> list;
    list.MakeEmpty();
    ASSERT_TRUE(m.model.WriteSegments(builder_, list));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(Data(),
              "#1=IFCDIRECTION((1.,0.));\n"
              "#2=IFCCARTESIANPOINT((0.,0.));\n"
              "#3=IFCAXIS2PLACEMENT2D(#2,#1);\n"
              "#4=IFCRECTANGLEPROFILEDEF(#3,.AREA.,1000.,2000.);\n"
              "#5=IFCDIRECTION((1.,0.,0.));\n"
              "#6=IFCDIRECTION((0.,0.,1.));\n"
              "#7=IFCCARTESIANPOINT((0.,0.,0.));\n"
              "#8=IFCAXIS2PLACEMENT3D(#7,#6,#5);\n"
              "#9=IFCATTDRIVENEXTRUDEDSEGMENT(*,*,3000.,#8,#4);\n");
    // The Position's origin and axes are the builder's own.
    EXPECT_EQ(builder_.NewPoint(0, 0, 0).GetNumber(), 7u);
    EXPECT_EQ(builder_.NewDirection(P3Vector::ZAxis).GetNumber(), 6u);
    EXPECT_EQ(builder_.NewDirection(P3Vector::XAxis).GetNumber(), 5u);
}

// A rectangle of no extent along a side is written flat, its sides as they are; the profile's
// direction comes from the second side when the first has no length.
TEST_F(SegmentWritersTest, WritesARectangleOfNoExtentFlat) {
    struct Case {
        const char* name;
        Ring ring;
        double depth;
        const char* direction;
        const char* profile;
        double writtenDepth;
    };
    const Case cases[] = {
        {"no depth", Rectangle(1.0, 2.0), 0.0, "(1.,0.)", ".AREA.,1000.,2000.", 0.0},
        {"a thousandth of a millimetre deep", Rectangle(1.0, 2.0), 1e-6, "(1.,0.)",
         ".AREA.,1000.,2000.", 1e-3},
        {"no width, turned a quarter",
         {{0, 0, 0}, {0, 0, 0}, {-2, 0, 0}, {-2, 0, 0}, {0, 0, 0}},
         3.0,
         "(0.,1.)",
         ".AREA.,0.,2000.",
         3000.0},
        {"no length", Rectangle(1.0, 0.0), 3.0, "(1.,0.)", ".AREA.,1000.,0.", 3000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MetreModel m;
        AddSegment(m.model, kSegmentExtruded, kProfileRectangle, c.ring, c.depth);
        IFC_AttDrivenExtrudedSegment_Hnd written;
        ASSERT_TRUE(m.model.WriteExtrudedRectangle(builder_, 0, 0.0, &written));
        EXPECT_NEAR(written.GetDepth(), c.writtenDepth, 1e-12);
        const IFC_AttDrivenProfileDef_Hnd profile = written.GetProfileDef();
        EXPECT_NE(RecordOf(profile).find(c.profile), std::string::npos) << RecordOf(profile);
        EXPECT_EQ(RecordOf(profile.GetPosition().GetRefDirection()),
                  std::string("IFCDIRECTION(") + c.direction + ")");
    }
}

// A rectangle of negative depth is refused before anything of it is made.
TEST_F(SegmentWritersTest, ARectangleOfNegativeDepthFailsLeavingNothing) {
    CAttDrExSeg model(kSegmentModel);
    AddSegment(model, kSegmentExtruded, kProfileRectangle, Rectangle(1.0, 2.0), -1.0);
    IFC_AttDrivenExtrudedSegment_Hnd written;
    EXPECT_FALSE(model.WriteExtrudedRectangle(builder_, 0, 0.0, &written));
    EXPECT_FALSE(written.IsLive());
    EXPECT_EQ(Data(), "");
}

TEST_F(SegmentWritersTest, WritesNothingForAPolygonModelAndNoSegmentsForAnEmptyOne) {
    CAttDrExSeg outline(kPolygonModel);
    AddSegment(outline, kSegmentExtruded, kProfileRectangle, Rectangle(1.0, 2.0), 3.0);
    CAttDrExSeg empty(kSegmentModel);
    xL<IFC_AttDrivenExtrudedSegment_Hnd> list;
    list.MakeEmpty();
    EXPECT_FALSE(outline.WriteSegments(builder_, list));
    EXPECT_TRUE(empty.WriteSegments(builder_, list));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(Data(), "");
}

TEST_F(SegmentWritersTest, RefusesSegmentsItHasNoWriterFor) {
    struct Case {
        const char* name;
        std::int32_t kind;
        std::int32_t profileKind;
        Ring ring;
        double depth;
        double endScale;
    };
    const Case cases[] = {
        {"morphed polygon", kSegmentMorphed, kProfilePolygon, Rectangle(1, 1), 1.0, 1.0},
        {"composite profile", kSegmentExtruded, kProfileComposite, Rectangle(1, 1), 1.0, 1.0},
        {"unknown kind", 4, kProfileRectangle, Rectangle(1, 1), 1.0, 1.0},
        {"flat circle",
         kSegmentExtruded,
         kProfileCircle,
         {{0.5, 0, 0}, {0, 0.5, 0}, {-0.5, 0, 0}, {0, -0.5, 0}, {0.5, 0, 0}},
         1.0,
         1.0},
        {"rectangle of four points",
         kSegmentExtruded,
         kProfileRectangle,
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
         1.0,
         1.0},
        {"polygon tapered to nothing", kSegmentTapered, kProfilePolygon, Rectangle(1, 1), 1.0, 0.0},
        {"tapered polygon of no depth", kSegmentTapered, kProfilePolygon, Rectangle(1, 1), 0.0,
         0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MetreModel m;
        AddSegment(m.model, c.kind, c.profileKind, c.ring, c.depth).endScale = c.endScale;
        xL<IFC_AttDrivenExtrudedSegment_Hnd> list;
        list.MakeEmpty();
        double stackHeight = 0.0;
        EXPECT_FALSE(m.model.WriteSegment(builder_, 0, list, &stackHeight));
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(stackHeight, 0.0);
    }
}

TEST_F(SegmentWritersTest, WritesAFlatPolygonWithTheLeastDepth) {
    MetreModel m;
    AddSegment(m.model, kSegmentExtruded, kProfilePolygon, Rectangle(1, 1), 0.0);
    IFC_AttDrivenExtrudedSegment_Hnd written;
    ASSERT_TRUE(m.model.WriteExtrudedArbitrary(builder_, 0, 0.0, &written));
    EXPECT_NEAR(written.GetDepth(), 1e-5 * kMillimetres, 1e-15);
}

TEST_F(SegmentWritersTest, FailsEverySegmentWhoseFrameHasNoInverse) {
    struct Case {
        const char* name;
        std::int32_t kind;
        std::int32_t profileKind;
        Ring ring;
    };
    const Case cases[] = {
        {"extruded rectangle", kSegmentExtruded, kProfileRectangle, Rectangle(1, 2)},
        {"extruded circle", kSegmentExtruded, kProfileCircle, Circle(0.5)},
        {"tapered circle", kSegmentTapered, kProfileCircle, Circle(0.5)},
        {"morphed circle", kSegmentMorphed, kProfileCircle, Circle(0.5)},
        {"morphed rectangle", kSegmentMorphed, kProfileRectangle, Rectangle(1, 2)},
        {"extruded polygon", kSegmentExtruded, kProfilePolygon, Rectangle(1, 2)},
        {"tapered polygon", kSegmentTapered, kProfilePolygon, Rectangle(1, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MetreModel m;
        AddSegment(m.model, c.kind, c.profileKind, c.ring, 3.0).transform = FlatTransform();
        xL<IFC_AttDrivenExtrudedSegment_Hnd> list;
        list.MakeEmpty();
        EXPECT_FALSE(m.model.WriteSegments(builder_, list));
        EXPECT_EQ(list.Count(), 0);
    }
    IFC_BoundedCurve_Hnd curve;
    MetreModel m;
    AddSegment(m.model, kSegmentExtruded, kProfilePolygon, Rectangle(1, 2), 3.0);
    EXPECT_FALSE(m.model.WriteContourPolyline(builder_, 0, 5, FlatTransform(), &curve));
    EXPECT_FALSE(m.model.WriteContourCompositeCurve(builder_, 0, 5, FlatTransform(), &curve));
    EXPECT_FALSE(curve.IsLive());
}

TEST_F(SegmentWritersTest, WritesASegmentOfATurnedScriptBlockAsDeepAsItRunsAlongItsAxis) {
    // Horizontal solids of the 3D script of an object: the block's axis runs along +X.
    const std::string turned = "XFORM 0,0,1,1, 1,0,0,2, 0,1,0,3\n";
    struct Case {
        const char* what;
        const char* statement;
        const char* entity;
    };
    const Case cases[] = {
        {"extrude", "EXTRUDE 4,0.0,0.0,4,255,\n0,0,0,\n1,0,0,\n0,0,900,\n0,90,4000",
         "IFCATTDRIVENEXTRUDEDSEGMENT"},
        {"sweep", "SWEEP 5,2,0.0,0.5,255,\n0,0,0,\n1,0,0,\n1,1,0,\n0,1,0,\n0,0,0,\n0,0,0,\n0,0,4",
         "IFCATTDRIVENTAPEREDEXTRUDEDSEGMENT"},
        {"ruled",
         "RULED 5,255,\n0,0,0,\n1,0,0,\n1,1,0,\n0,1,0,\n0,0,0,\n0,0,4,\n2,0,4,\n2,2,4,\n"
         "0,2,4,\n0,0,4",
         "IFCATTDRIVENMORPHEDEXTRUDEDSEGMENT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MetreModel m;
        ASSERT_TRUE(m.model.ReadScript((turned + c.statement + "\nDEL 1\nEND\n").c_str()));
        xL<IFC_AttDrivenExtrudedSegment_Hnd> list;
        list.MakeEmpty();
        ASSERT_TRUE(m.model.WriteSegments(builder_, list));
        ASSERT_EQ(list.Count(), 1u);
        IFC_AttDrivenExtrudedSegment_Hnd written;
        list.GetAt(written, 0);
        EXPECT_EQ(EntityOf(written), c.entity);
        EXPECT_NEAR(written.GetDepth(), 4000.0, 1e-9);
        EXPECT_EQ(RecordOf(written.GetPosition().GetAxis()), "IFCDIRECTION((1.,0.,0.))");
    }
}

TEST_F(SegmentWritersTest, WritesACircleWithEndTaperedOnlyWhenItsCentresShareTheAxis) {
    struct Case {
        const char* name;
        std::int32_t kind;
        P3Vector endCentre;
        const char* entity;
    };
    const Case cases[] = {
        {"tapered on the axis", kSegmentTapered, {0, 0, 0}, "IFCATTDRIVENTAPEREDEXTRUDEDSEGMENT"},
        {"tapered, end moved", kSegmentTapered, {1e-3, 0, 0}, "IFCATTDRIVENMORPHEDEXTRUDEDSEGMENT"},
        {"morphed on the axis", kSegmentMorphed, {0, 0, 0}, "IFCATTDRIVENMORPHEDEXTRUDEDSEGMENT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MetreModel m;
        Ring end = Circle(0.25, c.endCentre.x, c.endCentre.y);
        for (P3Vector& p : end) p.z = 2.0;
        AddSegment(m.model, c.kind, kProfileCircle, Circle(0.5), 2.0, end).endScale = 0.5;
        IFC_AttDrivenExtrudedSegment_Hnd written;
        ASSERT_TRUE(m.model.WriteCircleWithEnd(builder_, 0, 0.0, &written));
        EXPECT_EQ(EntityOf(written), c.entity);
        EXPECT_NEAR(written.GetDepth(), 2000.0, 1e-9);
    }
}

TEST_F(SegmentWritersTest, WritesArcsOfAPolygonIntoACompositeCurveSharingItsPoints) {
    MetreModel m;
    // A unit square whose second edge bulges outward in a half circle.
    AddSegment(m.model, kSegmentExtruded, kProfilePolygon, Rectangle(1, 1), 1.0);
    m.model.arcs.Append({1, 2, 2 * kQuarter});
    m.model.arcs.Append({6, 7, 2 * kQuarter});
    IFC_AttDrivenExtrudedSegment_Hnd written;
    ASSERT_TRUE(m.model.WriteExtrudedArbitrary(builder_, 0, 0.0, &written));
    const std::string data = Data();
    EXPECT_EQ(Record(data, 1), "IFCCARTESIANPOINT((0.,0.))");
    EXPECT_EQ(Record(data, 5), "IFCCARTESIANPOINT((0.,0.))");
    EXPECT_EQ(Record(data, 9),
              "IFCTRIMMEDCURVE(#8,(IFCPARAMETERVALUE(0.),#1),(IFCPARAMETERVALUE(1000.),#2),"
              ".T.,.CARTESIAN.)");
    EXPECT_EQ(Record(data, 15),
              "IFCTRIMMEDCURVE(#14,(#2,IFCPARAMETERVALUE(0.)),(#3,IFCPARAMETERVALUE(180.)),"
              ".T.,.CARTESIAN.)");

    // Read back, the contour has its points and its one arc again.
    IFC_File& reread = ReadBack(data);
    CAttDrExSeg back(kSegmentModel);
    back.lengthUnitFactor = kMillimetres;
    ASSERT_TRUE(back.ReadExtrudedSegment(
        InstanceNumbered<IFC_AttDrivenExtrudedSegment_Hnd>(reread, written.GetNumber())));
    ASSERT_EQ(back.segments.Count(), 1);
    EXPECT_EQ(back.segments.GetAt(0).pointCount, 5);
    for (std::int32_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        ExpectVector(back.points.GetAt(i), m.model.points.GetAt(i), 1e-9);
    }
    ASSERT_EQ(back.arcs.Count(), 2);
    EXPECT_EQ(back.arcs.GetAt(0).first, 1);
    EXPECT_EQ(back.arcs.GetAt(0).last, 2);
    EXPECT_NEAR(back.arcs.GetAt(0).angleRad, 2 * kQuarter, 1e-12);
}

TEST_F(SegmentWritersTest, WritesAnArcTooFlatToHaveACentreAsALine) {
    MetreModel m;
    AddSegment(m.model, kSegmentExtruded, kProfilePolygon, Rectangle(1, 1), 1.0);
    m.model.arcs.Append({1, 2, 1e-6});
    IFC_BoundedCurve_Hnd curve;
    ASSERT_TRUE(m.model.WriteContourCompositeCurve(builder_, 0, 5, LocalTran(), &curve));
    const std::string data = Data();
    EXPECT_EQ(data.find("IFCCIRCLE"), std::string::npos);
    // Four spans, none of them missing.
    EXPECT_EQ(Record(data, curve.GetNumber()), "IFCCOMPOSITECURVE((#10,#15,#20,#25),.F.)");
}

TEST_F(SegmentWritersTest, StacksEachSegmentOnTheDepthsWrittenBeforeIt) {
    // Three boxes of depths 1, 2 and 3 on top of each other, each in a frame at its own base,
    // as the script reader leaves them.
    struct Layer {
        std::int32_t kind;
        std::int32_t profileKind;
        double depth;
    };
    const Layer layers[] = {{kSegmentExtruded, kProfileRectangle, 1.0},
                            {kSegmentExtruded, kProfilePolygon, 2.0},
                            {kSegmentMorphed, kProfileRectangle, 3.0}};
    MetreModel m;
    double base = 0.0;
    for (const Layer& layer : layers) {
        CADESegment& s = AddSegment(m.model, layer.kind, layer.profileKind,
                                    Rectangle(1.0, 1.0, 0.0, 0.0, 0.0, base), layer.depth);
        s.transform = FrameTransform({P3Vector(0.0, 0.0, base), P3Vector::ZAxis, P3Vector::XAxis});
        s.topZ = 0.0;
        base += layer.depth;
    }
    xL<IFC_AttDrivenExtrudedSegment_Hnd> list;
    list.MakeEmpty();
    ASSERT_TRUE(m.model.WriteSegments(builder_, list));
    const IFC_ProductShape_Hnd shape =
        BuildExtrudedSolidShape(builder_, "Body", list, P3Vector::Origin, P3Vector::Origin);
    const IFC_LocalPlacement_Hnd placement = builder_.NewLocalPlacement(
        IFC_ObjectWithPlacementSelect(), IFC_Axis2Placement(builder_.GetWorldPlacement()));
    const std::string data = Data();
    // Every Position stands at the foot of the stack.
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(list.Count()); ++k) {
        IFC_AttDrivenExtrudedSegment_Hnd segment;
        list.GetAt(segment, k);
        EXPECT_EQ(Record(data, segment.GetPosition().GetLocation().GetNumber()),
                  "IFCCARTESIANPOINT((0.,0.,0.))");
    }

    IFC_File& written = ReadBack(data);
    const CAttDrExSeg back(InstanceNumbered<IFC_ProductShape_Hnd>(written, shape.GetNumber()),
                           InstanceNumbered<IFC_LocalPlacement_Hnd>(written, placement.GetNumber()),
                           kMillimetres, 1.0, kRepresentationStandard);
    ASSERT_EQ(back.segments.Count(), 3);
    EXPECT_NEAR(back.segments.GetAt(2).topZ, 6.0, 1e-12);
    ASSERT_EQ(back.points.Count(), m.model.points.Count());
    for (std::int32_t i = 0; i < back.points.Count(); ++i) {
        SCOPED_TRACE(i);
        ExpectVector(back.points.GetAt(i), m.model.points.GetAt(i), 1e-9);
    }
}

namespace {

// The fixture read into a model of its own.
class SegmentRoundTripTest : public SegmentWritersTest {
protected:
    void SetUp() override {
        SegmentWritersTest::SetUp();
        const std::string path =
            std::string(LINTEL_TEST_DIR) + "/extrusions/fixtures/segment-writers.ifc";
        MessageCapture capture;
        ASSERT_TRUE(source_.Read(path.c_str(), false));
    }

    IFC_File source_;
};

}  // namespace

TEST_F(SegmentRoundTripTest, EachWriterReadsBackAsTheSegmentItWasReadFrom) {
    struct Case {
        std::uint32_t shape;
        const char* segment;
        const char* profile;
        std::int32_t profileKind;  // read back
    };
    const Case cases[] = {
        {102, "IFCATTDRIVENEXTRUDEDSEGMENT", "IFCRECTANGLEPROFILEDEF", kProfileRectangle},
        {112, "IFCATTDRIVENEXTRUDEDSEGMENT", "IFCCIRCLEPROFILEDEF", kProfileCircle},
        {122, "IFCATTDRIVENTAPEREDEXTRUDEDSEGMENT", "IFCCIRCLEPROFILEDEF", kProfileCircle},
        {132, "IFCATTDRIVENMORPHEDEXTRUDEDSEGMENT", "IFCCIRCLEPROFILEDEF", kProfileCircle},
        {142, "IFCATTDRIVENMORPHEDEXTRUDEDSEGMENT", "IFCCIRCLEPROFILEDEF", kProfileCircle},
        {152, "IFCATTDRIVENMORPHEDEXTRUDEDSEGMENT", "IFCRECTANGLEPROFILEDEF", kProfileRectangle},
        {162, "IFCATTDRIVENMORPHEDEXTRUDEDSEGMENT", "IFCTRAPEZIUMPROFILEDEF", kProfileTrapezium},
        {172, "IFCATTDRIVENTAPEREDEXTRUDEDSEGMENT", "IFCARBITRARYPROFILEDEF", kProfilePolygon},
        {182, "IFCATTDRIVENEXTRUDEDSEGMENT", "IFCARBITRARYPROFILEDEF", kProfilePolygon},
        {192, "IFCATTDRIVENEXTRUDEDSEGMENT", "IFCARBITRARYPROFILEDEF", kProfilePolygon},
        {202, "IFCATTDRIVENTAPEREDEXTRUDEDSEGMENT", "IFCARBITRARYPROFILEDEF", kProfilePolygon},
    };
    const IFC_LocalPlacement_Hnd sourcePlacement =
        InstanceNumbered<IFC_LocalPlacement_Hnd>(source_, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        const CAttDrExSeg read(InstanceNumbered<IFC_ProductShape_Hnd>(source_, c.shape),
                               sourcePlacement, kMillimetres, 1.0, kRepresentationStandard);
        ASSERT_EQ(read.segments.Count(), 1);

        FI2File out{nullptr, 0, 0};
        CXExportBuilder builder(&out, nullptr, nullptr);
        xL<IFC_AttDrivenExtrudedSegment_Hnd> list;
        list.MakeEmpty();
        ASSERT_TRUE(read.WriteSegments(builder, list));
        ASSERT_EQ(list.Count(), 1);
        IFC_AttDrivenExtrudedSegment_Hnd written;
        list.GetAt(written, 0);
        const IFC_ProductShape_Hnd shape =
            BuildExtrudedSolidShape(builder, "Body", list, P3Vector::Origin, P3Vector::Origin);
        const IFC_LocalPlacement_Hnd placement = builder.NewLocalPlacement(
            IFC_ObjectWithPlacementSelect(), IFC_Axis2Placement(builder.GetWorldPlacement()));
        const std::string data = DataOf(out);
        const std::string segmentRecord = Record(data, written.GetNumber());
        EXPECT_EQ(segmentRecord.substr(0, segmentRecord.find('(')), c.segment);
        const std::string profileRecord = Record(data, written.GetProfileDef().GetNumber());
        EXPECT_EQ(profileRecord.substr(0, profileRecord.find('(')), c.profile);

        IFC_File reread;
        const TempSource source(ExchangeText(data), "segment_round_trip.ifc");
        MessageCapture capture;
        ASSERT_TRUE(reread.Read(source.Path(), false));
        const CAttDrExSeg back(
            InstanceNumbered<IFC_ProductShape_Hnd>(reread, shape.GetNumber()),
            InstanceNumbered<IFC_LocalPlacement_Hnd>(reread, placement.GetNumber()), kMillimetres,
            1.0, kRepresentationStandard);
        ASSERT_EQ(back.segments.Count(), 1);
        const CADESegment& a = read.segments.GetAt(0);
        const CADESegment& b = back.segments.GetAt(0);
        EXPECT_EQ(b.kind, a.kind);
        EXPECT_EQ(b.profileKind, c.profileKind);
        EXPECT_EQ(b.pointCount, a.pointCount);
        EXPECT_EQ(b.topPointCount, a.topPointCount);
        EXPECT_NEAR(b.topZ, a.topZ, 1e-12);
        EXPECT_NEAR(b.endScale, a.endScale, 1e-12);
        ASSERT_EQ(back.points.Count(), read.points.Count());
        for (std::int32_t i = 0; i < read.points.Count(); ++i) {
            SCOPED_TRACE(i);
            ExpectVector(back.points.GetAt(i), read.points.GetAt(i), 1e-9);
        }
        ASSERT_EQ(back.arcs.Count(), read.arcs.Count());
        for (std::int32_t k = 0; k < read.arcs.Count(); ++k) {
            EXPECT_EQ(back.arcs.GetAt(k).first, read.arcs.GetAt(k).first);
            EXPECT_NEAR(back.arcs.GetAt(k).angleRad, read.arcs.GetAt(k).angleRad, 1e-12);
        }
    }
}
