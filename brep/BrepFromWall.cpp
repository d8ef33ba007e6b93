// BrepFromWall: the B-rep of a host wall built from its own parameters (straight and trapezoid
// walls as boxes in the wall frame).
#include "addon/elements/ElementViews.h"
#include "brep/CManSolBRep.h"
#include "geometry/ProductShapes.h"

namespace {

constexpr std::int32_t kBoxFaces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                          {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};

}  // namespace

bool CManSolBRep::BuildFromWallData(ElemRecords records, std::int32_t record) {
    const WallView* wall = GetWallRecord(records, record, 1.0, 1.0);
    if (wall == nullptr || (wall->wallKind != 1 && wall->wallKind != 3)) return false;
    origin = P3Vector(wall->beginX, wall->beginY, wall->baseOffset);
    axis = P3Vector(0.0, 0.0, 1.0);
    const P3Vector run(wall->endX - wall->beginX, wall->endY - wall->beginY, 0.0);
    refDirection = run.Normalized();
    const LocalPlace place(origin, axis, refDirection);
    const LocalTran frame(&place);
    const double len = run.Length(), h = wall->height;
    const double t1 = wall->thickness, t2 = wall->endThickness;
    const double o1 = wall->offset, o2 = wall->endOffset;
    const double plain[4][2] = {{0, -o1}, {len, -o2}, {len, t2 - o2}, {0, t1 - o1}};
    const double flipped[4][2] = {{0, o1}, {0, o1 - t1}, {len, o2 - t2}, {len, o2}};
    const auto& corners = wall->referenceFlag == 0 ? plain : flipped;
    for (double z : {0.0, h}) {
        for (const auto& c : corners) vertices.Append(frame.TransformPointXYZ(c[0], c[1], z));
    }
    for (const auto& face : kBoxFaces) {
        faceStarts.Append(static_cast<std::int32_t>(faceStream.Count()));
        for (std::int32_t v : face) faceStream.Append(v);
        faceStream.Append(-1);
        faceStream.Append(-2);
    }
    solidEnds.Append(static_cast<std::int32_t>(faceStream.Count()));
    faceStream.Append(-3);
    boxMin = boxMax = vertices.GetAt(0);
    for (std::int32_t i = 1; i < vertices.Count(); ++i) {
        ::UpdateBoundingBox(vertices.GetAt(i), boxMin, boxMax);
    }
    return true;
}
