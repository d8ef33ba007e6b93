// WallConnections: the contacts between walls, written as path connections on a save.
#include "walls/WallConnections.h"

#include <limits>
#include <unordered_set>
#include <vector>

#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "addon/ui/OptionUnitFactors.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/elements/CXStoreyWalls.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/file/FI2File.h"
#include "exchange/file/FileRaster.h"
#include "exchange/identity/GlobalId.h"
#include "exchange/registry/CXElementRegistry.h"
#include "geometry/EdgeOverlap.h"
#include "geometry/IfcPlacementChain.h"
#include "geometry/LocalTran.h"
#include "step/values/IFC_AggrIter.h"
#include "walls/NotedWallJoins.h"

namespace {

// Calls visit with each connection from the wall and then each to it.
template <class Visit>
void ForEachConnection(const IFC_Wall_Hnd& wall, Visit visit) {
    const IFC_Elem_Hnd element(wall.Instance());
    for (const IFC_Set<IFC_RelConnectsElems_Hnd>& connections :
         {element.GetConnectedFrom(), element.GetConnectedTo()}) {
        for (IFC_ISet<IFC_RelConnectsElems_Hnd> walk(connections); walk.HasCurrent(); walk.Next()) {
            IFC_RelConnectsElems_Hnd connection;
            walk.Current(connection);
            visit(connection);
        }
    }
}
// The overlap is a whole edge of the first outline (bit 0) or of the second (bit 1).
constexpr std::int32_t kWholeEdgeOfThis = 1;
constexpr std::int32_t kWholeEdgeOfOther = 2;

// The end of a wall that a connection entry names by its sign.
std::int32_t EndType(std::int32_t entry) { return entry > 0 ? kConnectionStart : kConnectionAtEnd; }

// Appends the entries of one list from its first one (0, or 1 for the lists numbered from 1)
// until the reader finds no more.
template <typename Entry>
void ReadList(tectora::Handle relations,
              bool (*reader)(tectora::Handle, std::int32_t, Entry*, std::int32_t*),
              std::int32_t first, PagedArray<Entry>* out) {
    if (out == nullptr) return;
    Entry entry{};
    std::int32_t count = 0;
    for (std::int32_t k = first; reader(relations, k, &entry, &count); ++k) out->Append(entry);
}

// The outline list, numbered from 1, as plan points.
void ReadOutline(tectora::Handle relations, PagedArray<P3Vector>* outline) {
    if (outline == nullptr) return;
    WallRelPoint point{};
    std::int32_t count = 0;
    for (std::int32_t k = 1; GetWallRelFirstListEntry(relations, k, &point, &count); ++k) {
        outline->Append({point.x, point.y, 0.0});
    }
}

// Where the file writes a wall's outline (host units): at the wall's start, which its first
// outline point lies beside. The rounding of the wall's directions turns the outline about it.
P3Vector WrittenOriginOf(const PagedArray<P3Vector>& outline) {
    return outline.Count() > 0 ? outline.GetAt(0) : P3Vector::Origin;
}

// The outline of the other wall of a connection: during a save from the walls read once for it,
// since a wall meets many others; false when the host gave no relations for it.
bool ReadOtherOutline(std::int32_t wallIndex, PagedArray<P3Vector>* outline) {
    CXStoreyWalls* table = CurrentStoreyWalls();
    const CXWallOutline* wall = table != nullptr ? table->OfWall(wallIndex) : nullptr;
    if (wall == nullptr) {
        return ReadWallRelations(wallIndex, outline, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr);
    }
    if (!wall->hasRelations) return false;
    for (std::size_t k = 0; k + 1 < wall->outlineXY.size(); k += 2) {
        outline->Append({wall->outlineXY[k], wall->outlineXY[k + 1], 0.0});
    }
    return true;
}

// The types of this wall and of the other wall for entry e of each connection list.
struct ConnectionList {
    PagedArray<std::int32_t> entries;
    std::int32_t (*thisType)(std::int32_t entry);
    std::int32_t (*otherType)(std::int32_t entry);
};

std::int32_t Start(std::int32_t) { return kConnectionStart; }
std::int32_t AtEnd(std::int32_t) { return kConnectionAtEnd; }
std::int32_t AtPath(std::int32_t) { return kConnectionAtPath; }

// The element a connection of the wall joins it with; null when it names the wall twice.
IFC_Elem_Hnd OtherElement(const IFC_RelConnectsElems_Hnd& connection, const IFC_Wall_Hnd& wall) {
    const IFC_Elem_Hnd relating = connection.GetRelatingElement();
    const IFC_Elem_Hnd related = connection.GetRelatedElement();
    if (relating.Instance() == related.Instance()) return IFC_Elem_Hnd();
    return relating.Instance() == wall.Instance() ? related : relating;
}

// Whether a connection the file held for the wall stays: a path connection with another IfcWall
// of a host wall whose join with it stands, which the host's contacts did not write anew.
bool ConnectionStays(const IFC_RelConnectsElems_Hnd& connection, const IFC_Wall_Hnd& wall,
                     const StandingWall& now,
                     const std::unordered_set<const IFC_Instance*>& writtenWith) {
    if (!connection.IsLive() ||
        !connection.IsKindOf(IFC_RelConnectsPathElements_Hnd::kEntityCode)) {
        return false;
    }
    const IFC_Elem_Hnd other = OtherElement(connection, wall);
    if (!other.IsLive() || !other.IsKindOf(IFC_Wall_Hnd::kEntityCode) ||
        writtenWith.count(other.Instance()) != 0) {
        return false;
    }
    std::int32_t type = 0;
    std::uint32_t otherKey = 0;
    return FindElementKeyAnyType(IFC_Root_Hnd(other.Instance()), &type, &otherKey) &&
           type == WallTypeId() && JoinStands(now, otherKey);
}

// Writes the joins the open noted for the wall with walls that already have a live IfcWall in the
// element registry, it is not connected with yet, and whose join stands: an
// IfcRelConnectsPathElements of the noted types without connection geometry, as the file had it.
void ExportNotedWallJoins(CXExportBuilder& builder, const StandingWall& now,
                          const IFC_Wall_Hnd& wall,
                          std::unordered_set<const IFC_Instance*>& connectedWith) {
    for (const NotedJoin& join : NotedJoinsOf(now.key)) {
        const bool relates = join.relating == now.key;
        const std::uint32_t otherKey = relates ? join.related : join.relating;
        const IFC_Root_Hnd found = FindElementHandle(WallTypeId(), otherKey);
        if (!found.IsLive() || !found.IsKindOf(IFC_Wall_Hnd::kEntityCode)) continue;
        const IFC_Wall_Hnd other(found.Instance());
        if (other.Instance() == wall.Instance() || connectedWith.count(other.Instance()) != 0 ||
            !JoinStands(now, otherKey)) {
            continue;
        }
        const IFC_Wall_Hnd& relating = relates ? wall : other;
        const IFC_Wall_Hnd& related = relates ? other : wall;
        NewRelConnectsPathElements(*builder.GetFile(), NewGlobalId(), builder.OwnerHistory(),
                                   xL<xP>::Empty(), IFC_Bool::kFalse, IFC_Bool::kFalse,
                                   IFC_ConnectionGeometry_Hnd(), IFC_Elem_Hnd(relating.Instance()),
                                   IFC_Elem_Hnd(related.Instance()), xL<IFC_Int>::Empty(),
                                   xL<IFC_Int>::Empty(),
                                   static_cast<std::uint32_t>(join.relatingType),
                                   static_cast<std::uint32_t>(join.relatedType));
        connectedWith.insert(other.Instance());
    }
}

}  // namespace

bool ExportWallConnections(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                           const IFC_Wall_Hnd& wall) {
    // What the file holds for the wall is weighed once the host's contacts are written: each
    // join is written once, by the host's contact where there is one.
    std::vector<IFC_RelConnectsElems_Hnd> held;
    std::unordered_set<const IFC_Instance*> heldSet;
    ForEachConnection(wall, [&](const IFC_RelConnectsElems_Hnd& connection) {
        if (heldSet.insert(connection.Instance()).second) held.push_back(connection);
    });
    PagedArray<P3Vector> outline;
    ConnectionList lists[] = {
        {{}, &Start, &EndType},
        {{}, &AtEnd, &EndType},
        {{}, &EndType, &AtPath},
        {{}, &AtPath, &EndType},
    };
    const bool read =
        ReadWallRelations(GetRecordIndex(records, i), &outline, nullptr, nullptr, &lists[0].entries,
                          &lists[1].entries, &lists[2].entries, &lists[3].entries);
    if (read) {
        // No placement changes while the contacts are written: the walls' chains are walked once.
        const PlacementChainMemo memo;
        for (const ConnectionList& list : lists) {
            for (std::int32_t k = 0; k < list.entries.Count(); ++k) {
                const std::int32_t entry = list.entries.GetAt(k);
                ExportWallConnection(builder, wall, outline, list.thisType(entry),
                                     list.otherType(entry), entry);
            }
        }
    }
    // The walls it is connected with from now on: those the host's contacts were written with,
    // then those whose join in the file stands.
    std::unordered_set<const IFC_Instance*> connectedWith;
    ForEachConnection(wall, [&](const IFC_RelConnectsElems_Hnd& connection) {
        if (heldSet.count(connection.Instance()) == 0) {
            connectedWith.insert(OtherElement(connection, wall).Instance());
        }
    });
    StandingWall now;
    now.key = GetRecordElemId(records, i);
    if (!held.empty() || HasNotedJoins(now.key)) now = ReadStandingWall(now.key);
    for (const IFC_RelConnectsElems_Hnd& connection : held) {
        if (ConnectionStays(connection, wall, now, connectedWith)) {
            connectedWith.insert(OtherElement(connection, wall).Instance());
        } else {
            DeleteConnection(connection);
        }
    }
    ExportNotedWallJoins(builder, now, wall, connectedWith);
    return read;
}

bool DeleteWallConnections(const IFC_Wall_Hnd& wall) {
    ForEachConnection(wall, &DeleteConnection);
    return true;
}

bool DeleteConnection(const IFC_RelConnectsElems_Hnd& connection) {
    IFC_ConnectionGeometry_Hnd geometry = connection.GetConnectionGeometry();
    if (geometry.IsLive()) geometry.MarkDeleted();
    IFC_RelConnectsElems_Hnd(connection).MarkDeleted();
    return true;
}

bool ReadWallRelations(std::int32_t wallIndex, PagedArray<P3Vector>* outline,
                       PagedArray<std::int32_t>* indexList, PagedArray<WallRelArc>* arcs,
                       PagedArray<std::int32_t>* startConnections,
                       PagedArray<std::int32_t>* endConnections,
                       PagedArray<std::int32_t>* endsOnPath,
                       PagedArray<std::int32_t>* pathConnections) {
    tectora::Handle relations = nullptr;
    const bool read = GetWallRelations(wallIndex, &relations);
    if (read) {
        ReadOutline(relations, outline);
        ReadList(relations, &GetWallRelWord2, 1, indexList);
        ReadList(relations, &GetWallRelEntry3, 0, arcs);
        ReadList(relations, &GetWallRelWord4, 0, startConnections);
        ReadList(relations, &GetWallRelWord5, 0, endConnections);
        ReadList(relations, &GetWallRelWord6, 0, endsOnPath);
        ReadList(relations, &GetWallRelWord7, 0, pathConnections);
    }
    FreeWallRelations(&relations);
    return read;
}

bool ExportWallConnection(CXExportBuilder& builder, const IFC_Wall_Hnd& wall,
                          const PagedArray<P3Vector>& outline, std::int32_t thisType,
                          std::int32_t otherType, std::int32_t entry) {
    // The host hands the entry over; the one value without a positive twin names no wall.
    if (entry == std::numeric_limits<std::int32_t>::min()) return false;
    const std::int32_t otherIndex = entry < 0 ? -entry : entry;
    const std::uint32_t otherId = GetElemIdByIndex(otherIndex, WallTypeId());
    const IFC_Root_Hnd found = FindElementHandle(WallTypeId(), otherId);
    if (otherId == 0 || !found.IsKindOf(IFC_Wall_Hnd::kEntityCode)) return false;
    PagedArray<P3Vector> otherOutline;
    if (!ReadOtherOutline(otherIndex, &otherOutline)) return false;
    return WriteWallConnection(builder, wall, IFC_Wall_Hnd(found.Instance()), thisType, otherType,
                               outline, otherOutline, CurrentTouchRaster());
}

bool WriteWallConnection(CXExportBuilder& builder, const IFC_Wall_Hnd& wall,
                         const IFC_Wall_Hnd& other, std::int32_t thisType, std::int32_t otherType,
                         const PagedArray<P3Vector>& outline,
                         const PagedArray<P3Vector>& otherOutline, const TouchRaster& raster) {
    PagedArray<P3Vector> common;
    std::int32_t wholeEdges = 0;
    const TouchFrames frames{WrittenOriginOf(outline), WrittenOriginOf(otherOutline)};
    if (!FindEdgeOverlap(outline, otherOutline, common, &wholeEdges, raster, frames) ||
        common.Count() < 2) {
        return false;
    }
    IFC_Polyline_Hnd relatingLine;
    IFC_Polyline_Hnd relatedLine;
    const bool otherRelates = IsUnsetOrAtPath(thisType) && (wholeEdges & kWholeEdgeOfOther) != 0;
    const IFC_Wall_Hnd& relating = otherRelates ? other : wall;
    const IFC_Wall_Hnd& related = otherRelates ? wall : other;
    const std::int32_t relatingType = otherRelates ? otherType : thisType;
    const std::int32_t relatedType = otherRelates ? thisType : otherType;
    MakeConnectionPolyline(relatingLine, builder, IFC_Product_Hnd(relating.Instance()), common);
    if (!otherRelates && !IsUnsetOrAtPath(otherType) && (wholeEdges & kWholeEdgeOfThis) != 0) {
        MakeConnectionPolyline(relatedLine, builder, IFC_Product_Hnd(related.Instance()), common);
    }
    FI2File& file = *builder.GetFile();
    const IFC_LineConnectionGeometry_Hnd geometry =
        NewLineConnectionGeometry(file, NewGlobalId(), builder.OwnerHistory(), xL<xPT>::Empty(),
                                  xL<xOP>::Empty(), xL<xP>::Empty(), relatingLine, relatedLine);
    NewRelConnectsPathElements(
        file, NewGlobalId(), builder.OwnerHistory(), xL<xP>::Empty(), IFC_Bool::kFalse,
        IFC_Bool::kFalse, IFC_ConnectionGeometry_Hnd(geometry.Instance()),
        IFC_Elem_Hnd(relating.Instance()), IFC_Elem_Hnd(related.Instance()), xL<IFC_Int>::Empty(),
        xL<IFC_Int>::Empty(), static_cast<std::uint32_t>(relatingType),
        static_cast<std::uint32_t>(relatedType));
    return true;
}

IFC_Polyline_Hnd& MakeConnectionPolyline(IFC_Polyline_Hnd& polyline, CXExportBuilder& builder,
                                         const IFC_Product_Hnd& element,
                                         const PagedArray<P3Vector>& points) {
    LocalTran frame = PlacementToLocalTran(element.GetLocalPlacement());
    xL<IFC_CartesianPoint_Hnd> localPoints;
    localPoints.MakeEmpty();
    for (std::int32_t k = 0; k < points.Count(); ++k) {
        P3Vector local;
        frame.InverseTransformPoint(points.GetAt(k) * LengthUnitFactor, &local);
        localPoints.Add(builder.NewPoint2D(local.x, local.y));
    }
    polyline = NewPolyline(*builder.GetFile(), localPoints);
    return polyline;
}
