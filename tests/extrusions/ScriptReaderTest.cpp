// Tests of reading a segment model back from the 3D script of a generated library part.
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "extrusions/CAttDrExSeg.h"

namespace script_reader_test {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kNear = 1e-9;

const std::string kIdentityXform = "XFORM 1,0,0,0, 0,1,0,0, 0,0,1,0\n";

std::vector<P3Vector> Points(const CAttDrExSeg& model, std::int32_t first, std::int32_t count) {
    std::vector<P3Vector> points;
    for (std::int32_t k = first; k < first + count; ++k) points.push_back(model.points.GetAt(k));
    return points;
}

void ExpectPoints(const std::vector<P3Vector>& actual, const std::vector<P3Vector>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(actual[k].x, expected[k].x, kNear);
        EXPECT_NEAR(actual[k].y, expected[k].y, kNear);
        EXPECT_NEAR(actual[k].z, expected[k].z, kNear);
    }
}

void ExpectArc(const CXPolyArc& arc, std::int32_t first, std::int32_t last, double angleRad) {
    EXPECT_EQ(arc.first, first);
    EXPECT_EQ(arc.last, last);
    EXPECT_NEAR(arc.angleRad, angleRad, kNear);
}

// A script of one block: the identity frame, the statements and the end of a generated script.
std::string OneBlock(const std::string& statements) {
    return kIdentityXform + statements + "\nDEL 1\n\nEND \n\n";
}

}  // namespace

TEST(ScriptReaderTest, ReadsABrickInItsBlockFrame) {
    CAttDrExSeg model(kSegmentModel);
    ASSERT_TRUE(model.ReadScript("XFORM 1,0,0,2, 0,1,0,3, 0,0,1,0\nBRICK 1,2,3\nDEL 1\nEND\n"));
    ASSERT_EQ(model.segments.Count(), 1);
    const CADESegment& segment = model.segments.GetAt(0);
    EXPECT_EQ(segment.kind, kSegmentExtruded);
    EXPECT_EQ(segment.profileKind, kProfileRectangle);
    EXPECT_EQ(segment.shapeCode, kShapeRectangle);
    EXPECT_EQ(segment.firstPoint, 0);
    EXPECT_EQ(segment.topFirstPoint, 5);
    EXPECT_EQ(segment.pointCount, 5);
    EXPECT_EQ(segment.topPointCount, 5);
    ExpectPoints(Points(model, 0, 5), {{2, 3, 0}, {3, 3, 0}, {3, 5, 0}, {2, 5, 0}, {2, 3, 0}});
    ExpectPoints(Points(model, 5, 5), {{2, 3, 3}, {3, 3, 3}, {3, 5, 3}, {2, 5, 3}, {2, 3, 3}});
    ExpectPoints({segment.transform.Origin()}, {{2, 3, 0}});
    ExpectPoints(
        {model.segmentFrame.origin, model.segmentFrame.axis, model.segmentFrame.refDirection},
        {{2, 3, 0}, {0, 0, 1}, {1, 0, 0}});
    EXPECT_EQ(model.arcs.Count(), 0);
}

TEST(ScriptReaderTest, FailsScriptsThatDoNotEndAfterADel) {
    struct Case {
        const char* what;
        std::string script;
        std::int32_t segments;
    };
    const Case cases[] = {
        {"END right after the solid", kIdentityXform + "BRICK 1,2,3\nEND\n", 1},
        {"a solid before the frame", "BRICK 1,2,3\n" + kIdentityXform + "BRICK 1,2,3\nDEL 1\nEND\n",
         0},
        {"a DEL without its count", "DEL\n" + kIdentityXform + "BRICK 1,2,3\nDEL 1\nEND\n", 0},
        {"no END", kIdentityXform + "BRICK 1,2,3\nDEL 1\n", 1},
        {"an empty text", "", 0},
        {"a second block that cannot be read",
         OneBlock("BRICK 1,2,3").substr(0, OneBlock("BRICK 1,2,3").find("END")) + kIdentityXform +
             "CONE 1,1,1,45.0,90.0\nDEL 1\nEND\n",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAttDrExSeg model(kSegmentModel);
        EXPECT_FALSE(model.ReadScript(c.script.c_str()));
        EXPECT_EQ(model.segments.Count(), c.segments);
        EXPECT_EQ(model.points.Count(), 0);
    }
}

TEST(ScriptReaderTest, ReadsNamesInAnyCaseAndSkipsComments) {
    const std::string scripts[] = {
        "xform 1,0,0,2, 0,1,0,3, 0,0,1,0\nBrick 1,2,3\ndel 1\nend\n",
        "! a part\nXFORM 1,0,0,2, 0,1,0,3, 0,0,1,0 ! frame\n!\nBRICK 1,2,3\nDEL 1\nEND\n",
        "XFORM 1,0,0,2, 0,1,0,3, 0,0,1,0\nBLOCK 1,2,3\nDEL 1\nEND\n",
    };
    for (const std::string& script : scripts) {
        SCOPED_TRACE(script);
        CAttDrExSeg model(kSegmentModel);
        ASSERT_TRUE(model.ReadScript(script.c_str()));
        ASSERT_EQ(model.segments.Count(), 1);
        ExpectPoints(Points(model, 0, 3), {{2, 3, 0}, {3, 3, 0}, {3, 5, 0}});
    }
}

TEST(ScriptReaderTest, MovesTheSolidButNotItsSegmentTransformation) {
    CAttDrExSeg model(kSegmentModel);
    // The block frame turns x onto y: ADDX moves along the frame's x.
    ASSERT_TRUE(
        model.ReadScript("XFORM 0,-1,0,0, 1,0,0,0, 0,0,1,0\nADDX 1\nADDY 2\nBRICK 1,1,1\n"
                         "DEL 3\nEND\n"));
    ExpectPoints(Points(model, 0, 2), {{-2, 1, 0}, {-2, 2, 0}});
    const LocalTran& transform = model.segments.GetAt(0).transform;
    ExpectPoints({transform.Origin(), transform.TransformDirection(P3Vector::XAxis)},
                 {{0, 0, 0}, {0, 1, 0}});
}

TEST(ScriptReaderTest, ReadsTheSolidsOfGeneratedScripts) {
    struct Case {
        const char* what;
        std::string statements;
        std::int32_t kind, profileKind, shapeCode;
        std::vector<P3Vector> bottom, top;
        double endScale;
    };
    const Case cases[] = {
        {"cylinder",
         "CYLIND 2,0.5",
         1,
         2,
         2,
         {{0, -0.5, 0}, {-0.5, 0, 0}, {0, 0.5, 0}, {0.5, 0, 0}, {0, -0.5, 0}},
         {{0, -0.5, 2}, {-0.5, 0, 2}, {0, 0.5, 2}, {0.5, 0, 2}, {0, -0.5, 2}},
         0.0},
        {"cone",
         "CONE 2,1,0.5,90.0,90.0",
         3,
         2,
         4,
         {{0, -1, 0}, {-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, -1, 0}},
         {{0, -0.5, 2}, {-0.5, 0, 2}, {0, 0.5, 2}, {0.5, 0, 2}, {0, -0.5, 2}},
         0.5},
        {"cone from a point",
         "CONE 2,0,0.5,90.0,90.0",
         2,
         2,
         4,
         {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
         {{0, -0.5, 2}, {-0.5, 0, 2}, {0, 0.5, 2}, {0.5, 0, 2}, {0, -0.5, 2}},
         0.0},
        {"sheared cone",
         "XFORM 1,0,0.5,0, 0,1,0,0, 0,0,1,0\nCONE 2,1,1,90.0,90.0",
         2,
         2,
         4,
         {{0, -1, 0}, {-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, -1, 0}},
         {{1, -1, 2}, {0, 0, 2}, {1, 1, 2}, {2, 0, 2}, {1, -1, 2}},
         0.0},
        {"ruled",
         "RULED 5,255,\n0,0,0,\n1,0,0,\n1,1,0,\n0,1,0,\n0,0,0,\n0,0,2,\n2,0,2,\n2,2,2,\n"
         "0,2,2,\n0,0,2",
         2,
         3,
         6,
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}},
         {{0, 0, 2}, {2, 0, 2}, {2, 2, 2}, {0, 2, 2}, {0, 0, 2}},
         0.0},
        {"sweep",
         "SWEEP 4,2,0.0,0.5,255,\n2,0,0,\n4,0,0,\n4,2,0,\n2,0,0,\n0,0,0,\n0,0,3",
         3,
         4,
         5,
         {{2, 0, 0}, {4, 0, 0}, {4, 2, 0}, {2, 0, 0}},
         {{1, 0, 3}, {2, 0, 3}, {2, 1, 3}, {1, 0, 3}},
         0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAttDrExSeg model(kSegmentModel);
        ASSERT_TRUE(model.ReadScript(OneBlock(c.statements).c_str()));
        ASSERT_EQ(model.segments.Count(), 1);
        const CADESegment& segment = model.segments.GetAt(0);
        EXPECT_EQ(segment.kind, c.kind);
        EXPECT_EQ(segment.profileKind, c.profileKind);
        EXPECT_EQ(segment.shapeCode, c.shapeCode);
        EXPECT_DOUBLE_EQ(segment.endScale, c.endScale);
        const auto count = static_cast<std::int32_t>(c.bottom.size());
        EXPECT_EQ(segment.pointCount, count);
        EXPECT_EQ(segment.topFirstPoint, count);
        ExpectPoints(Points(model, 0, count), c.bottom);
        ExpectPoints(Points(model, count, count), c.top);
    }
}

TEST(ScriptReaderTest, GivesCylindersQuarterArcsAndConesHalfArcs) {
    CAttDrExSeg cylinder(kSegmentModel);
    ASSERT_TRUE(cylinder.ReadScript(OneBlock("CYLIND 2,0.5").c_str()));
    ASSERT_EQ(cylinder.arcs.Count(), 8);
    for (std::int32_t k = 0; k < 8; ++k) {
        const std::int32_t first = k < 4 ? k : k + 1;
        ExpectArc(cylinder.arcs.GetAt(k), first, first + 1, kPi / 2);
    }
    CAttDrExSeg cone(kSegmentModel);
    ASSERT_TRUE(cone.ReadScript(OneBlock("XFORM 1,0,0.5,0, 0,1,0,0, 0,0,1,0\n"
                                         "CONE 2,1,1,90.0,90.0")
                                    .c_str()));
    ASSERT_EQ(cone.arcs.Count(), 4);
    ExpectArc(cone.arcs.GetAt(1), 1, 2, kPi);
    ExpectArc(cone.arcs.GetAt(2), 5, 6, kPi);
    // The cone used the pending transformation up.
    ExpectPoints({cone.trafo.xAxis, cone.trafo.origin}, {{1, 0, 0}, {0, 0, 0}});
}

TEST(ScriptReaderTest, TurnsExtrudeArcRowsAboutTheirCentre) {
    CAttDrExSeg model(kSegmentModel);
    ASSERT_TRUE(model.ReadScript(
        OneBlock("EXTRUDE 4,0.0,0.0,2,255,\n0,0,0,\n1,0,0,\n0,0,900,\n0,90,4000").c_str()));
    ASSERT_EQ(model.segments.Count(), 1);
    const CADESegment& segment = model.segments.GetAt(0);
    EXPECT_EQ(segment.kind, kSegmentExtruded);
    EXPECT_EQ(segment.profileKind, kProfilePolygon);
    EXPECT_EQ(segment.pointCount, 3);
    ExpectPoints(Points(model, 0, 6),
                 {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 2}, {1, 0, 2}, {0, 1, 2}});
    ASSERT_EQ(model.arcs.Count(), 2);
    ExpectArc(model.arcs.GetAt(0), 1, 2, kPi / 2);
    ExpectArc(model.arcs.GetAt(1), 4, 5, kPi / 2);
}

TEST(ScriptReaderTest, TakesTheTopOfASweptSolidInItsBlockFrame) {
    // Block frames at (2,3,0) upright, and at (1,2,3) turned: axis along +X, x along +Y.
    const std::string upright = "XFORM 1,0,0,2, 0,1,0,3, 0,0,1,0\n";
    const std::string turned = "XFORM 0,0,1,1, 1,0,0,2, 0,1,0,3\n";
    const std::string sweep =
        "SWEEP 4,2,0.0,0.5,255,\n2,0,0,\n4,0,0,\n4,2,0,\n2,0,0,\n0,0,0,\n0,0,3";
    struct Case {
        const char* what;
        std::string xform;
        std::string statement;
        std::vector<P3Vector> bottom, top;
        double depth;
    };
    const Case cases[] = {
        {"extrude lifted along a turned axis, its arc turned in the block's plane",
         turned,
         "EXTRUDE 4,0.0,0.0,4,255,\n0,0,0,\n1,0,0,\n0,0,900,\n0,90,4000",
         {{1, 2, 3}, {1, 3, 3}, {1, 2, 4}},
         {{5, 2, 3}, {5, 3, 3}, {5, 2, 4}},
         4.0},
        {"sweep scaled about the origin of an upright block",
         upright,
         sweep,
         {{4, 3, 0}, {6, 3, 0}, {6, 5, 0}, {4, 3, 0}},
         {{3, 3, 3}, {4, 3, 3}, {4, 4, 3}, {3, 3, 3}},
         3.0},
        {"sweep scaled about the origin of a turned block",
         turned,
         sweep,
         {{1, 4, 3}, {1, 6, 3}, {1, 6, 5}, {1, 4, 3}},
         {{4, 3, 3}, {4, 4, 3}, {4, 4, 4}, {4, 3, 3}},
         3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAttDrExSeg model(kSegmentModel);
        ASSERT_TRUE(model.ReadScript((c.xform + c.statement + "\nDEL 1\nEND\n").c_str()));
        ASSERT_EQ(model.segments.Count(), 1);
        const auto count = static_cast<std::int32_t>(c.bottom.size());
        EXPECT_EQ(model.segments.GetAt(0).topFirstPoint, count);
        ExpectPoints(Points(model, 0, count), c.bottom);
        ExpectPoints(Points(model, count, count), c.top);
        EXPECT_NEAR(model.GetSegmentDepth(0), c.depth, kNear);
    }
}

TEST(ScriptReaderTest, RefusesSolidsWhoseArgumentsItCannotUse) {
    const char* statements[] = {
        "EXTRUDE 2,0.0,0.0,2,255,\n0,0,900,\n1,0,0",
        "EXTRUDE 2,0.0,0.0,2,255,\n0,0,0,\n0,90,4000",
        "EXTRUDE 2,0.0,0.0,2,255,\n0,0,0,\n0,0,4100",
        "EXTRUDE 2,1.0,0.0,2,255,\n0,0,0,\n1,0,0",
        "EXTRUDE 2000000000,0.0,0.0,2,255,\n0,0,0,\n1,0,0,\n1,1,0",
        "EXTRUDE -3,0.0,0.0,2,255,\n0,0,0",
        "SWEEP 2000000000,2,0.0,1,255,\n0,0,0,\n1,0,0,\n0,0,0,\n0,0,1",
        "SWEEP 3,3,1.0,1,255,\n0,0,0,\n1,0,0,\n0,1,0,\n0,0,0,\n0,0,1",
        "CONE 2,1,1,45.0,90.0",
        "RULED 4,255,\n0,0,0,\n1,0,0,\n1,1,0,\n0,0,0,\n0,0,1,\n1,0,1,\n1,1,1,\n0,0,1",
        "BRICK 1,2",
        "CYLIND 2",
        "ABCDEFGHIJKLMNOPQRSTU BRICK 1,2,3",
    };
    for (const char* statement : statements) {
        SCOPED_TRACE(statement);
        CAttDrExSeg model(kSegmentModel);
        EXPECT_FALSE(model.ReadScript(OneBlock(statement).c_str()));
        EXPECT_EQ(model.segments.Count(), 0);
        EXPECT_EQ(model.points.Count(), 0);
    }
}

TEST(ScriptReaderTest, KeepsReadingWhenABlockWithAMoveLosesItsSolid) {
    // The second block's move makes it answer although its cone fails: the first segment takes
    // the second block's frame, and the third block is read.
    const std::string script = kIdentityXform + "BRICK 1,1,1\nDEL 1\n" +
                               "XFORM 1,0,0,5, 0,1,0,0, 0,0,1,0\nADDX 1\nCONE 1,1,1,45.0,90.0\n" +
                               "DEL 1\n" + kIdentityXform + "BRICK 2,2,2\nDEL 1\nEND\n";
    CAttDrExSeg model(kSegmentModel);
    ASSERT_TRUE(model.ReadScript(script.c_str()));
    ASSERT_EQ(model.segments.Count(), 2);
    ExpectPoints({model.segments.GetAt(0).transform.Origin()}, {{5, 0, 0}});
    EXPECT_EQ(model.segments.GetAt(1).firstPoint, 10);
}

TEST(ScriptReaderTest, KeepsTheFrameAFirstBlockLeavesForEveryLaterBlock) {
    // The model frame before the first segment turns z onto x; the first block's DEL leaves it
    // in force, so the cylinder 2 up the stack lies 2 along x. Without it the stack stands.
    const std::string frame = "XFORM 0,0,1,0, 0,-1,0,0, 1,0,0,0\n";
    const std::string blocks = kIdentityXform + "BRICK 0.4,0.2,2\nDEL 1\n" +
                               "XFORM 1,0,0,0, 0,1,0,0, 0,0,1,2\nCYLIND 1,0.15\nDEL 1\nEND\n";
    struct Case {
        const char* what;
        std::string script;
        P3Vector bottom, top, origin, axis;
    };
    const Case cases[] = {
        {"lying", frame + blocks, {2, 0.15, 0}, {3, 0.15, 0}, {2, 0, 0}, {1, 0, 0}},
        {"standing", blocks, {0, -0.15, 2}, {0, -0.15, 3}, {0, 0, 2}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAttDrExSeg model(kSegmentModel);
        ASSERT_TRUE(model.ReadScript(c.script.c_str()));
        ASSERT_EQ(model.segments.Count(), 2);
        const CADESegment& cylinder = model.segments.GetAt(1);
        ExpectPoints({model.points.GetAt(cylinder.firstPoint),
                      model.points.GetAt(cylinder.topFirstPoint)},
                     {c.bottom, c.top});
        ExpectPoints({cylinder.transform.Origin(),
                      cylinder.transform.TransformDirection(P3Vector::ZAxis)},
                     {c.origin, c.axis});
    }
}

}  // namespace script_reader_test
