// WallConnections: the contacts between walls, written as path connections and joined on import.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "addon/containers/PagedArray.h"
#include "addon/elements/CXElemRecord.h"
#include "addon/elements/WallRelations.h"
#include "entities/IFC151Handles.gen.h"
#include "geometry/LocalTran.h"
#include "geometry/P3Vector.h"
#include "geometry/PlanTouch.h"

class CXExportBuilder;

// The connection types of a path connection; 0 is unset.
constexpr std::int32_t kConnectionAtPath = 1;
constexpr std::int32_t kConnectionStart = 2;
constexpr std::int32_t kConnectionAtEnd = 3;
constexpr std::int32_t kConnectionNotKnown = 4;

// Whether a connection type leaves the wall's end free: unset, or along the path.
inline bool IsUnsetOrAtPath(std::int32_t type) { return type == 0 || type == kConnectionAtPath; }

// Writes the joins of the exported wall of record i: each contact the host holds with a wall
// that already has a live IfcWall in the element registry becomes a new
// IfcRelConnectsPathElements; of the connections the file held for the wall (both directions)
// a path connection with another wall whose join stands stays as it is, unless the host's
// contact with that wall was just written, and the others are marked deleted; then the joins
// the open noted for the wall that stand and are not written yet follow. A join stands while the
// host still has both straight walls and their reference lines touch at the held file's raster
// (an end on the other line, or the crossing within both), or while neither wall has moved since
// the open that noted it. A wall whose relations cannot be read writes no contact of the host; the answer is
// that of the relation read.
bool ExportWallConnections(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                           const IFC_Wall_Hnd& wall);
// Marks every connection that names the wall, as related and as relating element, and its
// connection geometry deleted; true.
bool DeleteWallConnections(const IFC_Wall_Hnd& wall);
// Marks the connection and its live connection geometry deleted; true.
bool DeleteConnection(const IFC_RelConnectsElems_Hnd& connection);
// Reads the host's relations of wall wallIndex into the lists given (any may be null): the
// outline as plan points in host units, the index list, the arcs, and the start, end,
// ends-on-path and path connection lists. False when the relation record cannot be read; the
// lists then hold what was read.
bool ReadWallRelations(std::int32_t wallIndex, PagedArray<P3Vector>* outline,
                       PagedArray<std::int32_t>* indexList, PagedArray<WallRelArc>* arcs,
                       PagedArray<std::int32_t>* startConnections,
                       PagedArray<std::int32_t>* endConnections,
                       PagedArray<std::int32_t>* endsOnPath,
                       PagedArray<std::int32_t>* pathConnections);
// Writes one contact of the wall with the host wall |entry|: nothing when that wall has no live
// IfcWall in the registry (it writes the contact when it is exported itself) or its relations
// cannot be read. The outlines, made of the file's rounded values, touch at the held file's
// raster. True when a connection was written.
bool ExportWallConnection(CXExportBuilder& builder, const IFC_Wall_Hnd& wall,
                          const PagedArray<P3Vector>& outline, std::int32_t thisType,
                          std::int32_t otherType, std::int32_t entry);
// Writes the IfcRelConnectsPathElements of two walls whose outlines share at least two points
// (their edges along each other at the raster, each outline's points over their reach from its
// wall's start), with an IfcLineConnectionGeometry holding the
// shared piece on each wall that takes it; the relating element is the wall whose side the
// shared piece wholly is. True when written.
bool WriteWallConnection(CXExportBuilder& builder, const IFC_Wall_Hnd& wall,
                         const IFC_Wall_Hnd& other, std::int32_t thisType, std::int32_t otherType,
                         const PagedArray<P3Vector>& outline,
                         const PagedArray<P3Vector>& otherOutline, const TouchRaster& raster);
// An IfcPolyline of 2D points: the plan points (host units) scaled to file units and taken into
// the frame of the element's local placement. Stored in polyline and answered.
IFC_Polyline_Hnd& MakeConnectionPolyline(IFC_Polyline_Hnd& polyline, CXExportBuilder& builder,
                                         const IFC_Product_Hnd& element,
                                         const PagedArray<P3Vector>& points);

// Walls whose path connection the open read with their file lines meeting while the host's lines
// lie beside those lines hold no join in the host; the open notes them. For the straight host
// wall of record i so noted and still on its noted line: the frame of its file line within the
// wall frame (file units), where a wall written anew is placed so that a later open finds its
// join as the file had it; none otherwise.
std::optional<LocalTran> NotedFileLineFrame(ElemRecords records, std::int32_t i);
// Joins the host walls of every path connection between two live IfcWalls, and notes each such
// join for the saves that follow; other connections are skipped. The answer of the last join, false
// when none was tried.
bool ImportWallConnections(const std::vector<IFC_RelConnectsElems_Hnd>& connections);
// Joins the host walls that the two IfcWalls became (records 0 and 1 are used): the ends nearer
// to the crossing of their reference lines move onto it. True when nothing had to change or
// either wall is no straight host wall; false when a host element cannot be read, the lines are
// parallel or an end lies more than 1.0 from the crossing (neither wall changes then).
bool JoinHostWalls(ElemRecords records, const IFC_Wall_Hnd& relating, const IFC_Wall_Hnd& related,
                   std::int32_t relatingType, std::int32_t relatedType);
