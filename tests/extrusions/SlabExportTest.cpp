// Tests of the floor and roof-slab export: the adapters' polygon models of host slabs and roofs,
// the segments and openings written of them, and the choice between extrusion and B-rep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "addon/elements/ElementFields.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementMemo.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/ui/OptionUnitFactors.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/materials/CXFillTable.h"
#include "exchange/materials/CXMatTable.h"
#include "exchange/registry/CXElementRegistry.h"
#include "extrusions/CAttDrExSeg.h"
#include "extrusions/ElementExport.h"
#include "extrusions/SlabAdapters.h"
#include "extrusions/SlabExport.h"
#include "tests/exchange/ExportModelSupport.h"
#include "tests/geometry/VectorExpect.h"

namespace slab_export_test {

namespace {

constexpr double kMillimetres = 1000.0;
constexpr double kThirty = 0.5235987755982988;

// Host record offsets of the slab's and the roof's polygon counts.
constexpr std::size_t kSlabCounts = 152;
constexpr std::size_t kRoofCounts = 168;

struct Arc {
    std::int32_t first, last;
    double angle;
};

// A host polygon: the points of its contours behind the placeholder, each contour closed, and
// the index of the last point of every contour.
struct Polygon {
    std::vector<P3Vector> points;
    std::vector<std::int32_t> ends;
    std::vector<Arc> arcs;
};

// The rectangle x0..x1 by y0..y1 as a closed contour, counter-clockwise or clockwise.
std::vector<P3Vector> Box(double x0, double y0, double x1, double y1, bool clockwise = false) {
    if (clockwise) return {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}, {x0, y0, 0}};
    return {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}, {x0, y0, 0}};
}

// The outline 4 x 3 from (0, 0), with the given holes.
Polygon Slab4x3(const std::vector<std::vector<P3Vector>>& holes = {}) {
    Polygon polygon{Box(0, 0, 4, 3), {0, 5}, {}};
    for (const std::vector<P3Vector>& hole : holes) {
        polygon.points.insert(polygon.points.end(), hole.begin(), hole.end());
        polygon.ends.push_back(static_cast<std::int32_t>(polygon.points.size()));
    }
    return polygon;
}

// The fields of a record's entity text, split at the commas outside parentheses.
std::vector<std::string> Fields(const std::string& record) {
    std::vector<std::string> fields;
    const std::size_t open = record.find('(');
    int depth = 0;
    std::string field;
    for (std::size_t i = open + 1; i + 1 < record.size(); ++i) {
        const char c = record[i];
        if (c == ',' && depth == 0) {
            fields.push_back(field);
            field.clear();
            continue;
        }
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        field += c;
    }
    fields.push_back(field);
    return fields;
}

class SlabExportTest : public ExportModelTest {
protected:
    void SetUp() override {
        ExportModelTest::SetUp();
        LengthUnitFactor = kMillimetres;
        ClearElementRegistry();
        records_ = AllocRecords(1);
        products_.MakeEmpty();
    }
    void TearDown() override {
        FreeRecordMemo(records_, 0);
        FreeRecords(&records_);
        ClearElementRegistry();
        LengthUnitFactor = 1.0;
        ExportModelTest::TearDown();
    }

    void WritePolygon(const Polygon& polygon, std::size_t counts) {
        const auto n = static_cast<std::int32_t>(polygon.points.size());
        const auto m = static_cast<std::int32_t>(polygon.ends.size()) - 1;
        const auto a = static_cast<std::int32_t>(polygon.arcs.size());
        FreeRecordMemo(records_, 0);
        AllocMemoPolygon(records_, 0, n + 1, m + 1, a);
        for (std::int32_t k = 0; k < n; ++k) {
            const P3Vector& p = polygon.points[static_cast<std::size_t>(k)];
            SetMemoCoord(*GetMemoCoordsSlot(records_, 0), k + 1, p.x, p.y);
        }
        for (std::int32_t k = 0; k <= m; ++k) {
            SetMemoPend(records_, 0, k, polygon.ends[static_cast<std::size_t>(k)]);
        }
        for (std::int32_t k = 0; k < a; ++k) {
            const Arc& arc = polygon.arcs[static_cast<std::size_t>(k)];
            SetMemoArc(*GetMemoArcsSlot(records_, 0), k, arc.first, arc.last, arc.angle);
        }
        std::uint8_t* host = GetRecordPtr(records_, 0)->element;
        WriteRecordField<std::int32_t>(host, counts, n);
        WriteRecordField<std::int32_t>(host, counts + 4, m);
        WriteRecordField<std::int32_t>(host, counts + 8, a);
    }
    // Record 0 as a host slab of the polygon, its top at level.
    void MakeSlab(const Polygon& polygon, double level, double thickness) {
        ASSERT_TRUE(GetElementDefaults(records_, 0, SlabTypeId(), false));
        std::uint8_t* host = GetRecordPtr(records_, 0)->element;
        WriteRecordField<double>(host, ElementField::kSlabLevel, level);
        WriteRecordField<double>(host, ElementField::kSlabThickness, thickness);
        WritePolygon(polygon, kSlabCounts);
    }
    // Record 0 as a host roof of the polygon on the pivot line (0,0) to (10,0), rising to its
    // left by slope; thickness measured across the roof.
    void MakeRoof(const Polygon& polygon, double level, double thickness, double slope,
                  std::int32_t kind) {
        ASSERT_TRUE(GetElementDefaults(records_, 0, RoofTypeId(), false));
        std::uint8_t* host = GetRecordPtr(records_, 0)->element;
        WriteRecordField<std::int32_t>(host, ElementField::kRoofKind, kind);
        WriteRecordField<double>(host, ElementField::kRoofLevel, level);
        WriteRecordField<double>(host, ElementField::kRoofThickness, thickness / std::cos(slope));
        WriteRecordField<double>(host, ElementField::kRoofSlope, slope);
        const double pivot[4] = {0.0, 0.0, 10.0, 0.0};
        for (int k = 0; k < 4; ++k) {
            WriteRecordField<double>(host, ElementField::kRoofPivot + 8 * k, pivot[k]);
        }
        host[ElementField::kRoofRising] = 1;
        WritePolygon(polygon, kRoofCounts);
    }
    // A placement standing in for the storey's.
    IFC_ObjectWithPlacementSelect Storey() {
        const IFC_LocalPlacement_Hnd placement = builder_.NewLocalPlacement(
            IFC_ObjectWithPlacementSelect(), IFC_Axis2Placement(builder_.GetWorldPlacement()));
        return IFC_ObjectWithPlacementSelect(placement);
    }
    // The records of the entity written since the mark, each as its field list.
    std::vector<std::vector<std::string>> Written(const std::string& entity) {
        std::vector<std::vector<std::string>> found;
        const std::string data = Data();
        const std::regex line("#([0-9]+)=" + entity + "\\(.*\\);");
        for (auto it = std::sregex_iterator(data.begin(), data.end(), line);
             it != std::sregex_iterator(); ++it) {
            if (std::stoul((*it)[1].str()) <= mark_) continue;
            const std::string record = it->str();
            found.push_back(Fields(record.substr(0, record.size() - 1)));
        }
        return found;
    }
    // Starts a case: the records written so far are left out of Written, the products and the
    // registry emptied.
    void Mark() {
        const std::string data = Data();
        const std::regex number("(^|\n)#([0-9]+)=");
        for (auto it = std::sregex_iterator(data.begin(), data.end(), number);
             it != std::sregex_iterator(); ++it) {
            mark_ = std::max<unsigned long>(mark_, std::stoul((*it)[2].str()));
        }
        products_.MakeEmpty();
        ClearElementRegistry();
    }
    // The lines of the host's report window.
    std::string ReportText() {
        std::string text;
        for (const HostReportLine& line : host_.State().reportWindow) text += line.text + "\n";
        return text;
    }
    std::string NumberOf(const IFC_Hnd& handle) { return "#" + std::to_string(handle.GetNumber()); }

    ElemRecords records_ = nullptr;
    CXFillTable fills_;
    CXMatTable materials_;
    CXExportBuilder builder_{&file_, &fills_, &materials_};
    xL<IFC_Obj_Hnd> products_;
    unsigned long mark_ = 0;
};

void ExpectPoints(const CAttDrExSeg& model, const std::vector<P3Vector>& want) {
    ASSERT_EQ(model.points.Count(), static_cast<std::int32_t>(want.size()) + 1);
    for (std::size_t k = 0; k < want.size(); ++k) {
        SCOPED_TRACE(k);
        ExpectVector(model.points.GetAt(static_cast<std::int32_t>(k) + 1), want[k], 1e-12);
    }
}

}  // namespace

// The slab's frame starts at its first stored point and runs along its first stored edge; the
// outline, turned counter-clockwise, is read in that frame.
TEST_F(SlabExportTest, ASlabIsReadInTheFrameOfItsFirstStoredEdge) {
    struct Case {
        const char* name;
        bool clockwise;
        P3Vector xAxis;
        std::vector<P3Vector> points;
    };
    const Case cases[] = {
        {"counter-clockwise", false, {1, 0, 0}, Box(0, 0, 4, 3)},
        {"clockwise", true, {0, 1, 0}, {{0, 0, 0}, {0, -4, 0}, {3, -4, 0}, {3, 0, 0}, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeSlab({Box(2, 1, 6, 4, c.clockwise), {0, 5}, {}}, 3.0, 0.2);
        CAPISlab adapter(kMillimetres);
        const CAttDrExSeg model(records_, 0, adapter, kMillimetres, 1.0);
        EXPECT_TRUE(adapter.HasInvertibleFrame());
        EXPECT_EQ(model.typeCode, kPolygonModel);
        EXPECT_DOUBLE_EQ(model.thickness, 0.2);
        ExpectPoints(model, c.points);
        ExpectVector(model.elementFrame.origin, P3Vector(2, 1, 2.8), 1e-12);
        ExpectVector(model.elementFrame.axis, P3Vector::ZAxis, 0.0);
        ExpectVector(model.elementFrame.refDirection, c.xAxis, 1e-12);
        ExpectVector(model.segmentFrame.origin, P3Vector::Origin, 0.0);
        P3Vector corner;
        P3Vector size;
        adapter.GetBoundingBox(records_, 0, model.points, &corner, &size);
        if (!c.clockwise) {
            ExpectVector(corner, P3Vector::Origin, 1e-12);
            ExpectVector(size, P3Vector(4, 3, 0.2), 1e-12);
        }
    }
}

// A hole stored counter-clockwise is turned: its points reversed, its arc's indices mirrored and
// its angle negated; the arcs come out in the order of their first point.
TEST_F(SlabExportTest, HolesAreTurnedClockwiseWithTheirArcs) {
    Polygon slab = Slab4x3({Box(1, 1, 2, 2)});
    slab.arcs = {{7, 8, 0.5}, {2, 3, 0.25}};
    MakeSlab(slab, 0.0, 0.2);
    CAPISlab adapter(1.0);
    const CAttDrExSeg model(records_, 0, adapter, 1.0, 1.0);
    ExpectPoints(model, {{0, 0, 0},
                         {4, 0, 0},
                         {4, 3, 0},
                         {0, 3, 0},
                         {0, 0, 0},
                         {1, 1, 0},
                         {1, 2, 0},
                         {2, 2, 0},
                         {2, 1, 0},
                         {1, 1, 0}});
    ASSERT_EQ(model.arcs.Count(), 2);
    EXPECT_EQ(model.arcs.GetAt(0).first, 2);
    EXPECT_EQ(model.arcs.GetAt(0).angleRad, 0.25);
    // The arc's edge from (2, 1) to (2, 2) now runs between points 9 and 8.
    const CXPolyArc& hole = model.arcs.GetAt(1);
    EXPECT_EQ(std::min(hole.first, hole.last), 8);
    EXPECT_EQ(std::max(hole.first, hole.last), 9);
    EXPECT_EQ(hole.angleRad, -0.5);
}

// A roof is unfolded into its plane: x along the pivot line, y up the slope.
TEST_F(SlabExportTest, ARoofIsUnfoldedIntoItsPlane) {
    MakeRoof({{{5, 4, 0}, {6, 4, 0}, {6, 5, 0}, {5, 4, 0}}, {0, 4}, {}}, 3.0, 0.2, kThirty, 1);
    CAPIRoof adapter(1.0);
    const CAttDrExSeg model(records_, 0, adapter, 1.0, 1.0);
    // The outline is the upper face: the profile is the lower face, 0.2 down the normal, which
    // lies 0.1 further up the plan's y, unfolded by 1 / cos 30.
    ExpectVector(model.points.GetAt(1), P3Vector(5, 4.73427220735493, 0), 1e-12);
    ExpectVector(model.elementFrame.origin, P3Vector(0, 0, 3), 1e-12);
    ExpectVector(model.elementFrame.axis, P3Vector(0, -0.5, 0.8660254037844387), 1e-12);
    ExpectVector(model.elementFrame.refDirection, P3Vector::XAxis, 1e-12);
    ExpectVector(model.segmentFrame.origin, P3Vector(0, 0, 3), 1e-12);
    EXPECT_NEAR(model.thickness, 0.2, 1e-12);
}

// A slab 4 x 3 m, 0.25 thick, in millimetres: one segment of depth 250 on the shared world
// placement over a polyline of five points, and no opening; with two holes, three segments on
// that placement and an opening with its voiding relation per hole, on the floor's placement.
TEST_F(SlabExportTest, AFloorIsItsOutlineSegmentAndAnOpeningPerHole) {
    struct Case {
        const char* name;
        std::vector<std::vector<P3Vector>> holes;
    };
    const Case cases[] = {{"plain", {}},
                          {"two holes", {Box(1, 1, 2, 2, true), Box(2.5, 1, 3.5, 2, true)}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mark();
        MakeSlab(Slab4x3(c.holes), 0.25, 0.25);
        ASSERT_EQ(ExportFloor(builder_, records_, 0, Storey(), products_), kExportDone);
        ASSERT_EQ(products_.Count(), 1u);
        IFC_Obj_Hnd floorHandle;
        products_.GetAt(floorHandle, 0);
        const IFC_Floor_Hnd floor(floorHandle.Instance());
        EXPECT_EQ(floor.GetGenericType(), 1u);
        EXPECT_TRUE(floor.GetLayerInformation().IsLive());

        const auto segments = Written("IFCATTDRIVENEXTRUDEDSEGMENT");
        ASSERT_EQ(segments.size(), c.holes.size() + 1);
        for (const auto& segment : segments) {
            EXPECT_EQ(segment[2], "250.");
            EXPECT_EQ(segment[3], NumberOf(builder_.GetWorldPlacement()));
        }
        const auto polylines = Written("IFCPOLYLINE");
        ASSERT_EQ(polylines.size(), c.holes.size() + 1);
        EXPECT_EQ(Fields(polylines[0][0]).size(), 5u);
        const auto openings = Written("IFCOPENINGELEMENT");
        const auto voids = Written("IFCRELVOIDSELEMENT");
        ASSERT_EQ(openings.size(), c.holes.size());
        ASSERT_EQ(voids.size(), c.holes.size());
        for (std::size_t k = 0; k < openings.size(); ++k) {
            EXPECT_EQ(openings[k][5], NumberOf(floor.GetLocalPlacement()));
            EXPECT_EQ(voids[k][3], ".T.");
            EXPECT_EQ(voids[k][4], ".F.");
            EXPECT_EQ(voids[k][5], NumberOf(floor));
        }
        if (openings.size() == 2) {
            EXPECT_NE(openings[0][0], openings[1][0]);
        }
    }
}

// One arc on the outline makes every contour a composite curve, the hole's of lines only.
TEST_F(SlabExportTest, AnArcMakesEveryContourACompositeCurve) {
    Polygon slab = Slab4x3({Box(1, 1, 2, 2, true)});
    slab.arcs = {{2, 3, 0.5}};
    MakeSlab(slab, 0.25, 0.25);
    CAPISlab adapter(kMillimetres);
    const CAttDrExSeg model(records_, 0, adapter, kMillimetres, 1.0);
    IFC_AttDrivenExtrudedSegment_Hnd outline;
    ASSERT_TRUE(model.WriteSlabSegments(builder_, &outline));
    ASSERT_EQ(model.SlabHoleCount(), 1);
    model.WriteSlabHole(builder_, 0);
    EXPECT_EQ(Written("IFCCOMPOSITECURVE").size(), 2u);
    EXPECT_EQ(Written("IFCPOLYLINE").size(), 0u);
}

TEST_F(SlabExportTest, OnlyAPolygonModelWithAThicknessIsWritten) {
    for (const double thickness : {0.25, std::numeric_limits<double>::quiet_NaN()}) {
        CAttDrExSeg model(thickness == 0.25 ? kSegmentModel : kPolygonModel);
        model.thickness = thickness;
        IFC_AttDrivenExtrudedSegment_Hnd outline;
        EXPECT_FALSE(model.WriteSlabSegments(builder_, &outline));
    }
    EXPECT_EQ(Data(), "");
}

// What keeps a slab from being written: no slab record, a frame without an inverse (the first
// two points coincide), no storey.
TEST_F(SlabExportTest, ASlabThatCannotBeWrittenIsReported) {
    const Polygon coinciding{{{2, 1, 0}, {2, 1, 0}, {6, 4, 0}, {2, 4, 0}, {2, 1, 0}}, {0, 5}, {}};
    struct Case {
        const char* name;
        bool slab;
        Polygon polygon;
        bool storey;
        std::int16_t answer;
        const char* report;
    };
    const Case cases[] = {
        {"no slab", false, Slab4x3(), true, kExportFailed, "Unknown floor slab type !"},
        {"coinciding points", true, coinciding, true, kExportFailed, nullptr},
        {"no storey", true, Slab4x3(), false, -2,
         "Slab's building storey for story index (0) was not found !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.slab) {
            MakeSlab(c.polygon, 0.25, 0.25);
        } else {
            MakeRoof(c.polygon, 0.0, 0.25, 0.0, 1);
        }
        const IFC_ObjectWithPlacementSelect storey =
            c.storey ? Storey() : IFC_ObjectWithPlacementSelect();
        Mark();
        EXPECT_EQ(ExportFloor(builder_, records_, 0, storey, products_), c.answer);
        if (c.report != nullptr) {
            EXPECT_NE(ReportText().find(c.report), std::string::npos) << ReportText();
        }
        EXPECT_EQ(products_.Count(), 0u);
        EXPECT_EQ(Written("IFCATTDRIVENEXTRUDEDSEGMENT").size(), 0u);
    }
}

// A flat roof of any kind and a sloped roof of the extruded kind are written as extrusions;
// a sloped roof of another kind goes the B-rep road.
TEST_F(SlabExportTest, TheRoofKindAndSlopeChooseTheExtrusion) {
    struct Case {
        double slope;
        std::int32_t kind;
        bool extruded;
    };
    const Case cases[] = {{0.0, 3, true}, {kThirty, 1, true}, {kThirty, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slope + c.kind);
        Mark();
        MakeRoof(Slab4x3(), 2.5, 0.2, c.slope, c.kind);
        EXPECT_EQ(ExportRoof(builder_, records_, 0, Storey(), products_, 0), kExportDone);
        EXPECT_EQ(Written("IFCROOFSLAB").size(), c.extruded ? 1u : 0u);
        EXPECT_EQ(Written("IFCATTDRIVENEXTRUDEDSOLID").size(), c.extruded ? 1u : 0u);
    }
}

}  // namespace slab_export_test
