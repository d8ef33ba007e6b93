// IfcPlacementChain: an IfcLocalPlacement and the placements it is relative to, as a chain.
#include "geometry/IfcPlacementChain.h"

#include <new>

#include "addon/elements/ElementPlacement.h"
#include "addon/ui/OptionUnitFactors.h"
#include "geometry/GeometryMessages.h"
#include "geometry/IfcPointReaders.h"

namespace {

// What a level takes from the object its placement is relative to.
struct RelativeLevel {
    P3Vector origin;
    std::unique_ptr<LocalPlace> parent;
};

using RelativeReader = void (*)(const IFC_Hnd& relTo, int depth, RelativeLevel& level);

void RelToProduct(const IFC_Hnd& relTo, int depth, RelativeLevel& level) {
    level.parent =
        PlacementToLocalPlace(IFC_Product_Hnd(relTo.Instance()).GetLocalPlacement(), depth + 1);
}

// A placement relative to another IfcLocalPlacement (as an exported element is to its storey's)
// continues the chain with that placement.
void RelToLocalPlacement(const IFC_Hnd& relTo, int depth, RelativeLevel& level) {
    level.parent = PlacementToLocalPlace(IFC_LocalPlacement_Hnd(relTo.Instance()), depth + 1);
}

// Only the project's location counts; its axes are ignored.
void RelToProject(const IFC_Hnd& relTo, int, RelativeLevel& level) {
    const IFC_Project_Hnd project(relTo.Instance());
    level.origin = level.origin + GetAxis2PlacementLocation(project.GetAbsolutePlacement());
}

void RelToGridIntersection(const IFC_Hnd& relTo, int depth, RelativeLevel& level) {
    const IFC_GridIntersection_Hnd intersection(relTo.Instance());
    const IFC_Set<IFC_GridAxis_Hnd> axes = intersection.GetAlignedWithAxes();
    if (axes.Count() < 2) {
        ReportGeometryError(kTooFewGridAxesError);
        return;
    }
    level.origin = level.origin + GetCartesianPoint(intersection.GetIntersectionPoint());
    IFC_GridAxis_Hnd first;
    axes.GetAt(first, 0);
    const IFC_DesignGrid_Hnd grid = first.GetPartOfGridLevel().GetPartOfDesignGrid();
    level.parent = PlacementToLocalPlace(grid.GetLocalPlacement(), depth + 1);
}

void RelToReferencePoint(const IFC_Hnd& relTo, int, RelativeLevel& level) {
    const IFC_ReferencePoint_Hnd reference(relTo.Instance());
    P3Vector point;
    if (RealsToP3Vector(reference.GetReferencePoint().GetCoordinates(), &point, kRead3D) ==
        kReadComplete) {
        level.origin = level.origin + point;
    }
}

// The kinds a PlacementRelTo may hold, in the order they are tested (a subtype before its
// supertype): a reader, or the warning of a kind that is not handled.
struct RelativeKind {
    std::uint32_t entity;
    RelativeReader reader;
    std::int16_t warning;
};

constexpr RelativeKind kRelativeKinds[] = {
    {kIfcProduct, &RelToProduct, 0},
    {kIfcProject, &RelToProject, 0},
    {kIfcConstrainedPlacement, nullptr, kRelToConstrainedPlacementWarning},
    {kIfcConstraintRelIntersection, nullptr, kRelToConstraintRelIntersectionWarning},
    {kIfcDesignGrid, nullptr, kRelToDesignGridWarning},
    {kIfcGridAxis, nullptr, kRelToGridAxisWarning},
    {kIfcGridIntersection, &RelToGridIntersection, 0},
    {kIfcGridLevel, nullptr, kRelToGridLevelWarning},
    {kIfcLocalPlacement, &RelToLocalPlacement, 0},
    {kIfcPlacementConstraint, nullptr, kRelToPlacementConstraintWarning},
    {kIfcReferenceCurve, nullptr, kRelToReferenceCurveWarning},
    {kIfcReferencePoint, &RelToReferencePoint, 0},
    {kIfcReferenceSurface, nullptr, kRelToReferenceSurfaceWarning},
    {kIfcReferenceGeometryAid, nullptr, kRelToReferenceGeometryAidWarning},
};

void ReadPlacementRelTo(const IFC_Hnd& relTo, int depth, RelativeLevel& level) {
    if (!relTo.IsLive()) return;
    for (const RelativeKind& kind : kRelativeKinds) {
        if (!relTo.IsKindOf(kind.entity)) continue;
        if (kind.reader != nullptr) {
            kind.reader(relTo, depth, level);
        } else {
            ReportGeometryWarning(kind.warning);
        }
        return;
    }
    ReportGeometryError(kUnknownRelativePlacementError);
}

}  // namespace

std::unique_ptr<LocalPlace> PlacementToLocalPlace(const IFC_LocalPlacement_Hnd& placement,
                                                  int depth) {
    std::unique_ptr<LocalPlace> level(new (std::nothrow) LocalPlace());
    if (level == nullptr) {
        ReportGeometryError(kPlacementAllocationError);
        return nullptr;
    }
    if (depth > kMaxPlacementDepth) {
        ReportGeometryError(kTooDeepPlacementError);
        return level;
    }
    IFC_CartesianPoint_Hnd location;
    IFC_Direction_Hnd refDirection;
    IFC_Direction_Hnd axis;
    int is2D = 0;
    int is3D = 0;
    GetRelativePlace(placement.GetRelativePlacement(), &location, &refDirection, &axis, &is2D,
                     &is3D);
    RelativeLevel relative{GetCartesianPoint(location), nullptr};
    P3Vector z = P3Vector::ZAxis;
    P3Vector read;
    if (is3D == kReadComplete && GetDirectionWithDim(axis, &read, kRead3D) == kReadComplete) {
        z = read;
    }
    // The flag is the dimension mode: a 2D placement reads two ratios.
    P3Vector x = P3Vector::XAxis;
    if (GetDirectionWithDim(refDirection, &read, is2D) == kReadComplete) x = read;
    ReadPlacementRelTo(placement.GetPlacementRelTo().Reference(), depth, relative);
    if (relative.parent != nullptr) {
        level->SetWithParent(relative.origin, z, x, relative.parent.release());
    } else {
        level->Set(relative.origin, z, x);
    }
    return level;
}

LocalTran PlacementToLocalTran(const IFC_LocalPlacement_Hnd& placement) {
    LocalTran t;
    const std::unique_ptr<LocalPlace> chain = PlacementToLocalPlace(placement, 0);
    if (chain == nullptr) {
        ReportGeometryError(kPlacementFailedError);
        return t;
    }
    t.SetFromPlace(chain.get());
    return t;
}

bool ApplyPlacementToElement(const IFC_LocalPlacement_Hnd& placement, ElemRecords records,
                             std::int32_t i) {
    LocalTran t = PlacementToLocalTran(placement);
    const P3Vector origin = t.Origin() / LengthUnitFactor;
    const P3Vector x = t.TransformDirection(P3Vector::XAxis);
    const P3Vector z = t.TransformDirection(P3Vector::ZAxis);
    return SetRecordPlacement(records, i, z, x, origin);
}
