// BrepFromIfc: CManSolBRep built from the faceted B-reps, bounding boxes and polygonal extruded
// solids of IFC products.
#include <algorithm>
#include <cmath>
#include <vector>

#include "brep/BrepBodyWriter.h"
#include "brep/BrepMessages.h"
#include "brep/CManSolBRep.h"
#include "exchange/shapes/ShapeReuse.h"
#include "geometry/FaceStreamCleanup.h"
#include "geometry/FaceTests.h"
#include "geometry/FaceTriangulation.h"
#include "geometry/IfcPlacementChain.h"
#include "geometry/IfcPointReaders.h"
#include "geometry/LocalPlace.h"
#include "geometry/PagedArrayEdit.h"
#include "geometry/ProductShapes.h"
#include "step/values/IFC_AggrIter.h"
#include "step/values/Tolerances.h"

namespace {

// The most elements (or hash nodes) each working array of the item reader keeps between items:
// a few megabytes in all, far more than a usual item needs.
constexpr std::int32_t kKeptScratch = 1 << 14;

// Runs its function when the scope ends, however it ends: the kept working arrays are emptied
// even when reading an item is cut short.
template <typename Function>
struct AtScopeEnd {
    Function function;
    ~AtScopeEnd() { function(); }
};
template <typename Function>
AtScopeEnd(Function) -> AtScopeEnd<Function>;

bool IsFiniteReal(double value) { return std::isfinite(value) && value != IFC_Real::kUnset; }

// The point's coordinates, two or three of them, all set and finite; false for anything else,
// so that a point the file leaves incomplete never becomes a vertex.
bool ReadFinitePoint(const IFC_CartesianPoint_Hnd& point, P3Vector* p) {
    if (!point.IsLive()) return false;
    if (RealsToP3Vector(point.GetCoordinates(), p, kRead3D) != kReadComplete) return false;
    return IsFiniteReal(p->x) && IsFiniteReal(p->y) && IsFiniteReal(p->z);
}

// The Polygon of a bound's loop; empty when the loop is no IfcPolyLoop.
xL<IFC_CartesianPoint_Hnd> BoundPolygon(const IFC_FaceBound_Hnd& bound) {
    const IFC_PolyLoop_Hnd loop = bound.GetBound();
    if (!loop.IsKindOf(kIfcPolyLoop)) return xL<IFC_CartesianPoint_Hnd>();
    return loop.GetPolygon();
}

// The very coordinates, not a point within a tolerance of them: the merge of equal points must
// not depend on the order the hash finds them in.
bool AreExactlyEqual(const P3Vector& a, const P3Vector& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

template <class Handle>
Handle HandleOf(const IFC_AggrNode* node) {
    return Handle(IFC_RefElements::ValueOf(*node).Instance());
}

// Triangulates a bent single-loop face and drops its degenerate loops and spikes.
// The mark lets each face's clean-up pass over the faces before it. A planar face, the last of
// the list, is neither triangulated nor welded: the welding then starts after it.
void CleanSingleLoopFace(const PagedArray<P3Vector>& points, PagedArray<std::int32_t>& faceList,
                         std::int32_t start, PagedArray<std::int32_t>& localFaceStarts,
                         FaceStreamCleanMark& mark) {
    if (IsFacePlanar(points, faceList, start, nullptr)) {
        WeldTinyFaces(points, faceList, faceList.Count(), &mark);
    } else {
        TriangulateBentFace(points, faceList, start);
        WeldTinyFaces(points, faceList, start, &mark);
    }
    RemoveLoopSpikes(points, faceList, start, &localFaceStarts, &mark);
}

// The corners of a polygonal profile in its segment's plane (z 0, file units), without the
// closing repeat and without a corner equal to the one before: a rectangle's four corners from
// its Position, a polyline's points as stored. False for another profile or curve, a value that
// is not finite or set, a size not above 0, or fewer than three corners.
bool ReadProfileCorners(const IFC_AttDrivenProfileDef_Hnd& profile, std::vector<P3Vector>& corners) {
    corners.clear();
    if (!profile.IsLive()) return false;
    if (profile.IsKindOf(kIfcRectangleProfileDef)) {
        const IFC_RectangleProfileDef_Hnd rectangle(profile.Instance());
        const double x = rectangle.GetXDim();
        const double y = rectangle.GetYDim();
        if (!IsFiniteReal(x) || !IsFiniteReal(y) || !(x > 0.0) || !(y > 0.0)) return false;
        const LocalPlace place = Placement2DToLocalPlace(profile.GetPosition());
        const LocalTran frame(&place);
        for (const P3Vector& c : {P3Vector(0, 0, 0), P3Vector(x, 0, 0), P3Vector(x, y, 0),
                                  P3Vector(0, y, 0)}) {
            corners.push_back(frame.TransformPoint(c));
        }
    } else if (profile.IsKindOf(kIfcArbitraryProfileDef)) {
        const IFC_BoundedCurve_Hnd curve =
            IFC_ArbitraryProfileDef_Hnd(profile.Instance()).GetCurveForSurface();
        if (!curve.IsLive() || !curve.IsKindOf(kIfcPolyline)) return false;
        for (IFC_IBag<IFC_CartesianPoint_Hnd> it(IFC_Polyline_Hnd(curve.Instance()).GetPoints());
             it.HasCurrent(); it.Next()) {
            IFC_CartesianPoint_Hnd point;
            it.Current(point);
            P3Vector p;
            if (!ReadFinitePoint(point, &p)) return false;
            p.z = 0.0;
            if (corners.empty() || !ArePointsEqual(corners.back(), p)) corners.push_back(p);
        }
        while (corners.size() > 1 && ArePointsEqual(corners.back(), corners.front())) {
            corners.pop_back();
        }
    } else {
        return false;
    }
    for (const P3Vector& c : corners) {
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) return false;
    }
    return corners.size() >= 3;
}

// Twice the signed area of the corners in their plane: positive when they run counterclockwise.
double TwiceSignedArea(const std::vector<P3Vector>& corners) {
    double sum = 0.0;
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const P3Vector& a = corners[k];
        const P3Vector& b = corners[(k + 1) % corners.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

// One prism of an extruded solid: its bottom and top rings in the product's coordinates (file
// units), the top ring above the bottom one along the sweep, and whether the rings run
// counterclockwise seen from the top.
struct PrismRings {
    std::vector<P3Vector> bottom;
    std::vector<P3Vector> top;
    bool counterclockwise = true;
};

// The prisms of the solid's segments, each swept from where its Position puts it: the file stacks
// its segments by their Positions, so a later one is not raised again by the depths of those
// before it, which would lift it off the body. False, with nothing usable, when the solid is
// clipped or a segment is tapered, morphed, of a profile that is no polygon, of a depth that is
// not finite or zero, or of an area that is zero.
bool ReadPrismRings(const IFC_AttDrivenExtrudedSolid_Hnd& solid, std::vector<PrismRings>& prisms) {
    prisms.clear();
    if (solid.IsKindOf(kIfcAttDrivenClippedExtrudedSolid)) return false;
    std::vector<P3Vector> corners;
    for (IFC_IBag<IFC_AttDrivenExtrudedSegment_Hnd> it(solid.GetSegments()); it.HasCurrent();
         it.Next()) {
        IFC_AttDrivenExtrudedSegment_Hnd segment;
        it.Current(segment);
        if (!segment.IsLive() || segment.IsKindOf(kIfcAttDrivenTaperedExtrudedSegment) ||
            segment.IsKindOf(kIfcAttDrivenMorphedExtrudedSegment)) {
            return false;
        }
        const double depth = segment.GetDepth();
        if (!IsFiniteReal(depth) || depth == 0.0) return false;
        if (!ReadProfileCorners(segment.GetProfileDef(), corners)) return false;
        const double area = TwiceSignedArea(corners);
        if (!std::isfinite(area) || area == 0.0) return false;
        P3Vector origin;
        P3Vector axis;
        P3Vector refDirection;
        GetAxis2Placement3D(segment.GetPosition(), &origin, &axis, &refDirection);
        const LocalPlace place(origin, axis, refDirection);
        const LocalTran frame(&place);
        PrismRings prism;
        // A sweep downward, or a ring drawn clockwise, turns the faces round.
        prism.counterclockwise = (area > 0.0) == (depth > 0.0);
        for (const P3Vector& c : corners) {
            prism.bottom.push_back(frame.TransformPoint(P3Vector(c.x, c.y, 0.0)));
            prism.top.push_back(frame.TransformPoint(P3Vector(c.x, c.y, depth)));
        }
        prisms.push_back(std::move(prism));
    }
    return !prisms.empty();
}

}  // namespace

CManSolBRep::CManSolBRep(const IFC_Hnd& product, double scale, int /*flag*/, BrepItems items)
    : lengthScale(scale) {
    ReadProduct(product, items);
}

CManSolBRep::CManSolBRep(const IFC_Set<IFC_GeometricRepItem_Hnd>& items,
                         const LocalTran& placement, double scale, int representationCount)
    : lengthScale(scale) {
    SetPlacement(placement);
    CXHash<P3Vector> sharedHash;
    AddRepresentationItem(items, sharedHash, representationCount);
}

void CManSolBRep::ReadProduct(const IFC_Hnd& product, BrepItems items) {
    const std::uint32_t number = product.GetNumber();
    IFC_ProductShape_Hnd shape;
    IFC_LocalPlacement_Hnd placement;
    if (product.IsKindOf(kIfcProduct)) {
        shape = IFC_Product_Hnd(product.Instance()).GetProductShape();
        placement = IFC_Product_Hnd(product.Instance()).GetLocalPlacement();
    } else if (product.IsKindOf(kIfcProxy)) {
        shape = IFC_Proxy_Hnd(product.Instance()).GetProductShape();
        placement = IFC_Proxy_Hnd(product.Instance()).GetLocalPlacement();
    } else {
        ReportBrepError(kNotProductNorProxyError, number);
        return;
    }
    if (!shape.IsLive()) {
        if (!product.IsKindOf(kIfcSite)) ReportBrepWarning(kMissingProductShapeWarning, number);
        return;
    }
    if (!placement.IsLive()) {
        ReportBrepError(kMissingLocalPlacementError, number);
        return;
    }
    SetPlacement(PlacementToLocalTran(placement));
    ReadRepresentations(GetShapeRepresentations(shape), items);
}

void CManSolBRep::ReadRepresentations(const IFC_Bag<IFC_ShapeRep_Hnd>& representations,
                                      BrepItems items) {
    const std::uint32_t count = representations.Count();
    if (count == 0) return;
    // One hash per reading thread, its room kept from one product to the next.
    thread_local CXHash<P3Vector> sharedHash;
    const AtScopeEnd emptyHash{[] { sharedHash.ClearKeeping(kKeptScratch); }};
    for (const IFC_AggrNode* node = representations.First(); node != nullptr;
         node = node->next_) {
        const IFC_ShapeRep_Hnd representation = HandleOf<IFC_ShapeRep_Hnd>(node);
        AddRepresentationItem(representation.GetItems(), sharedHash, static_cast<int>(count));
    }
    if (items != BrepItems::kFacetedOrExtruded || vertices.Count() > 0) return;
    // No faceted body: the extruded solids of the first representation that holds readable ones.
    for (const IFC_AggrNode* node = representations.First(); node != nullptr;
         node = node->next_) {
        const IFC_Set<IFC_GeometricRepItem_Hnd> repItems =
            HandleOf<IFC_ShapeRep_Hnd>(node).GetItems();
        for (const IFC_AggrNode* item = repItems.First(); item != nullptr; item = item->next_) {
            const IFC_GeometricRepItem_Hnd solid = HandleOf<IFC_GeometricRepItem_Hnd>(item);
            if (solid.IsKindOf(kIfcAttDrivenExtrudedSolid)) {
                AddExtrudedSolid(IFC_AttDrivenExtrudedSolid_Hnd(solid.Instance()), sharedHash);
            }
        }
        if (vertices.Count() > 0) break;
    }
    if (vertices.Count() == 0) {
        valid = 0;
        return;
    }
    UpdateBoundingBox();
}

P3Vector CManSolBRep::ItemPointInModel(const P3Vector& p) const {
    return (tilted != 0 ? transform.TransformDirection(p) : p) / lengthScale;
}

bool CManSolBRep::AddExtrudedSolid(const IFC_AttDrivenExtrudedSolid_Hnd& solid,
                                   CXHash<P3Vector>& sharedHash) {
    std::vector<PrismRings> prisms;
    if (!ReadPrismRings(solid, prisms)) return false;
    const auto vertexOf = [&](const P3Vector& read) {
        const P3Vector p = ItemPointInModel(read);
        std::int32_t index = sharedHash.FindOrInsert(vertices.Count(), p);
        if (index < 0) {
            vertices.Append(p);
            index = vertices.Count() - 1;
        }
        return index;
    };
    std::vector<std::int32_t> loop;
    const auto appendFace = [&](bool reversed) {
        if (reversed) std::reverse(loop.begin(), loop.end());
        // A corner the hash merged with its neighbour is dropped; a face of fewer than three
        // corners is left out.
        std::vector<std::int32_t> kept;
        for (std::int32_t index : loop) {
            if (kept.empty() || kept.back() != index) kept.push_back(index);
        }
        while (kept.size() > 1 && kept.back() == kept.front()) kept.pop_back();
        if (kept.size() < 3) return;
        faceStarts.Append(faceStream.Count());
        for (std::int32_t index : kept) faceStream.Append(index);
        faceStream.Append(-2);
    };
    for (const PrismRings& prism : prisms) {
        const std::size_t n = prism.bottom.size();
        std::vector<std::int32_t> bottom(n);
        std::vector<std::int32_t> top(n);
        for (std::size_t k = 0; k < n; ++k) {
            bottom[k] = vertexOf(prism.bottom[k]);
            top[k] = vertexOf(prism.top[k]);
        }
        // Counterclockwise rings: the bottom seen from below, the top from above, each side from
        // outside.
        const bool reversed = !prism.counterclockwise;
        loop.assign(bottom.rbegin(), bottom.rend());
        appendFace(reversed);
        loop = top;
        appendFace(reversed);
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t next = (k + 1) % n;
            loop = {bottom[k], bottom[next], top[next], top[k]};
            appendFace(reversed);
        }
        solidEnds.Append(faceStream.Count());
        faceStream.Append(-3);
    }
    return true;
}

bool CManSolBRep::AddRepresentationItem(const IFC_Set<IFC_GeometricRepItem_Hnd>& items,
                                        CXHash<P3Vector>& sharedHash, int representationCount) {
    valid = 1;
    for (const IFC_AggrNode* node = items.First(); node != nullptr; node = node->next_) {
        const IFC_GeometricRepItem_Hnd item = HandleOf<IFC_GeometricRepItem_Hnd>(node);
        if (item.IsKindOf(kIfcBoundingBox) && representationCount == 1) {
            if (!items.IsSet() || items.Count() != 1) break;
            valid = AddBoundingBox(IFC_BoundingBox_Hnd(item.Instance())) ? 1 : 0;
            continue;
        }
        if (item.IsKindOf(kIfcFacetedBrep)) AddFacetedBrep(item, sharedHash);
    }
    if (vertices.Count() > 0) {
        boxMin = boxMax = vertices.GetAt(0);
        for (std::int32_t i = 1; i < vertices.Count(); ++i) {
            ::UpdateBoundingBox(vertices.GetAt(i), boxMin, boxMax);
        }
    }
    return valid != 0;
}

void CManSolBRep::AddFacetedBrep(const IFC_GeometricRepItem_Hnd& item,
                                 CXHash<P3Vector>& sharedHash) {
    const IFC_ClosedShell_Hnd shell = IFC_ManifoldSolidBrep_Hnd(item.Instance()).GetOuter();
    const IFC_Set<IFC_Face_Hnd> faces =
        shell.IsLive() ? IFC_ConnectedFaceSet_Hnd(shell.Instance()).GetCfsFaces()
                       : IFC_Set<IFC_Face_Hnd>();
    // One scratch per reading thread; the reading of an item never starts another.
    thread_local ItemScratch scratch;
    const AtScopeEnd emptyScratch{[] { scratch.Clear(); }};
    PagedArray<P3Vector>& itemPoints = scratch.itemPoints;
    CXHash<P3Vector>& itemHash = scratch.itemHash;
    PagedArray<std::int32_t>& faceList = scratch.faceList;
    CollectFacePoints(faces, itemPoints, itemHash, scratch.loops);
    BuildFaceList(faces, scratch.localFaceStarts, faceList, itemPoints, itemHash, scratch.loops);
    // Each item point's shared index, looked up once: a point just inserted finds itself (no
    // later insertion equals it), any other is looked up once the hash is complete.
    PagedArray<std::int32_t>& sharedOf = scratch.sharedOf;
    for (std::int32_t i = 0; i < itemPoints.Count(); ++i) {
        const P3Vector& p = itemPoints.GetAt(i);
        if (sharedHash.FindOrInsert(vertices.Count(), p) >= 0) {
            sharedOf.Append(-1);
            continue;
        }
        vertices.Append(p);
        sharedOf.Append(vertices.Count() - 1);
    }
    for (std::int32_t i = 0; i < itemPoints.Count(); ++i) {
        if (sharedOf.GetAt(i) < 0) sharedOf.GetAt(i) = sharedHash.Find(itemPoints.GetAt(i));
    }
    CopyFaceList(faceList, sharedOf);
    const std::int32_t count = faceStream.Count();
    if (count == 0 || faceStream.GetAt(count - 1) != -3) {
        solidEnds.Append(count);
        faceStream.Append(-3);
    }
    if (ClassifyShellEdges(faceList) != 3) ReportBrepWarning(kNotManifoldWarning, item.GetNumber());
}

void CManSolBRep::ItemScratch::Clear() {
    itemPoints.ClearKeeping(kKeptScratch);
    itemHash.ClearKeeping(kKeptScratch);
    faceList.ClearKeeping(kKeptScratch);
    localFaceStarts.ClearKeeping(kKeptScratch);
    sharedOf.ClearKeeping(kKeptScratch);
    loops.points.ClearKeeping(kKeptScratch);
    loops.indices.ClearKeeping(kKeptScratch);
    loops.boundEnds.ClearKeeping(kKeptScratch);
    loops.loopPoints.ClearKeeping(kKeptScratch);
    loops.loopIndices.ClearKeeping(kKeptScratch);
}

void CManSolBRep::CopyFaceList(const PagedArray<std::int32_t>& faceList,
                               const PagedArray<std::int32_t>& sharedOf) {
    bool newFace = true;
    for (std::int32_t p = 0; p < faceList.Count(); ++p) {
        const std::int32_t entry = faceList.GetAt(p);
        if (newFace) faceStarts.Append(faceStream.Count());
        newFace = entry == -2;
        if (entry == -1 || entry == -2) {
            const std::int32_t count = faceStream.Count();
            if (count > 0 && faceStream.GetAt(count - 1) != entry) faceStream.Append(entry);
        } else if (entry >= 0) {
            const std::int32_t index = sharedOf.GetAt(entry);
            if (index >= 0) faceStream.Append(index);
        }
    }
}

void CManSolBRep::CollectFacePoints(const IFC_Set<IFC_Face_Hnd>& faces,
                                    PagedArray<P3Vector>& itemPoints, CXHash<P3Vector>& itemHash,
                                    ItemLoops& loops) const {
    for (const IFC_AggrNode* f = faces.First(); f != nullptr; f = f->next_) {
        const IFC_Set<IFC_FaceBound_Hnd> bounds = HandleOf<IFC_Face_Hnd>(f).GetBounds();
        for (const IFC_AggrNode* b = bounds.First(); b != nullptr; b = b->next_) {
            const IFC_FaceBound_Hnd bound = HandleOf<IFC_FaceBound_Hnd>(b);
            if (bound.IsLive()) ReadPolyLoopPoints(BoundPolygon(bound), itemPoints, itemHash, loops);
            loops.boundEnds.Append(loops.points.Count());
        }
    }
}

void CManSolBRep::BuildFaceList(const IFC_Set<IFC_Face_Hnd>& faces,
                                PagedArray<std::int32_t>& localFaceStarts,
                                PagedArray<std::int32_t>& faceList,
                                const PagedArray<P3Vector>& itemPoints,
                                const CXHash<P3Vector>& itemHash, ItemLoops& loops) const {
    FaceStreamCleanMark mark;
    // The bound nodes are numbered as CollectFacePoints met them.
    std::int32_t faceNode = 0;
    for (const IFC_AggrNode* f = faces.First(); f != nullptr; f = f->next_) {
        const IFC_Set<IFC_FaceBound_Hnd> bounds = HandleOf<IFC_Face_Hnd>(f).GetBounds();
        const std::int32_t firstNode = faceNode;
        std::int32_t boundCount = 0;
        std::int32_t outerCount = 0;
        std::int32_t outerNode = -1;
        std::int32_t singleNode = -1;
        IFC_FaceBound_Hnd outer;
        IFC_FaceBound_Hnd single;
        for (const IFC_AggrNode* b = bounds.First(); b != nullptr; b = b->next_, ++faceNode) {
            if (outerCount >= 2) continue;
            const IFC_FaceBound_Hnd bound = HandleOf<IFC_FaceBound_Hnd>(b);
            if (!bound.IsKindOf(kIfcFaceBound)) continue;
            ++boundCount;
            single = bound;
            singleNode = faceNode;
            if (bound.IsKindOf(kIfcFaceOuterBound) && ++outerCount == 1) {
                outer = bound;
                outerNode = faceNode;
            }
        }
        if (outerCount > 1 || (outerCount == 0 && boundCount != 1)) continue;
        if (outerCount == 0) {
            outer = single;
            outerNode = singleNode;
        }
        const std::int32_t start = faceList.Count();
        // Only TRUE keeps the file's order; FALSE, the third value and unset reverse the loop.
        if (!AddFaceBound(outerNode, outer.GetOrientation() == 2, true, localFaceStarts, faceList,
                          itemHash, loops)) {
            continue;
        }
        std::int32_t node = firstNode;
        for (const IFC_AggrNode* b = bounds.First(); b != nullptr; b = b->next_, ++node) {
            const IFC_FaceBound_Hnd bound = HandleOf<IFC_FaceBound_Hnd>(b);
            if (!bound.IsKindOf(kIfcFaceBound) || bound.IsKindOf(kIfcFaceOuterBound)) continue;
            if (bound.GetNumber() == outer.GetNumber()) continue;
            AddFaceBound(node, bound.GetOrientation() == 2, false, localFaceStarts, faceList,
                         itemHash, loops);
        }
        faceList.Append(-2);
        if (boundCount == 1 && faceList.Count() > start) {
            CleanSingleLoopFace(itemPoints, faceList, start, localFaceStarts, mark);
        }
    }
}

bool CManSolBRep::AddFaceBound(std::int32_t boundNode, bool forward, bool outer,
                               PagedArray<std::int32_t>& localFaceStarts,
                               PagedArray<std::int32_t>& faceList, const CXHash<P3Vector>& itemHash,
                               ItemLoops& loops) const {
    // The bound's points without a point equal to the one before or, last, to the first.
    PagedArray<P3Vector>& points = loops.loopPoints;
    PagedArray<std::int32_t>& indices = loops.loopIndices;
    CutArray(points, 0);
    CutArray(indices, 0);
    const std::int32_t from = boundNode > 0 ? loops.boundEnds.GetAt(boundNode - 1) : 0;
    const std::int32_t to = loops.boundEnds.GetAt(boundNode);
    for (std::int32_t i = from; i < to; ++i) {
        const P3Vector& p = loops.points.GetAt(i);
        const std::int32_t count = points.Count();
        if (count > 0 && ArePointsEqual(points.GetAt(count - 1), p)) continue;
        points.Append(p);
        indices.Append(loops.indices.GetAt(i));
    }
    const std::int32_t last = points.Count() - 1;
    if (last >= 0 && ArePointsEqual(points.GetAt(last), points.GetAt(0))) {
        CutArray(points, last);
        CutArray(indices, last);
    }
    if (points.Count() < 3) return false;
    if (outer) {
        localFaceStarts.Append(faceList.Count());
    } else {
        faceList.Append(-1);
    }
    const std::int32_t n = points.Count();
    for (std::int32_t k = 0; k < n; ++k) {
        const std::int32_t at = forward ? k : n - 1 - k;
        std::int32_t index = indices.GetAt(at);
        if (index < 0) index = itemHash.Find(points.GetAt(at));
        if (index >= 0) faceList.Append(index);
    }
    return true;
}

void CManSolBRep::ReadPolyLoopPoints(const xL<IFC_CartesianPoint_Hnd>& polygon,
                                     PagedArray<P3Vector>& itemPoints, CXHash<P3Vector>& itemHash,
                                     ItemLoops& loops) const {
    for (const IFC_AggrNode* node = polygon.First(); node != nullptr; node = node->next_) {
        P3Vector p;
        if (!ReadFinitePoint(HandleOf<IFC_CartesianPoint_Hnd>(node), &p)) continue;
        p = ItemPointInModel(p);
        std::int32_t index = itemHash.FindOrInsert(itemPoints.Count(), p);
        if (index < 0) {
            itemPoints.Append(p);
            index = itemPoints.Count() - 1;
        } else if (!AreExactlyEqual(itemPoints.GetAt(index), p)) {
            // A later point may equal this one and not the point found: the lookup waits until
            // the hash is complete. A point that equals the found one exactly keeps it, as
            // every later point equal to it equals the found one too and is merged.
            index = -1;
        }
        loops.points.Append(p);
        loops.indices.Append(index);
    }
}

bool CManSolBRep::AddBoundingBox(const IFC_BoundingBox_Hnd& box) {
    P3Vector c;
    const IFC_CartesianPoint_Hnd corner = GetBoundingBoxCorner(box);
    if (corner.IsSet() && !ReadFinitePoint(corner, &c)) return false;
    const double dims[3] = {box.GetXDim(), box.GetYDim(), box.GetZDim()};
    for (double d : dims) {
        if (!IsFiniteReal(d)) return false;
    }
    c = c / lengthScale;
    const double x = dims[0] / lengthScale;
    const double y = dims[1] / lengthScale;
    const double z = dims[2] / lengthScale;
    if (!(x >= kLengthTolerance && y >= kLengthTolerance && z >= kLengthTolerance)) return false;
    const std::int32_t b = vertices.Count();
    const P3Vector corners[8] = {c,
                                 c + P3Vector(x, 0, 0),
                                 c + P3Vector(x, y, 0),
                                 c + P3Vector(0, y, 0),
                                 c + P3Vector(0, 0, z),
                                 c + P3Vector(0, y, z),
                                 c + P3Vector(x, y, z),
                                 c + P3Vector(x, 0, z)};
    for (const P3Vector& p : corners) vertices.Append(p);
    static constexpr std::int32_t kFaces[6][4] = {{0, 3, 2, 1}, {4, 7, 6, 5}, {0, 1, 7, 4},
                                                  {1, 2, 6, 7}, {2, 3, 5, 6}, {3, 0, 4, 5}};
    for (const auto& face : kFaces) {
        faceStarts.Append(faceStream.Count());
        for (std::int32_t k : face) faceStream.Append(b + k);
        faceStream.Append(-1);
        faceStream.Append(-2);
    }
    solidEnds.Append(faceStream.Count());
    faceStream.Append(-3);
    return true;
}
