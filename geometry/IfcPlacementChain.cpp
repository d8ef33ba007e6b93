// IfcPlacementChain: an IfcLocalPlacement and the placements it is relative to, as a chain.
#include "geometry/IfcPlacementChain.h"

#include <cstring>
#include <new>
#include <unordered_map>
#include <vector>

#include "addon/elements/ElementPlacement.h"
#include "addon/text/CXReportLog.h"
#include "addon/ui/OptionUnitFactors.h"
#include "geometry/GeometryMessages.h"
#include "geometry/IfcPointReaders.h"
#include "step/file/IFC_Report.h"

namespace {

// The chains resolved while a memo is open: each level once, by its placement instance, with
// the rotation its directions give, its origin, the resolved level it is relative to (-1 for
// none) and the number of levels from it to the end of its chain.
struct ResolvedChains {
    struct Level {
        LocalTran::LevelRotation rotation;
        P3Vector origin;
        std::int32_t parent;
        std::int32_t length;
    };
    std::unordered_map<const IFC_Instance*, std::int32_t> byPlacement;
    std::vector<Level> levels;
};

// One level as read: its origin (completed by what it is relative to) and its two directions.
struct ChainLevel {
    P3Vector origin;
    P3Vector axis = P3Vector::ZAxis;
    P3Vector refDirection = P3Vector::XAxis;
};

// What a level takes from the object its placement is relative to: a shift of its origin and,
// when the chain goes on, the placement of the next level (which may be null).
struct RelativeLevel {
    P3Vector origin;
    bool hasParent = false;
    IFC_LocalPlacement_Hnd parent;
};

using RelativeReader = void (*)(const IFC_Hnd& relTo, RelativeLevel& level);

void RelToProduct(const IFC_Hnd& relTo, RelativeLevel& level) {
    level.hasParent = true;
    level.parent = IFC_Product_Hnd(relTo.Instance()).GetLocalPlacement();
}

// A placement relative to another IfcLocalPlacement (as an exported element is to its storey's)
// continues the chain with that placement.
void RelToLocalPlacement(const IFC_Hnd& relTo, RelativeLevel& level) {
    level.hasParent = true;
    level.parent = IFC_LocalPlacement_Hnd(relTo.Instance());
}

// Only the project's location counts; its axes are ignored.
void RelToProject(const IFC_Hnd& relTo, RelativeLevel& level) {
    const IFC_Project_Hnd project(relTo.Instance());
    level.origin = level.origin + GetAxis2PlacementLocation(project.GetAbsolutePlacement());
}

void RelToGridIntersection(const IFC_Hnd& relTo, RelativeLevel& level) {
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
    level.hasParent = true;
    level.parent = grid.GetLocalPlacement();
}

void RelToReferencePoint(const IFC_Hnd& relTo, RelativeLevel& level) {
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

void ReadPlacementRelTo(const IFC_Hnd& relTo, RelativeLevel& level) {
    if (!relTo.IsLive()) return;
    for (const RelativeKind& kind : kRelativeKinds) {
        if (!relTo.IsKindOf(kind.entity)) continue;
        if (kind.reader != nullptr) {
            kind.reader(relTo, level);
        } else {
            ReportGeometryWarning(kind.warning);
        }
        return;
    }
    ReportGeometryError(kUnknownRelativePlacementError);
}

// Reads one level from the placement's RelativePlacement (defaults for what is missing) and
// its PlacementRelTo.
ChainLevel ReadLevel(const IFC_LocalPlacement_Hnd& placement, RelativeLevel& relative) {
    IFC_CartesianPoint_Hnd location;
    IFC_Direction_Hnd refDirection;
    IFC_Direction_Hnd axis;
    int is2D = 0;
    int is3D = 0;
    GetRelativePlace(placement.GetRelativePlacement(), &location, &refDirection, &axis, &is2D,
                     &is3D);
    relative.origin = GetCartesianPoint(location);
    P3Vector z = P3Vector::ZAxis;
    P3Vector read;
    if (is3D == kReadComplete && GetDirectionWithDim(axis, &read, kRead3D) == kReadComplete) {
        z = read;
    }
    // The flag is the dimension mode: a 2D placement reads two ratios.
    P3Vector x = P3Vector::XAxis;
    if (GetDirectionWithDim(refDirection, &read, is2D) == kReadComplete) x = read;
    ReadPlacementRelTo(placement.GetPlacementRelTo().Reference(), relative);
    return {relative.origin, z, x};
}

// A mark that grows with every line or text written to the report log and every message of
// the toolkit: a level read between two equal marks reported nothing.
std::uint64_t ReportMark() {
    const IFC_MessageLog* messages = IFC_GetMessageLog();
    return (static_cast<std::uint64_t>(gReportLog.LineCount()) << 32) +
           std::strlen(gReportLog.PendingLine()) +
           (messages != nullptr ? messages->MessageCount() : 0);
}

// A chain read level by level from its innermost placement. The levels past those read are
// those of the resolved level tail (none when tail is -1). One walk serves every resolution,
// so that its buffers keep their room.
struct ChainWalk {
    struct Step {
        ChainLevel level;
        const IFC_Instance* placement;
        std::uint64_t mark;
    };
    std::vector<Step> steps;
    std::int32_t tail = -1;
};

ChainWalk& ClearedWalk() {
    static ChainWalk walk;
    walk.steps.clear();
    walk.tail = -1;
    return walk;
}

// The memo in force, null while none is open; its room is kept from one memo to the next.
ResolvedChains* gResolvedChains = nullptr;

ResolvedChains& ResolvedChainsRoom() {
    static ResolvedChains chains;
    return chains;
}

// The resolved level of the placement when its whole chain can be taken at depth, else -1.
std::int32_t FindResolved(const IFC_LocalPlacement_Hnd& placement, int depth) {
    if (gResolvedChains == nullptr || !placement.IsSet()) return -1;
    const auto found = gResolvedChains->byPlacement.find(placement.Instance());
    if (found == gResolvedChains->byPlacement.end()) return -1;
    const std::int32_t length = gResolvedChains->levels[found->second].length;
    return depth + length - 1 <= kMaxPlacementDepth ? found->second : -1;
}

// Reads the chain of placement from depth on, in the order the levels depend on each other:
// every message of a level comes before those of the levels it is relative to.
void WalkChain(IFC_LocalPlacement_Hnd placement, int depth, bool useResolved, ChainWalk& walk) {
    for (;; ++depth) {
        if (useResolved) {
            walk.tail = FindResolved(placement, depth);
            if (walk.tail >= 0) return;
        }
        ChainWalk::Step& step = walk.steps.emplace_back();
        step.placement = placement.Instance();
        step.mark = ReportMark();
        if (depth > kMaxPlacementDepth) {
            ReportGeometryError(kTooDeepPlacementError);
            return;
        }
        RelativeLevel relative;
        step.level = ReadLevel(placement, relative);
        if (!relative.hasParent) return;
        placement = relative.parent;
    }
}

// Keeps every level of the walk whose own chain reported nothing, outermost first.
void KeepResolved(const ChainWalk& walk) {
    if (gResolvedChains == nullptr) return;
    const std::uint64_t end = ReportMark();
    std::int32_t parent = walk.tail;
    for (auto step = walk.steps.rbegin(); step != walk.steps.rend(); ++step) {
        if (step->mark != end || step->placement == nullptr) return;
        const auto [entry, added] = gResolvedChains->byPlacement.try_emplace(
            step->placement, static_cast<std::int32_t>(gResolvedChains->levels.size()));
        if (added) {
            const ChainLevel& level = step->level;
            const std::int32_t length =
                (parent >= 0 ? gResolvedChains->levels[parent].length : 0) + 1;
            gResolvedChains->levels.push_back(
                {LocalTran::RotationOf(level.axis, level.refDirection), level.origin, parent,
                 length});
        }
        parent = entry->second;
    }
}

}  // namespace

PlacementChainMemo::PlacementChainMemo() : outermost_(gResolvedChains == nullptr) {
    if (outermost_) gResolvedChains = &ResolvedChainsRoom();
}

PlacementChainMemo::~PlacementChainMemo() {
    if (!outermost_) return;
    // The room goes back too: a memo of a whole storey holds a level for every placement in it.
    std::unordered_map<const IFC_Instance*, std::int32_t>().swap(gResolvedChains->byPlacement);
    std::vector<ResolvedChains::Level>().swap(gResolvedChains->levels);
    gResolvedChains = nullptr;
}

std::unique_ptr<LocalPlace> PlacementToLocalPlace(const IFC_LocalPlacement_Hnd& placement,
                                                  int depth) {
    ChainWalk& walk = ClearedWalk();
    WalkChain(placement, depth, false, walk);
    std::unique_ptr<LocalPlace> chain;
    for (auto step = walk.steps.rbegin(); step != walk.steps.rend(); ++step) {
        std::unique_ptr<LocalPlace> level(new (std::nothrow) LocalPlace());
        if (level == nullptr) {
            ReportGeometryError(kPlacementAllocationError);
            return nullptr;
        }
        const ChainLevel& read = step->level;
        if (chain != nullptr) {
            level->SetWithParent(read.origin, read.axis, read.refDirection, chain.release());
        } else {
            level->Set(read.origin, read.axis, read.refDirection);
        }
        chain = std::move(level);
    }
    return chain;
}

LocalTran PlacementToLocalTran(const IFC_LocalPlacement_Hnd& placement) {
    // The levels are composed as they are read, so there is no chain to fail to build: running
    // out of memory throws to the entry's alert rather than leaving an element at the origin.
    ChainWalk& walk = ClearedWalk();
    WalkChain(placement, 0, true, walk);
    LocalTran t;
    for (const ChainWalk::Step& step : walk.steps) {
        t.ComposeLevel(LocalTran::RotationOf(step.level.axis, step.level.refDirection),
                       step.level.origin);
    }
    for (std::int32_t k = walk.tail; k >= 0; k = gResolvedChains->levels[k].parent) {
        const ResolvedChains::Level& level = gResolvedChains->levels[k];
        t.ComposeLevel(level.rotation, level.origin);
    }
    KeepResolved(walk);
    return t;
}

bool PlacementChainEnds(const IFC_LocalPlacement_Hnd& placement) {
    IFC_LocalPlacement_Hnd level = placement;
    for (int depth = 0; depth <= kMaxPlacementDepth; ++depth) {
        if (!level.IsLive()) return true;
        const IFC_Hnd relTo = level.GetPlacementRelTo().Reference();
        if (!relTo.IsLive()) return true;
        if (relTo.IsKindOf(kIfcProduct)) {
            level = IFC_Product_Hnd(relTo.Instance()).GetLocalPlacement();
        } else if (relTo.IsKindOf(kIfcLocalPlacement)) {
            level = IFC_LocalPlacement_Hnd(relTo.Instance());
        } else if (relTo.IsKindOf(kIfcGridIntersection)) {
            const IFC_Set<IFC_GridAxis_Hnd> axes =
                IFC_GridIntersection_Hnd(relTo.Instance()).GetAlignedWithAxes();
            if (axes.Count() < 2) return true;
            IFC_GridAxis_Hnd first;
            axes.GetAt(first, 0);
            level = first.GetPartOfGridLevel().GetPartOfDesignGrid().GetLocalPlacement();
        } else {
            return true;
        }
    }
    return false;
}

bool ApplyPlacementToElement(const IFC_LocalPlacement_Hnd& placement, ElemRecords records,
                             std::int32_t i) {
    LocalTran t = PlacementToLocalTran(placement);
    const P3Vector origin = t.Origin() / LengthUnitFactor;
    const P3Vector x = t.TransformDirection(P3Vector::XAxis);
    const P3Vector z = t.TransformDirection(P3Vector::ZAxis);
    return SetRecordPlacement(records, i, z, x, origin);
}
