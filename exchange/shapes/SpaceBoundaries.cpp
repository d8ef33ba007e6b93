// SpaceBoundaries: the physical and virtual IfcSpaceBoundary instances of an exported zone.
#include "exchange/shapes/SpaceBoundaries.h"

#include <cmath>
#include <string_view>

#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/file/FI2File.h"
#include "exchange/identity/GlobalId.h"
#include "exchange/registry/CXElementRegistry.h"
#include "exchange/shapes/ProductShapeBuild.h"
#include "geometry/LocalPlace.h"
#include "geometry/LocalTran.h"
#include "geometry/PolygonArcs.h"
#include "geometry/ProductShapes.h"
#include "step/values/Tolerances.h"

namespace {

constexpr std::int32_t kBoundaryPrecision = 1;
constexpr std::int32_t kPartsPerQuarterTurn = 3;

// The points written for one zone: the instances and their coordinates in file units at the
// same positions, the position of each model point of the segment (0 to 2n - 1), and the number
// of points of the bottom ring.
struct ZoneRings {
    PagedArray<IFC_CartesianPoint_Hnd> handles;
    PagedArray<P3Vector> coordinates;
    PagedArray<std::int32_t> positionOfModelPoint;
    std::int32_t bottomCount = 0;
};

// What every boundary of one zone is written with.
struct ZoneOutput {
    CXExportBuilder& builder;
    const IFC_LocalPlacement_Hnd& placement;
    xL<IFC_SpaceBoundary_Hnd>& out;
};

std::int32_t Count(const PagedArray<P3Vector>* points) {
    return points != nullptr ? points->Count() : 0;
}

// One segment whose two rings lie within the point list.
bool IsUsable(const CXZoneBoundaryModel& model) {
    if (model.segmentCount != 1 || model.firstPoint < 0 || model.pointCount < 1) return false;
    const std::int64_t end = static_cast<std::int64_t>(model.firstPoint) +
                             2 * static_cast<std::int64_t>(model.pointCount);
    return end <= Count(model.points);
}

void EmitPoint(CXExportBuilder& builder, ZoneRings& rings, const P3Vector& filePoint) {
    rings.handles.Append(builder.NewPointFromVector(filePoint));
    rings.coordinates.Append(filePoint);
}

// The points strictly inside the arc from start to end (host units), 3 per quarter turn begun.
void EmitArcPoints(CXExportBuilder& builder, ZoneRings& rings, const P3Vector& start,
                   const P3Vector& end, double angleRad, double lengthFactor) {
    const P3Vector flatStart(start.x, start.y, 0.0);
    P3Vector centre;
    GetArcCenter(flatStart, P3Vector(end.x, end.y, 0.0), angleRad, &centre);
    const double radius = (flatStart - centre).Length();
    if (radius < kLengthTolerance) return;
    const double turn = std::fabs(angleRad);
    std::int32_t quarters =
        static_cast<std::int32_t>(2.0 * (turn - kArcAngleTolerance + kArcPi / 2) / kArcPi);
    if (quarters < 1) quarters = 1;
    const std::int32_t parts = kPartsPerQuarterTurn * quarters;
    const LocalPlace frame(centre, P3Vector::ZAxis, flatStart - centre);
    const LocalTran toPlan(&frame);
    for (std::int32_t j = 1; j < parts; ++j) {
        const double t = j * angleRad / parts;
        if (std::fabs(t - angleRad) < kArcAngleTolerance) break;
        P3Vector point = toPlan.TransformPointXYZ(radius * std::cos(t), radius * std::sin(t), 0.0);
        point.z = start.z;
        EmitPoint(builder, rings, point * lengthFactor);
    }
}

// The first arc at model point k worth subdividing; the cursor walks the sorted list once.
const CXPolyArc* FindArc(const PagedArray<CXPolyArc>* arcs, std::int32_t& cursor, std::int32_t k) {
    if (arcs == nullptr) return nullptr;
    while (cursor < arcs->Count() && arcs->GetAt(cursor).first < k) ++cursor;
    for (std::int32_t i = cursor; i < arcs->Count() && arcs->GetAt(i).first == k; ++i) {
        if (std::fabs(arcs->GetAt(i).angleRad) > kArcAngleTolerance) return &arcs->GetAt(i);
    }
    return nullptr;
}

// Writes both rings' points with their arc points; false when the top ring has not as many
// points as the bottom ring.
bool EmitRings(const CXZoneBoundaryModel& model, CXExportBuilder& builder, ZoneRings& rings) {
    const std::int32_t n = model.pointCount;
    std::int32_t cursor = 0;
    for (std::int32_t k = 0; k < 2 * n; ++k) {
        rings.positionOfModelPoint.Append(rings.handles.Count());
        if (k == n) rings.bottomCount = rings.handles.Count();
        const P3Vector& point = model.points->GetAt(model.firstPoint + k);
        const std::int32_t ringStart = k < n ? 0 : n;
        const std::int32_t ringFirst = rings.positionOfModelPoint.GetAt(ringStart);
        if ((k == n - 1 || k == 2 * n - 1) && k > ringStart &&
            ArePointsEqual(point * model.lengthFactor, rings.coordinates.GetAt(ringFirst))) {
            // A ring that closes on its first point writes that point once.
            rings.handles.Append(rings.handles.GetAt(ringFirst));
            rings.coordinates.Append(rings.coordinates.GetAt(ringFirst));
        } else {
            EmitPoint(builder, rings, point * model.lengthFactor);
        }
        const CXPolyArc* arc = FindArc(model.arcs, cursor, k);
        if (arc != nullptr && k + 1 < 2 * n) {
            EmitArcPoints(builder, rings, point, model.points->GetAt(model.firstPoint + k + 1),
                          arc->angleRad, model.lengthFactor);
        }
    }
    return rings.handles.Count() == 2 * rings.bottomCount;
}

// Whether the points at the positions hold three that differ.
template <class PositionAt>
bool HasThreeDistinct(const ZoneRings& rings, std::int32_t count, PositionAt positionAt) {
    const P3Vector* first = nullptr;
    const P3Vector* second = nullptr;
    for (std::int32_t i = 0; i < count; ++i) {
        const P3Vector& point = rings.coordinates.GetAt(positionAt(i));
        if (first == nullptr) {
            first = &point;
        } else if (second == nullptr) {
            if (!ArePointsEqual(point, *first)) second = &point;
        } else if (!ArePointsEqual(point, *first) && !ArePointsEqual(point, *second)) {
            return true;
        }
    }
    return false;
}

// A virtual boundary of the points at the positions, unless they hold fewer than three
// distinct points.
template <class PositionAt>
void AppendVirtual(ZoneOutput& output, const ZoneRings& rings, std::int32_t count,
                   PositionAt positionAt) {
    if (!HasThreeDistinct(rings, count, positionAt)) return;
    xL<IFC_CartesianPoint_Hnd> polygon;
    polygon.MakeEmpty();
    for (std::int32_t i = 0; i < count; ++i) polygon.Add(rings.handles.GetAt(positionAt(i)));
    output.out.Add(
        WriteSpaceBoundary(output.builder, polygon, output.placement, IFC_Real::kUnset, 0));
}

// The exported IfcWall of the first wall side on the ring edge from model point f + e to
// f + e + 1, with its host index; null when there is none.
IFC_Wall_Hnd FindEdgeWall(const CXZoneBoundaryModel& model, std::int32_t e,
                          std::int32_t* wallIndex) {
    const P3Vector& a = model.points->GetAt(model.firstPoint + e);
    const P3Vector& b = model.points->GetAt(model.firstPoint + e + 1);
    const std::int32_t indexCount = model.wallIndices != nullptr ? model.wallIndices->Count() : 0;
    for (std::int32_t i = 0; 2 * i + 1 < Count(model.wallPoints) && i < indexCount; ++i) {
        const P3Vector& p = model.wallPoints->GetAt(2 * i);
        const P3Vector& q = model.wallPoints->GetAt(2 * i + 1);
        if (!(ArePointsEqual(p, a) && ArePointsEqual(q, b)) &&
            !(ArePointsEqual(p, b) && ArePointsEqual(q, a))) {
            continue;
        }
        const std::int32_t index = model.wallIndices->GetAt(i);
        const IFC_Root_Hnd handle =
            FindElementHandle(WallTypeId(), GetElemIdByIndex(index, WallTypeId()));
        if (!handle.IsKindOf(IFC_Wall_Hnd::kEntityCode)) continue;
        *wallIndex = index;
        return IFC_Wall_Hnd(handle.Instance());
    }
    return IFC_Wall_Hnd();
}

bool Contains(const PagedArray<std::int32_t>& list, std::int32_t value) {
    for (std::int32_t i = 0; i < list.Count(); ++i) {
        if (list.GetAt(i) == value) return true;
    }
    return false;
}

// The boundary joins the wall's first IfcRelSeparatesSpaces, or a new one.
void LinkToWall(CXExportBuilder& builder, const IFC_Wall_Hnd& wall,
                const IFC_SpaceBoundary_Hnd& boundary) {
    const IFC_Set<IFC_RelSeparatesSpaces_Hnd> relations = wall.GetProvidesBoundaries();
    if (relations.Count() > 0) {
        IFC_RelSeparatesSpaces_Hnd relation;
        relations.GetAt(relation, 0);
        xL<IFC_SpaceBoundary_Hnd> boundaries = relation.GetRelatedSpaceBoundaries();
        boundaries.Add(boundary);
        relation.SetRelatedSpaceBoundaries(boundaries);
        return;
    }
    xL<xP> none;
    none.MakeEmpty();
    NewRelSeparatesSpaces(*builder.GetFile(), NewGlobalId(), builder.OwnerHistory(), none,
                          IFC_Bool::kFalse, IFC_Bool::kFalse, wall,
                          xL<IFC_SpaceBoundary_Hnd>{boundary});
}

// The boundaries of ring edge e: physical along a wall not yet used, else the side faces.
void AppendEdge(const CXZoneBoundaryModel& model, ZoneOutput& output, const ZoneRings& rings,
                PagedArray<std::int32_t>& usedWalls, std::int32_t e) {
    std::int32_t wallIndex = 0;
    const IFC_Wall_Hnd wall = FindEdgeWall(model, e, &wallIndex);
    if (wall.IsSet()) {
        if (Contains(usedWalls, wallIndex)) return;
        usedWalls.Append(wallIndex);
        const IFC_SpaceBoundary_Hnd boundary = WriteSpaceBoundary(
            output.builder, xL<IFC_CartesianPoint_Hnd>(), output.placement, IFC_Real::kUnset, 1);
        output.out.Add(boundary);
        LinkToWall(output.builder, wall, boundary);
        return;
    }
    const std::int32_t b = rings.bottomCount;
    const std::int32_t end = rings.positionOfModelPoint.GetAt(e + 1);
    for (std::int32_t p = rings.positionOfModelPoint.GetAt(e); p < end && p < b - 1; ++p) {
        const std::int32_t face[4] = {p, p + 1, p + b + 1, p + b};
        AppendVirtual(output, rings, 4, [&face](std::int32_t i) { return face[i]; });
    }
}

}  // namespace

IFC_SpaceBoundary_Hnd WriteSpaceBoundary(CXExportBuilder& builder,
                                         const xL<IFC_CartesianPoint_Hnd>& polygon,
                                         const IFC_LocalPlacement_Hnd& placement, double area,
                                         std::uint8_t physical) {
    IFC_ProductShape_Hnd shape;
    if (physical == 0) {
        FI2File& file = *builder.GetFile();
        const IFC_PolyLoop_Hnd loop = NewPolyLoop(file, polygon);
        const IFC_Set<IFC_GeometricRepItem_Hnd> items{IFC_GeometricRepItem_Hnd(loop.Instance())};
        const IFC_RepresentationContext_Hnd context = NewRepresentationContext(
            file, NewGlobalId(), kDesignDetail, kPlanView, kBoundaryPrecision);
        const IFC_ShapeRep_Hnd representation =
            NewShapeRepresentation(file, items, context, kStandardRepresentation,
                                   IFC_String(std::string_view("Space Boundary")));
        shape = builder.NewProductShape(xL<IFC_ShapeRep_Hnd>{representation},
                                        IFC_String(std::string_view("SpaceBoundary")));
    }
    xL<xPT> typeDefinitions;
    typeDefinitions.MakeEmpty();
    xL<xOP> occurrenceProperties;
    occurrenceProperties.MakeEmpty();
    xL<xP> extendedProperties;
    extendedProperties.MakeEmpty();
    return builder.NewSpaceBoundary(builder.OwnerHistory(), typeDefinitions, occurrenceProperties,
                                    extendedProperties, placement, shape, IFC_Cost_Hnd(),
                                    IFC_ClassificationList_Hnd(),
                                    physical != 0 ? IFC_Bool::kTrue : IFC_Bool::kFalse, area);
}

bool WriteZoneSpaceBoundaries(const CXZoneBoundaryModel& model, CXExportBuilder& builder,
                              const IFC_LocalPlacement_Hnd& placement,
                              xL<IFC_SpaceBoundary_Hnd>& out) {
    if (!IsUsable(model)) return false;
    ZoneRings rings;
    if (!EmitRings(model, builder, rings)) return false;
    ZoneOutput output{builder, placement, out};
    PagedArray<std::int32_t> usedWalls;
    for (std::int32_t e = 0; e + 1 < model.pointCount; ++e) {
        AppendEdge(model, output, rings, usedWalls, e);
    }
    const std::int32_t b = rings.bottomCount;
    AppendVirtual(output, rings, b - 1, [b](std::int32_t i) { return b - 1 - i; });
    AppendVirtual(output, rings, b - 1, [b](std::int32_t i) { return b + i; });
    return true;
}
