// BrepFromWall: the B-rep of a host wall built from its own parameters (straight and trapezoid
// walls as boxes in the wall frame between the faces its offsets name (WallFacesOf), polygonal
// walls as vertical prisms over their outline).
#include "addon/elements/ElementViews.h"
#include "addon/elements/ElementMemo.h"
#include "brep/CManSolBRep.h"
#include "geometry/ArcPoints.h"
#include "geometry/ProductShapes.h"
#include "platform/tectora/ElementRecordFields.h"

namespace {

constexpr std::int32_t kBoxFaces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                          {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};

// Replaces the segment between the last two vertices by the arc that turns by angle radians.
void BendLastSegment(PagedArray<P3Vector>& vertices, double angle, PagedArray<P3Vector>& arc) {
    const std::int32_t n = vertices.Count();
    if (n < 2) return;
    const P3Vector end = vertices.GetAt(n - 1);
    GetArcIntermediatePoints(vertices.GetAt(n - 2), end, angle, arc);
    if (arc.Count() == 0) return;
    vertices.At(n - 1) = arc.GetAt(0);
    for (std::int32_t i = 1; i < arc.Count(); ++i) vertices.Append(arc.GetAt(i));
    vertices.Append(end);
}

void AppendFace(PagedArray<std::int32_t>& stream, PagedArray<std::int32_t>& starts,
                std::int32_t first, std::int32_t count, std::int32_t step) {
    starts.Append(stream.Count());
    for (std::int32_t i = 0; i < count; ++i) stream.Append(first + i * step);
    stream.Append(-1);
    stream.Append(-2);
}

}  // namespace

void CManSolBRep::AppendQuad(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    faceStarts.Append(faceStream.Count());
    for (std::int32_t v : {a, b, c, d}) faceStream.Append(v);
    faceStream.Append(-1);
    faceStream.Append(-2);
}

void CManSolBRep::BuildPolygonalWall(ElemRecords records, std::int32_t record, double base,
                                     double height, std::int32_t pointCount,
                                     std::int32_t arcCount) {
    std::int32_t first = 0, last = 0, nextArc = 0;
    double angle = 0.0;
    PagedArray<P3Vector> arc;
    for (std::int32_t k = 0; k < pointCount; ++k) {
        double x = 0.0, y = 0.0;
        if (!GetMemoPoint(records, record, k, &x, &y)) continue;
        vertices.Append(P3Vector(x, y, base));
        if (k > 0 && arcCount > 0 && (nextArc == 0 || first < k || last < k) && nextArc < arcCount) {
            GetMemoArc(records, record, nextArc++, &first, &last, &angle);
        }
        if (first == k && last == k + 1) BendLastSegment(vertices, angle, arc);
        if (first == k + 1 && last == k) BendLastSegment(vertices, -angle, arc);
    }
    vertices.Pop(nullptr);
    const std::int32_t b = vertices.Count();
    for (std::int32_t i = 0; i < b; ++i) {
        P3Vector top = vertices.GetAt(i);
        top.z = base + height;
        vertices.Append(top);
    }
    AppendFace(faceStream, faceStarts, b - 1, b, -1);
    AppendFace(faceStream, faceStarts, b, b, 1);
    for (std::int32_t i = 0; i < b; ++i) {
        const std::int32_t next = i + 1 < b ? i + 1 : 0;
        AppendQuad(i, next, next + b, i + b);
    }
    solidEnds.Append(faceStream.Count());
    faceStream.Append(-3);
}

bool CManSolBRep::BuildFromWallData(ElemRecords records, std::int32_t record) {
    const WallView* wall = GetWallRecord(records, record, 1.0, 1.0);
    if (wall == nullptr) return false;
    if (wall->wallKind != 1 && wall->wallKind != 3 && wall->wallKind != 4) return false;
    // Every kind stands in the wall frame: its reference line's start at the wall's base.
    origin = P3Vector(wall->beginX, wall->beginY, wall->baseOffset);
    axis = P3Vector(0.0, 0.0, 1.0);
    const P3Vector run(wall->endX - wall->beginX, wall->endY - wall->beginY, 0.0);
    refDirection = run.Normalized();
    if (wall->wallKind == 4) {
        // The outline is in the storey's plan already; the prism rises from the wall's base
        // as the host's own model of the wall does.
        BuildPolygonalWall(records, record, wall->baseOffset, wall->height,
                           wall->polygonCounts[0], wall->polygonCounts[2]);
        return FinishWallBox();
    }
    const LocalPlace place(origin, axis, refDirection);
    const LocalTran frame(&place);
    const double len = run.Length(), h = wall->height;
    const double t1 = wall->thickness, t2 = wall->endThickness;
    // The view keeps whether the line lies at a face; a centred wall it tells by its faces.
    const bool centred = wall->referenceFlag != 0 && wall->faceOffsets[0] == -t1 / 2.0 &&
                         wall->faceOffsets[2] == -t1 / 2.0;
    const std::int32_t code = wall->referenceFlag == 0 ? 0 : (centred ? 1 : 2);
    const WallFaces start = WallFacesOf(t1, wall->offset, code);
    const WallFaces end = WallFacesOf(t2, wall->endOffset, code);
    // A line at the right face begins its corners at the left face, as the host lists them.
    const double plain[4][2] = {
        {0, start.right}, {len, end.right}, {len, end.left}, {0, start.left}};
    const double flipped[4][2] = {
        {0, start.left}, {0, start.right}, {len, end.right}, {len, end.left}};
    const auto& corners = wall->referenceFlag == 0 ? plain : flipped;
    for (double z : {0.0, h}) {
        for (const auto& c : corners) vertices.Append(frame.TransformPointXYZ(c[0], c[1], z));
    }
    for (const auto& face : kBoxFaces) AppendQuad(face[0], face[1], face[2], face[3]);
    solidEnds.Append(faceStream.Count());
    faceStream.Append(-3);
    return FinishWallBox();
}

bool CManSolBRep::FinishWallBox() {
    boxMin = boxMax = vertices.GetAt(0);
    for (std::int32_t i = 1; i < vertices.Count(); ++i) {
        ::UpdateBoundingBox(vertices.GetAt(i), boxMin, boxMax);
    }
    return true;
}
