// DesignGridExport: the grid writers and the export of a placed grid library part.
#include "grids/DesignGridExport.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementUserData.h"
#include "addon/elements/ElementViews.h"
#include "addon/elements/LibPartRecords.h"
#include "addon/text/CXReportLog.h"
#include "addon/ui/OptionUnitFactors.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/drivers/LiveInstances.h"
#include "exchange/export/ElementDigestNotes.h"
#include "exchange/export/ExportIdentity.h"
#include "exchange/file/FI2File.h"
#include "exchange/identity/GlobalId.h"
#include "exchange/registry/CXElementRegistry.h"
#include "exchange/shapes/CurveWriters.h"
#include "extrusions/CAttDrExSeg.h"
#include "extrusions/ElementExport.h"
#include "extrusions/ProductExport.h"
#include "geometry/IfcPlacementChain.h"
#include "geometry/LocalTran.h"
#include "geometry/Matrix3x4.h"
#include "geometry/PolygonArcs.h"
#include "geometry/SameValue.h"
#include "grids/CXGrid.h"
#include "step/values/IFC_AggrIter.h"
#include "step/values/Tolerances.h"

namespace {

// An intersection relates at most this many axes.
constexpr std::int32_t kMaxAlignedAxes = 3;

IFC_String TextOf(const CXString& text) { return IFC_String(std::string_view(text.CStr())); }

std::uint32_t BoolOf(std::uint8_t flag) { return flag != 0 ? IFC_Bool::kTrue : IFC_Bool::kFalse; }

IFC_LocalPlacement_Hnd NewGridPlacement(const CXGrid& grid, CXExportBuilder& builder,
                                        const IFC_ObjectWithPlacementSelect& placementRelTo) {
    const IFC_Direction_Hnd x = builder.NewDirection(grid.xDirection);
    const IFC_Direction_Hnd z = builder.NewDirection(grid.zDirection);
    const P3Vector origin = grid.origin * grid.lengthFactor;
    const IFC_Axis2Placement3D_Hnd placement =
        builder.NewAxis2Placement3D(origin.x, origin.y, origin.z, z, x);
    return builder.NewLocalPlacement(placementRelTo, IFC_Axis2Placement(placement));
}

// The pooled point instance of p (metres), made as a 3D point when the level has none yet.
IFC_CartesianPoint_Hnd PooledPoint(CXExportBuilder& builder, CurvePointPool& pool,
                                   const P3Vector& p, double lengthFactor) {
    const std::int32_t found = pool.positions.Find(p);
    if (found >= 0) return pool.handles.GetAt(found);
    pool.points.Append(p);
    pool.positions.Insert(pool.points.Count() - 1, p);
    return pool.handles.Append(builder.NewPointFromVector(p * lengthFactor));
}

void EmptyPool(CurvePointPool& pool) {
    pool.handles.Clear();
    pool.points.Clear();
    pool.positions.Clear();
}

// The grid's levels, their axes and, for each intersection point through which two or more axes
// pass, its IfcGridIntersection and IfcConstraintRelIntersection, written under the grid.
void WriteGridLevels(const CXGrid& grid, CXExportBuilder& builder,
                     const IFC_DesignGrid_Hnd& written) {
    xIF& file = *builder.GetFile();
    const PagedArray<CXGridLevel>& levels = grid.levels;
    const double lengthFactor = grid.lengthFactor;
    CurvePointPool pool;
    PagedArray<IFC_GridAxis_Hnd> axisHandles;
    // The inverse sets hold their members newest first: levels, axes and crossings are made
    // last first, so that the grid reads back in the order it is held.
    for (std::int32_t l = levels.Count() - 1; l >= 0; --l) {
        const CXGridLevel& level = levels.GetAt(l);
        const IFC_GridLevel_Hnd levelHandle = NewGridLevel(
            file, NewGlobalId(), written, level.height * lengthFactor, TextOf(level.name));
        axisHandles.Clear();
        for (std::int32_t j = 0; j < level.axes.Count(); ++j)
            axisHandles.Append(IFC_GridAxis_Hnd());
        for (std::int32_t j = level.axes.Count() - 1; j >= 0; --j) {
            const CXGridAxis& axis = level.axes.GetAt(j);
            IFC_BoundedCurve_Hnd curve;
            WriteIfcCurve(axis.curve, builder, pool, &curve);
            axisHandles.At(j) = NewGridAxis(file, NewGlobalId(), levelHandle, TextOf(axis.name),
                                            curve, BoolOf(axis.sameSense));
        }
        for (std::int32_t k = level.points.Count() - 1; k >= 0; --k) {
            const P3Vector& p = level.points.GetAt(k);
            IFC_Set<IFC_GridAxis_Hnd> aligned;
            aligned.MakeEmpty();
            xL<IFC_ReferenceCurveSelect> curves;
            curves.MakeEmpty();
            xL<IFC_Real> distances;
            distances.MakeEmpty();
            std::int32_t taken = 0;
            for (std::int32_t j = 0; j < level.axes.Count() && taken < kMaxAlignedAxes; ++j) {
                if (!IsPointOnAxis(p, level.axes.GetAt(j))) continue;
                const IFC_GridAxis_Hnd& axisHandle = axisHandles.GetAt(j);
                aligned.Add(axisHandle);
                curves.Add(IFC_ReferenceCurveSelect(axisHandle));
                distances.Add(IFC_Real{0.0});
                ++taken;
            }
            if (taken < 2) continue;
            // A crossing at an axis vertex takes that vertex's point.
            const IFC_CartesianPoint_Hnd point = PooledPoint(builder, pool, p, lengthFactor);
            const IFC_GridIntersection_Hnd crossing =
                NewGridIntersection(file, NewGlobalId(), aligned, point);
            NewConstraintRelIntersection(file, NewGlobalId(), IFC_ReferencePointSelect(crossing),
                                         curves, distances);
        }
        EmptyPool(pool);
    }
}

// The grid's levels with their axes, the intersections of those axes and the constraints placed
// at those intersections, removed from the file; the grid itself stays.
void RemoveGridLevels(IFC_File& file, const IFC_DesignGrid_Hnd& grid) {
    std::vector<IFC_Hnd> parts;
    std::unordered_set<const IFC_Instance*> crossings;
    for (IFC_ISet<IFC_GridLevel_Hnd> levels(grid.GetHasGridLevels()); levels.HasCurrent();
         levels.Next()) {
        IFC_GridLevel_Hnd level;
        levels.Current(level);
        if (!level.IsLive()) continue;
        parts.push_back(level);
        for (IFC_ISet<IFC_GridAxis_Hnd> axes(level.GetHasGridAxes()); axes.HasCurrent();
             axes.Next()) {
            IFC_GridAxis_Hnd axis;
            axes.Current(axis);
            if (!axis.IsLive()) continue;
            parts.push_back(axis);
            for (IFC_ISet<IFC_GridIntersection_Hnd> walk(axis.GetAlignedGridIntersections());
                 walk.HasCurrent(); walk.Next()) {
                IFC_GridIntersection_Hnd crossing;
                walk.Current(crossing);
                if (crossing.IsLive() && crossings.insert(crossing.Instance()).second) {
                    parts.push_back(crossing);
                }
            }
        }
    }
    for (const IFC_ConstraintRelIntersection_Hnd& constraint :
         CollectLiveInstances<IFC_ConstraintRelIntersection_Hnd>(file)) {
        if (crossings.contains(constraint.GetRefPointAt().Reference().Instance())) {
            parts.push_back(constraint);
        }
    }
    for (IFC_Hnd& part : parts) part.MarkDeleted();
}

}  // namespace

bool IsPointOnAxisSegment(const P3Vector& p, const P3Vector& a, const P3Vector& b, double sweep) {
    // An axis ending on another meets it at that other axis's vertex.
    if ((p - a).Length() < kLengthTolerance || (p - b).Length() < kLengthTolerance) return true;
    if (sweep == 0.0) {
        const P3Vector u = (p - a).Normalized();
        const P3Vector w = (b - a).Normalized();
        return std::fabs(Dot(u, w) - 1.0) < kDirectionTolerance && p.x >= std::fmin(a.x, b.x) &&
               p.x <= std::fmax(a.x, b.x) && p.y >= std::fmin(a.y, b.y) &&
               p.y <= std::fmax(a.y, b.y) && p.z >= std::fmin(a.z, b.z) &&
               p.z <= std::fmax(a.z, b.z);
    }
    P3Vector centre;
    if (!GetArcCenter(a, b, sweep, &centre)) return false;
    if (std::fabs((a - centre).Length() - (p - centre).Length()) >= kLengthTolerance) return false;
    const double counterclockwise = AngleAtPoint(centre, a, p);
    const double angle = sweep > 0.0 ? counterclockwise : 2.0 * std::numbers::pi - counterclockwise;
    return angle > 0.0 && angle <= std::fabs(sweep);
}

bool IsPointOnAxis(const P3Vector& p, const CXGridAxis& axis) {
    const PagedArray<P3Vector>& vertices = axis.curve.Points();
    const PagedArray<CXPolyArc>& arcs = axis.curve.Arcs();
    std::int32_t nextArc = 0;
    for (std::int32_t k = 0; k + 1 < vertices.Count(); ++k) {
        while (nextArc < arcs.Count() && arcs.GetAt(nextArc).first < k) ++nextArc;
        const double sweep = nextArc < arcs.Count() && arcs.GetAt(nextArc).first == k
                                 ? arcs.GetAt(nextArc).angleRad
                                 : 0.0;
        if (IsPointOnAxisSegment(p, vertices.GetAt(k), vertices.GetAt(k + 1), sweep)) return true;
    }
    return false;
}

bool CXGrid::WritePlacement(CXExportBuilder& builder,
                            const IFC_ObjectWithPlacementSelect& placementRelTo,
                            const IFC_DesignGrid_Hnd& existing) const {
    existing.SetLocalPlacement(NewGridPlacement(*this, builder, placementRelTo));
    return true;
}

bool CXGrid::WriteDesignGrid(CXExportBuilder& builder,
                             const IFC_ObjectWithPlacementSelect& placementRelTo,
                             IFC_DesignGrid_Hnd* written, const IFC_String& gridId) const {
    const IFC_LocalPlacement_Hnd placement = NewGridPlacement(*this, builder, placementRelTo);
    *written = NewDesignGrid(*builder.GetFile(), gridId.IsSet() ? gridId : NewGlobalId(),
                             TextOf(purpose), placement);
    WriteGridLevels(*this, builder, *written);
    return true;
}

bool CXGrid::ReplaceDesignGrid(CXExportBuilder& builder,
                               const IFC_DesignGrid_Hnd& existing) const {
    existing.SetGridPurpose(TextOf(purpose));
    RemoveGridLevels(*builder.GetFile(), existing);
    WriteGridLevels(*this, builder, existing);
    return true;
}

bool CXGrid::UpdateDesignGrid(CXExportBuilder& builder,
                              const IFC_ObjectWithPlacementSelect& placementRelTo,
                              const IFC_DesignGrid_Hnd& existing) const {
    WritePlacement(builder, placementRelTo, existing);
    existing.SetGridPurpose(TextOf(purpose));
    CurvePointPool pool;
    PagedArray<IFC_GridIntersection_Hnd> crossings;
    std::unordered_set<const IFC_Instance*> met;
    std::int32_t l = 0;
    for (IFC_ISet<IFC_GridLevel_Hnd> walkLevels(existing.GetHasGridLevels());
         walkLevels.HasCurrent() && l < levels.Count(); walkLevels.Next(), ++l) {
        IFC_GridLevel_Hnd levelHandle;
        walkLevels.Current(levelHandle);
        const CXGridLevel& level = levels.GetAt(l);
        levelHandle.SetGridLevelHeight(level.height * lengthFactor);
        levelHandle.SetGridLevelName(TextOf(level.name));
        crossings.Clear();
        met.clear();
        std::int32_t j = 0;
        for (IFC_ISet<IFC_GridAxis_Hnd> walkAxes(levelHandle.GetHasGridAxes());
             walkAxes.HasCurrent() && j < level.axes.Count(); walkAxes.Next(), ++j) {
            IFC_GridAxis_Hnd axisHandle;
            walkAxes.Current(axisHandle);
            const CXGridAxis& axis = level.axes.GetAt(j);
            IFC_BoundedCurve_Hnd curve;
            WriteIfcCurve(axis.curve, builder, pool, &curve);
            axisHandle.SetAxisCurve(curve);
            axisHandle.SetAxisTag(TextOf(axis.name));
            axisHandle.SetSameSense(BoolOf(axis.sameSense));
            // Each crossing once, where it is first met, as the grid was read.
            for (IFC_ISet<IFC_GridIntersection_Hnd> walkCrossings(
                     axisHandle.GetAlignedGridIntersections());
                 walkCrossings.HasCurrent(); walkCrossings.Next()) {
                IFC_GridIntersection_Hnd crossing;
                walkCrossings.Current(crossing);
                if (met.insert(crossing.Instance()).second) crossings.Append(crossing);
            }
        }
        for (std::int32_t k = 0; k < crossings.Count() && k < level.points.Count(); ++k) {
            crossings.GetAt(k).SetIntersectionPoint(
                PooledPoint(builder, pool, level.points.GetAt(k), lengthFactor));
        }
        EmptyPool(pool);
    }
    return true;
}

namespace {

// The frame that a placement relative to relTo is given in: the chain of the placement or of the
// product's placement that relTo names; the world for anything else.
LocalTran RelativeFrame(const IFC_ObjectWithPlacementSelect& relTo) {
    const IFC_Hnd base = relTo.Reference();
    if (base.IsKindOf(IFC_LocalPlacement_Hnd::kEntityCode))
        return PlacementToLocalTran(IFC_LocalPlacement_Hnd(base.Instance()));
    if (base.IsKindOf(IFC_Product_Hnd::kEntityCode))
        return PlacementToLocalTran(IFC_Product_Hnd(base.Instance()).GetLocalPlacement());
    return LocalTran();
}

// Whether a frame of the grid read from the file (in the world) stands where the host grid does
// (its frame in the frame of relTo, as it is written): the file's frame is taken into relTo's and
// compared by the project's same-value rule, over the reach of the two origins.
bool FrameStandsWhereWritten(const CXFrame& read, double lengthFactor, const CXGrid& placed,
                             const IFC_ObjectWithPlacementSelect& relTo) {
    LocalTran frame = RelativeFrame(relTo);
    P3Vector origin;
    P3Vector zDirection;
    P3Vector xDirection;
    if (!frame.InverseTransformPoint(read.origin * lengthFactor, &origin) ||
        !frame.InverseTransformDirection(read.axis, &zDirection) ||
        !frame.InverseTransformDirection(read.refDirection, &xDirection)) {
        return false;
    }
    const P3Vector readOrigin = origin / lengthFactor;
    const P3Vector& far = read.origin;
    const double reach = std::max({std::fabs(far.x), std::fabs(far.y), std::fabs(far.z),
                                   std::fabs(placed.origin.x), std::fabs(placed.origin.y),
                                   std::fabs(placed.origin.z), 1.0});
    return IsSamePoint(placed.origin, readOrigin, reach) &&
           IsSameDirection(placed.zDirection, zDirection) &&
           IsSameDirection(placed.xDirection, xDirection);
}

// Whether the grid read from the file stands where the host grid does, its frame taken as the
// file gives it or as the open placed it: a turn the open took for none (a grid on a building
// turned by a rounding of the x axis) that the host still holds as none is no move.
bool StandsWhereWritten(const CXGrid& read, const CXGrid& placed,
                        const IFC_ObjectWithPlacementSelect& relTo) {
    const CXFrame frame{read.origin, read.zDirection, read.xDirection};
    return FrameStandsWhereWritten(frame, read.lengthFactor, placed, relTo) ||
           FrameStandsWhereWritten(FrameAsOpened(frame), read.lengthFactor, placed, relTo);
}

// A part whose grid cannot be read back (its file unreadable, its script not one the writer
// made) gives no grid to write. The file's grid stays as the file holds it, and the element
// counts as not written anew (-1), so that the save says so; with no grid of the file to keep,
// the save is refused (0, the builder marked) rather than write the grid without its levels and
// axes.
std::int16_t KeepUnreadGrid(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                            bool held) {
    char globalId[kGlobalIdLength + 1] = {};
    if (!RecordGlobalId(records, i, globalId)) globalId[0] = '\0';
    char partName[kLibPartNameSize + 1] = {};
    if (!GetRecordLibPartName(records, i, partName, kLibPartNameSize)) partName[0] = '\0';
    const int index = static_cast<int>(GetRecordIndex(records, i));
    if (held) {
        gReportLog.Printf("Warning: The design grid of the host object %d (GlobalId '%s') could "
                          "not be read back from its library part '%s'!\n",
                          index, globalId, partName);
        return -1;
    }
    builder.refusesSave = true;
    gReportLog.Printf("Error:   The design grid of the host object %d (GlobalId '%s') could not be "
                      "read back from its library part '%s'; the file is not written, rather "
                      "than hold the grid without its levels and axes!\n",
                      index, globalId, partName);
    return 0;
}

}  // namespace

std::int16_t ExportDesignGrid(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                              const IFC_ObjectWithPlacementSelect& placementRelTo) {
    const IFC_Root_Hnd registered = FindLinkHandle(ObjectTypeId(), GetRecordElemId(records, i));
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr) return -1;
    record->instanceNumber = 0;
    std::fill(std::begin(record->globalId), std::end(record->globalId), '\0');
    std::fill(std::begin(record->view), std::end(record->view), std::uint8_t{0});
    Matrix3x4 placement;
    placement.SetIdentity();
    if (!GetLibPartPlacement(reinterpret_cast<ObjectView*>(record->view),
                             GetRecordIndex(records, i), GetRecordType(records, i), &placement)) {
        return -1;
    }
    P3Vector origin;
    P3Vector zDirection;
    P3Vector xDirection;
    placement.GetOriginZX(&origin, &zDirection, &xDirection);
    // The host holds the grid's plan in project coordinates and its height over the storey; it
    // is written in the frame of the storey it is placed relative to.
    IntoStoreyFrame(placementRelTo, LengthUnitFactor, &origin, &zDirection, &xDirection);
    const CXGrid placed(records, i, LengthUnitFactor, origin, zDirection, xDirection);
    const bool held = registered.IsLive() && registered.IsKindOf(IFC_DesignGrid_Hnd::kEntityCode);
    if (placed.valid == 0) return KeepUnreadGrid(builder, records, i, held);
    if (!held) {
        // A grid that the open made keeps the GlobalId it was read with.
        IFC_DesignGrid_Hnd written;
        placed.WriteDesignGrid(builder, placementRelTo, &written,
                               GetNewInstanceGlobalId(builder, records, i,
                                                      IFC_DesignGrid_Hnd::kEntityCode));
        RegisterElement(records, i, written);
        return 0;
    }
    const IFC_DesignGrid_Hnd existing(registered.Instance());
    const CXGrid read(existing, LengthUnitFactor);
    if (read.IsEqual(placed)) {
        if (!StandsWhereWritten(read, placed, placementRelTo))
            placed.WritePlacement(builder, placementRelTo, existing);
    } else if (placed.HasSameTopology(read)) {
        placed.UpdateDesignGrid(builder, placementRelTo, existing);
    } else {
        // Another shape: the host's grid is written into the file's instance, as the shape of
        // any other element the user changed; it is placed anew only where it moved.
        if (!StandsWhereWritten(read, placed, placementRelTo))
            placed.WritePlacement(builder, placementRelTo, existing);
        placed.ReplaceDesignGrid(builder, existing);
    }
    return 0;
}

namespace {

// Code 17 of the object export: a grid object is written the same way in every mode, and its
// IfcDesignGrid is reached through its own relations, not the storey's list.
std::int16_t ExportGridObject(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                              const IFC_ObjectWithPlacementSelect& placementRelTo,
                              xL<IFC_Obj_Hnd>&, std::int32_t) {
    return ExportDesignGrid(builder, records, i, placementRelTo);
}

const bool kGridObjectExporterInstalled = [] {
    InstallLibPartKindExporter(kIfcCodeDesignGrid, &ExportGridObject);
    return true;
}();

}  // namespace
