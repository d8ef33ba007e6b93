// CManSolBRep: the polyhedral solid model, a list of vertices and one face stream of its solids.
#pragma once

#include <cstdint>

#include "addon/containers/PagedArray.h"
#include "addon/elements/CXElemRecord.h"
#include "entities/IFC151Handles.gen.h"
#include "geometry/BrepEdge.h"
#include "geometry/CXBit.h"
#include "geometry/CXHash.h"
#include "geometry/LocalPlace.h"
#include "geometry/LocalTran.h"
#include "geometry/Matrix3x4.h"
#include "geometry/P3Vector.h"

// The face stream lists loops, faces and solids by vertex index: an entry n >= 0 is the next
// vertex of the current loop; -1 ends a loop and makes the next one a hole of the same face; -2
// ends the face; -3 ends the solid. A loop does not repeat its first vertex, an empty loop (as in
// "-1 -2") makes no bound, and a non-empty stream ends with -3. Each distinct point is stored once.
// Vertices are held in host length units; lengthScale converts only when IFC is read or written.
// Out-of-range reads of the four arrays give the arrays' zero element.
// What the reader of a product's shape takes: its faceted B-reps (or its only bounding box), and
// with kFacetedOrExtruded, when the shape holds none of them, the extruded solids of its first
// representation that holds readable ones, each segment over a polygonal profile (a rectangle or
// a polyline) read as the faceted prism it is.
enum class BrepItems { kFaceted, kFacetedOrExtruded };

class CManSolBRep {
public:
    // An empty model: identity transform, no vertices, not valid, not tilted, skipSolid -1.
    explicit CManSolBRep(double scale);
    // The B-rep of an IfcProduct or IfcProxy from the faceted B-reps (or the only bounding box)
    // of its shape representations, in the frame of its placement. Reports a handle that is
    // neither, a missing placement and a missing shape (not for an IfcSite); valid stays false
    // whenever the reading stops early. The flag has no effect. With kFacetedOrExtruded a shape
    // that gives no vertex at all leaves the model not valid.
    CManSolBRep(const IFC_Hnd& product, double scale, int flag,
                BrepItems items = BrepItems::kFaceted);
    // The B-rep of the given items under the placement.
    CManSolBRep(const IFC_Set<IFC_GeometricRepItem_Hnd>& items, const LocalTran& placement,
                double scale, int representationCount);
    // The B-rep of the host element of record index: a wall without gables from its parameters,
    // any other element from the host's 3D model (BuildFromModel3D). Valid when the build gave
    // geometry. An exception while building is caught: the floating-point state is restored and
    // the B-rep stays not valid with what it holds so far.
    CManSolBRep(ElemRecords records, std::int32_t record, double scale, const Matrix3x4& placement,
                bool relative);
    // Appends the bodies of the element's 3D model, in the storey's frame: closed components as
    // solids, every face of an open one as a thin solid 0.001 behind it. With relative set the
    // vertices come in the frame of placement (raw when a body's matrix equals it within 1e-5);
    // the placement members come from placement. Not valid when nothing was appended or a
    // coordinate or transform is not finite; false without bodies.
    bool BuildFromModel3D(ElemRecords records, std::int32_t record, const Matrix3x4& placement,
                          bool relative);
    CManSolBRep(const CManSolBRep&) = delete;
    CManSolBRep& operator=(const CManSolBRep&) = delete;
    virtual ~CManSolBRep() = default;

    // Takes the placement: origin (divided by lengthScale, less the current storey's height,
    // CurrentStoreyHeight),
    // Z axis and, unless the Z axis is tilted by 1e-5 or more, the X axis. Answers tilted.
    bool SetPlacement(const LocalTran& t);

    // Reads the items into the model, merging points through the shared hash. Answers valid.
    bool AddRepresentationItem(const IFC_Set<IFC_GeometricRepItem_Hnd>& items,
                               CXHash<P3Vector>& sharedHash, int representationCount);
    // Appends one solid per segment of the extruded solid: the prism its profile's corners sweep
    // along the segment's Z axis, its faces turned outward (bottom, top, then one side per
    // profile edge), its points in the frame of the placement like a faceted B-rep's. False,
    // nothing added, when the solid cannot be read whole (see BrepItems).
    bool AddExtrudedSolid(const IFC_AttDrivenExtrudedSolid_Hnd& solid,
                          CXHash<P3Vector>& sharedHash);
    // Appends the box as eight vertices and six faces of one solid; false, nothing added, when a
    // dimension is missing, not finite or below 1e-5.
    bool AddBoundingBox(const IFC_BoundingBox_Hnd& box);

    // Vertical prism over a quadrilateral with two consecutive right angles and a pair of
    // parallel bottom edges; each output may be null (see the prism tests).
    bool IsBoxPrism(std::int32_t* bottomLoop, double* topHeight, std::int32_t* corner) const;
    // Vertical prism over any polygon.
    bool IsVerticalPrism(std::int32_t* bottomLoop, double* topHeight) const;

    // The largest outer-loop area and the volume of the closed solids, each multiplied by its
    // factor and written when above 1e-5. True only when both are; false at once when not valid.
    bool GetAreaAndVolume(double* area, double* volume, double areaFactor,
                          double volumeFactor) const;
    // boxMin and boxMax over all vertices; false, unchanged, for fewer than two vertices.
    bool UpdateBoundingBox();
    // Appends the body of the wall of record index built from its parameters: a box in the wall
    // frame (straight, trapezoid) or a prism over the outline (polygonal). False, nothing
    // appended, for other records and curved walls.
    bool BuildFromWallData(ElemRecords records, std::int32_t record);
    // Writes the prism into the wall of record index as a straight wall (box prisms) or a
    // polygonal one; t maps B-rep coordinates into the wall's. False, record untouched, otherwise.
    bool SetHostWallShape(ElemRecords records, std::int32_t index, LocalTran& t) const;
    // k < 0: the vertex count of the first loop. Otherwise x and y of vertex k of the bottom loop
    // (the first loop within 1e-5 of the lowest z) and k, or -1.
    std::int32_t GetBottomLoopPoint(std::int32_t k, double* x, double* y) const;
    // Whether this, placed, is the same solid as other, placed, by the exchange's same-value
    // rule (IsSamePoint over the farthest coordinate of either): the same faces, each loop over
    // the same placed vertices, whatever the order of the faces and holes and the vertex a loop
    // begins at. A vertex no face uses is no part of the solid; two models without faces are
    // equal. A stream entry that is neither a vertex nor an end mark makes them differ.
    bool IsEqual(const CManSolBRep& other) const;
    // Sets the placement that maps the frame of this model's first face onto that of other's,
    // placed. False, placement unchanged, for fewer than three vertices here, none in other or
    // no valid transform.
    bool MatchPlacement(const CManSolBRep& other);
    // Moves every vertex through t (Transform) or its inverse (TransformInverse; (0, 0, 0) when
    // t has no inverse). False, nothing changed, when not valid or without vertices.
    bool Transform(const LocalTran& t);
    bool TransformInverse(LocalTran& t);
    // Whether the placement is that of the object or lamp of record index.
    bool MatchesElementPlacement(ElemRecords records, std::int32_t index) const;
    // The upper face of a slab-like solid as a host polygon with its edge angles, its frame and
    // the thickness. False when no pair of opposite faces exists or an edge has no neighbour.
    bool GetRoofSlabGeometry(PagedArray<P3Vector>& points, PagedArray<std::int32_t>& loopEnds,
                             PagedArray<double>& angles, LocalPlace& frame,
                             double* thickness) const;

    // Writes every solid as one body of a generated library part named "IFC151" + suffix and
    // places it as the element of record index. True when a body was written and the part was
    // made. holePoints and holeLoops (may be null) carry a wall-hole outline.
    bool WriteLibraryPart(ElemRecords records, std::int32_t index, std::int32_t elemType,
                          const char* kindText, const char* suffix,
                          const PagedArray<P3Vector>* holePoints,
                          const PagedArray<std::int32_t>* holeLoops) const;

    // Writes a solid that the host can hold as a mesh into the mesh of record index: a vertical
    // prism (its bottom contour with the heights above it) or a terrain on a regular grid over a
    // convex bottom (with its interior grid lines as level lines), placed: the contour in plan
    // over the project's origin, the level at the solid's bottom over the storey frame's base
    // (GetStoreyFrameBase), the heights over that level. False, record unchanged, when the
    // record is no mesh, the model holds other than one solid or the placed solid is neither.
    bool FillMeshRecord(ElemRecords records, std::int32_t index) const;

    // The outline, seen along the view's Z axis, of the faces whose first loop reaches more than
    // 1e-5 into the depth range zFrom to zTo of the view frame: the points in the view's x and
    // negated y (z 0), counterclockwise from the point of smallest x, then y, back to it. False
    // with the outline emptied when no walk closes it (or holding the points of a second walk
    // that ran out of steps), and untouched when there is no vertex or no edge to walk.
    bool GetOutline(LocalTran& view, double zFrom, double zTo, PagedArray<P3Vector>& outline) const;
    // The second walk of GetOutline over projected points and edges from the point start,
    // following concave corners and cutting edges where they cross (appending the crossings to
    // points and the pieces to edges). False, outline emptied, when it meets a dead end or a
    // point twice; false with the points walked when it runs out of steps.
    static bool TraceOutline(PagedArray<P3Vector>& points, PagedArray<BrepEdge>& edges,
                             std::int32_t start, PagedArray<P3Vector>& outline);

    LocalTran transform;
    unsigned char tilted = 0;
    unsigned char valid = 0;
    PagedArray<P3Vector> vertices;
    PagedArray<std::int32_t> faceStream;
    PagedArray<std::int32_t> faceStarts;
    PagedArray<std::int32_t> solidEnds;
    double lengthScale = 1.0;
    P3Vector boxMin;
    P3Vector boxMax;
    P3Vector origin;
    P3Vector axis;
    P3Vector refDirection;
    std::int32_t skipSolid = -1;

private:
    // The parts of BuildFromModel3D (BrepFromHost.cpp).
    // The hash answer of each body vertex a closed shell uses, looked up once per shell (the
    // hash grows between shells): an answer holds while its stamp is the shell's.
    struct ShellLookups {
        PagedArray<std::int32_t> stamps;
        PagedArray<std::int32_t> found;
        std::int32_t shell = 0;
    };
    bool AppendModel3DBodies(std::int32_t first, std::int32_t count, std::int32_t elementType,
                             const Matrix3x4& placement, bool relative, double level);
    void AppendModel3DComponents(std::int32_t polygonCount, std::int32_t edgeCount,
                                 PagedArray<P3Vector>& bodyVertices,
                                 PagedArray<std::int32_t>& faceList, CXHash<P3Vector>& hash,
                                 ShellLookups& lookups);
    bool ReadModel3DVertices(std::int32_t vertexCount, PagedArray<P3Vector>& bodyVertices,
                             CXHash<P3Vector>& hash, const CXBit& usedVertices,
                             const Matrix3x4& relativeMatrix, const Matrix3x4& bodyMatrix,
                             bool relative, bool transformNeeded);
    void AppendClosedShell(const PagedArray<std::int32_t>& faceList,
                           const PagedArray<P3Vector>& bodyVertices, const CXHash<P3Vector>& hash,
                           ShellLookups& lookups);
    void AppendThinFaces(const PagedArray<std::int32_t>& faceList,
                         PagedArray<P3Vector>& bodyVertices, CXHash<P3Vector>& hash,
                         ShellLookups& lookups);
    // A point of a representation item, in the file's unit and the placement's frame, as the
    // model holds it: turned by the placement when that is tilted, in host units.
    P3Vector ItemPointInModel(const P3Vector& p) const;
    void ReadProduct(const IFC_Hnd& product, BrepItems items);
    void ReadRepresentations(const IFC_Bag<IFC_ShapeRep_Hnd>& representations, BrepItems items);
    // Every bound of an item's faces as read once, in face and bound order: its points and
    // each point's item index (-1 when only a lookup in the finished item hash can tell).
    struct ItemLoops {
        PagedArray<P3Vector> points;
        PagedArray<std::int32_t> indices;
        // Per bound node: the end of its points.
        PagedArray<std::int32_t> boundEnds;
        // The loop at hand, repeats dropped.
        PagedArray<P3Vector> loopPoints;
        PagedArray<std::int32_t> loopIndices;
    };
    // The working arrays of one faceted B-rep item, kept from one item to the next so that a
    // reading thread allocates them only when an item outgrows the ones before.
    struct ItemScratch {
        PagedArray<P3Vector> itemPoints;
        CXHash<P3Vector> itemHash;
        PagedArray<std::int32_t> faceList;
        PagedArray<std::int32_t> localFaceStarts;
        PagedArray<std::int32_t> sharedOf;
        ItemLoops loops;
        // Empties everything, freeing what a large item left behind.
        void Clear();
    };
    void CollectFacePoints(const IFC_Set<IFC_Face_Hnd>& faces, PagedArray<P3Vector>& itemPoints,
                           CXHash<P3Vector>& itemHash, ItemLoops& loops) const;
    void BuildFaceList(const IFC_Set<IFC_Face_Hnd>& faces,
                       PagedArray<std::int32_t>& localFaceStarts,
                       PagedArray<std::int32_t>& faceList, const PagedArray<P3Vector>& itemPoints,
                       const CXHash<P3Vector>& itemHash, ItemLoops& loops) const;
    bool AddFaceBound(std::int32_t boundNode, bool forward, bool outer,
                      PagedArray<std::int32_t>& localFaceStarts, PagedArray<std::int32_t>& faceList,
                      const CXHash<P3Vector>& itemHash, ItemLoops& loops) const;
    void ReadPolyLoopPoints(const xL<IFC_CartesianPoint_Hnd>& polygon,
                            PagedArray<P3Vector>& itemPoints, CXHash<P3Vector>& itemHash,
                            ItemLoops& loops) const;
    void AddFacetedBrep(const IFC_GeometricRepItem_Hnd& item, CXHash<P3Vector>& sharedHash);
    // Appends the item's faces, each item point entry replaced by its shared index.
    void CopyFaceList(const PagedArray<std::int32_t>& faceList,
                      const PagedArray<std::int32_t>& sharedOf);
    void AppendQuad(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
    // The prism over the wall's outline from z = base to base + height.
    void BuildPolygonalWall(ElemRecords records, std::int32_t record, double base, double height,
                            std::int32_t pointCount, std::int32_t arcCount);
    bool FinishWallBox();
    bool PrismWalk(std::int32_t h, std::int32_t* bottomLoop, double* topHeight) const;
};
