// CAttDrExSeg: the extrusion model, the one in-memory form of a solid made of extruded contours.
#pragma once

#include <cstdint>

#include "addon/containers/PagedArray.h"
#include "addon/elements/CXElemRecord.h"
#include "addon/libparts/ScriptTextBuffer.h"
#include "addon/text/CXString.h"
#include "entities/IFC151Handles.gen.h"
#include "exchange/shapes/ProductExtrusion.h"
#include "geometry/CXCutParams.h"
#include "geometry/CXPolyArc.h"
#include "geometry/LocalTran.h"
#include "geometry/P3Vector.h"
#include "step/values/Tolerances.h"

class CAPIBaseObject;
class CXExportBuilder;
struct CXWallOutline;

// Type codes of the model: the outline polygon of a slab or roof with its thickness, or a stack
// of extruded segments.
constexpr std::int32_t kPolygonModel = 29;
constexpr std::int32_t kSegmentModel = 36;

// Segment kinds (CADESegment::kind).
constexpr std::int32_t kSegmentExtruded = 1;
constexpr std::int32_t kSegmentMorphed = 2;
constexpr std::int32_t kSegmentTapered = 3;

// Profile kinds (CADESegment::profileKind).
constexpr std::int32_t kProfileRectangle = 1;
constexpr std::int32_t kProfileCircle = 2;
constexpr std::int32_t kProfileTrapezium = 3;
constexpr std::int32_t kProfilePolygon = 4;
constexpr std::int32_t kProfileComposite = 5;

// Shape codes (CADESegment::shapeCode) as the IFC profile builders set them: rectangles 1,
// circles 2, every polygon 3.
constexpr std::int32_t kShapeRectangle = 1;
constexpr std::int32_t kShapeCircle = 2;
constexpr std::int32_t kShapePolygon = 3;

// Representation types of the wanted shape representation (IfcShapeRepTypeEnum as read).
constexpr std::int32_t kRepresentationBoundingBox = 1;
constexpr std::int32_t kRepresentationStandard = 2;
constexpr std::int32_t kRepresentationAdvanced = 3;

// A frame of the model: its origin, its Z direction (axis) and its X direction (refDirection),
// the triple a LocalPlace takes. The empty frame is three zero vectors.
struct CXFrame {
    P3Vector origin;
    P3Vector axis;
    P3Vector refDirection;
};

// The transformation of a frame: LocalTran of the LocalPlace (origin, axis, refDirection).
LocalTran FrameTransform(const CXFrame& frame);
// A frame as the open places the library part it becomes: upright (its z axis off the vertical
// by at most 1e-5 in x and y), its x axis turned by PlanTurn, which reads a turn that only
// rounds below the x axis as none. The host then holds the frame turned onto the plan's x axis;
// any other frame comes back as it is.
CXFrame FrameAsOpened(const CXFrame& frame);

// One segment: a start contour swept along the segment's z to an end contour. The contours are
// runs of the model's points, each closed (its last point repeats its first).
class CADESegment {
public:
    // Kinds, counts, indices and topZ 0, transform identity, endScale 0.
    CADESegment() = default;
    CADESegment(const CADESegment&) = default;
    CADESegment& operator=(const CADESegment&) = default;
    virtual ~CADESegment() = default;

    std::int32_t kind = 0;         // kSegmentExtruded, kSegmentMorphed, kSegmentTapered
    std::int32_t profileKind = 0;  // kProfileRectangle ... kProfileComposite
    std::int32_t shapeCode = 0;    // kShapeRectangle, kShapeCircle, kShapePolygon (others: readers)
    std::int32_t firstPoint = 0;   // index of the first point of the start contour
    std::int32_t pointCount = 0;   // points of the start contour
    std::int32_t topFirstPoint = 0;  // index of the first point of the end contour
    std::int32_t topPointCount = 0;  // points of the end contour
    // Tapered segments: the end contour is the start contour scaled in x and y by it.
    double endScale = 0.0;
    // z of the end face in the segment frame: the base height plus the depth.
    double topZ = 0.0;
    // The segment's own frame in the coordinates of the points.
    LocalTran transform;
};

// The frame of the script reader: rows xAxis, yAxis, zAxis and the translation origin.
class CXTrafo {
public:
    CXTrafo() = default;
    CXTrafo(const CXTrafo&) = default;
    CXTrafo& operator=(const CXTrafo&) = default;
    virtual ~CXTrafo() = default;

    // (xAxis . p, yAxis . p, zAxis . p) + origin.
    P3Vector TransformPoint(const P3Vector& p) const {
        return P3Vector(Dot(xAxis, p), Dot(yAxis, p), Dot(zAxis, p)) + origin;
    }
    void SetIdentity() { *this = CXTrafo(); }
    P3Vector GetXAxis() const { return xAxis; }
    P3Vector GetYAxis() const { return yAxis; }
    P3Vector GetZAxis() const { return zAxis; }
    P3Vector GetOrigin() const { return origin; }

    P3Vector xAxis = P3Vector::XAxis;
    P3Vector yAxis = P3Vector::YAxis;
    P3Vector zAxis = P3Vector::ZAxis;
    P3Vector origin;
};

// The extrusion model of one element. A translator builds it on its stack with one of the
// constructors, hands it to the readers and writers, and lets it die with the call; it is
// never copied. All lengths are host metres: lengths read from IFC are divided by
// lengthUnitFactor. The element creators of the import reach it as their product extrusion.
class CAttDrExSeg : public CXProductExtrusion {
public:
    // The empty model of the type code: lists empty, frames and box (0,0,0), trafo identity, cut
    // records empty and valid, tolerance 1e-5, factors 1.0.
    explicit CAttDrExSeg(std::int32_t modelType);
    // The segment model of a product's shape representations of the wanted type (1 bounding
    // box, 2 standard, 3 advanced), placed by the product's placement. A shape without a
    // matching representation, or whose matching items cannot be read, gives a model without
    // segments; nothing is reported here.
    CAttDrExSeg(const IFC_ProductShape_Hnd& shape, const IFC_LocalPlacement_Hnd& placement,
                double lengthFactor, double angleFactor, std::int32_t wantedType);
    // The polygon model (type 29) of a slab's, roof slab's or opening's single segment: the
    // profile's outline as one closed contour, the thickness its Depth. With elementFrame the
    // outline is in project coordinates, without it in those of the element's frame. A profile
    // that cannot be read leaves no point and the contour end -1.
    CAttDrExSeg(const IFC_AttDrivenExtrudedSegment_Hnd& segment,
                const IFC_LocalPlacement_Hnd& placement, double lengthFactor, double angleFactor,
                bool elementFrame);
    // The polygon model of a bounding box: its base rectangle in project coordinates, plan
    // unrotated; the thickness stays 0 (the caller reads ZDim).
    CAttDrExSeg(const IFC_BoundingBox_Hnd& box, const IFC_LocalPlacement_Hnd& placement,
                double lengthFactor, double angleFactor);
    // The polygon model of a host slab or roof read through its adapter: the outline
    // counter-clockwise and the holes clockwise in the element's own plane, the thickness and
    // both frames from the adapter.
    CAttDrExSeg(ElemRecords records, std::int32_t index, CAPIBaseObject& adapter,
                double lengthFactor, double angleFactor);
    CAttDrExSeg(const CAttDrExSeg&) = delete;
    CAttDrExSeg& operator=(const CAttDrExSeg&) = delete;
    ~CAttDrExSeg() override = default;

    // ---- area and volume
    // The signed area (counter-clockwise positive, arcs included) of the contours of the points
    // first .. end - 1; an edge closing one contour of contourEnds towards the next adds nothing.
    // False, area untouched, when |area| < 1e-5 or it is not a number.
    bool GetOutlineArea(std::int32_t first, std::int32_t end, double* area) const;
    // The depth of segment index along its own axis (its transform's Z): how far the end
    // contour's first point lies from the start contour's, however the segment is turned.
    double GetSegmentDepth(std::int32_t index) const;
    // Area of the outline (polygon model) or of the first segment's start contour, and volume
    // over the thickness or the first segment's height, times the factors. False when there is
    // no segment, the area is below 1e-5 (a clockwise outline too) or the height below 1e-5;
    // the area is written before the height is tested.
    bool GetAreaAndVolume(double* area, double* volume, double areaFactor,
                          double volumeFactor) const;

    // ---- segments from a product shape
    // The solid's half spaces into cutParams (no vertical offset).
    bool ReadClippingHalfSpaces(const IFC_AttDrivenClippedExtrudedSolid_Hnd& solid);
    // Each appends one segment of its kind on top of the stack. True also when the profile
    // cannot be built and nothing was appended; false, nothing appended, when the contour lies
    // outside the points, a morphed end profile does not match the start, or a later segment of
    // a solid finds no segment below it.
    bool ReadExtrudedSegment(const IFC_AttDrivenExtrudedSegment_Hnd& segment);
    bool ReadTaperedSegment(const IFC_AttDrivenTaperedExtrudedSegment_Hnd& segment);
    bool ReadMorphedSegment(const IFC_AttDrivenMorphedExtrudedSegment_Hnd& segment);
    // Appends the box as one rectangle segment whose frame has its longer side along x.
    void ReadBoundingBox(const IFC_BoundingBox_Hnd& box);
    // Keeps the element frame upright and moves the extrusion direction into the segment
    // frame: vertical, horizontal or tilted extrusions.
    void NormalizeFrames();
    // Whether the segment frame, in the element frame a solid's first segment starts from,
    // extrudes along -Z.
    bool ExtrudesDownward() const;

    // ---- profile polygons
    // The outline builders: replace the whole polygon by one closed contour (entry 0 a
    // placeholder, contourEnds {0}) of the profile placed by t; answer the number of points.
    std::int32_t SetRectangleProfile(const LocalTran& t, double x, double y);
    std::int32_t SetCircleProfile(const LocalTran& t, double r);
    std::int32_t SetTrapeziumProfile(const LocalTran& t, double bottom, double top, double offset,
                                     double height);
    // Appends the polyline's points through t, the first dropped when it joins the point before
    // it (unless close is set or it starts a contour); close repeats the first point when the
    // contour ends elsewhere.
    // ---- slab polygons and their holes
    // A keyhole outline split into its outline and the holes its bridges lead to.
    void NormalizeContours();
    // The contours of the element's openings behind the outline, in the order of its
    // IfcRelVoidsElement; an opening that cannot be read adds nothing. Always true.
    bool AddOpeningHoles(const IFC_BuildingElement_Hnd& element,
                         const IFC_LocalPlacement_Hnd& placement);
    // The contour of one opening's single-segment solid. An empty or multi-segment solid is
    // reported (the line stays open) and gives the opening up: false.
    bool AddOpeningHole(const IFC_OpeningElement_Hnd& opening,
                        const IFC_LocalPlacement_Hnd& placement);
    // This model's one contour appended as a further contour of the target lists; false,
    // nothing appended, when the model does not hold exactly one contour.
    bool AppendContourTo(PagedArray<P3Vector>& targetPoints, PagedArray<std::int32_t>& targetEnds,
                         PagedArray<CXPolyArc>& targetArcs) const;
    // The element's points (plan, z 0), contour ends and arcs through the adapter, the contours
    // oriented and the arcs ordered by their first point.
    bool ReadAdapterPolygon(ElemRecords records, std::int32_t index, CAPIBaseObject& adapter);
    // True when the polygon is one closed contour of at least four points behind the
    // placeholder: the only outline a slab or roof is made of.
    bool HasSlabOutline() const;

    // The outline of a slab, roof-slab or opening profile: the polygon replaced by the one
    // closed contour of the profile under s (and the profile's own Position); an unset profile
    // or one of another kind leaves the polygon as it stands. The contour end is the caller's.
    void SetProfileOutline(const IFC_AttDrivenProfileDef_Hnd& profile, const LocalTran& s);
    // The outline of a single slab segment that points straight down, drawn under the file's
    // own frame drawn: the element frame's origin moves down to the underside (one thickness
    // below the segment's origin), the contour lies there as seen from above, in project
    // coordinates or, without inElementFrame, in those of the element frame.
    void ReadDownwardOutline(const IFC_AttDrivenProfileDef_Hnd& profile, const LocalTran& drawn,
                             bool inElementFrame);
    void AppendPolylinePoints(const LocalTran& t, const IFC_Polyline_Hnd& polyline, bool close,
                              std::int32_t contourStart);
    // Appends a trimmed line's or arc's end point (and its start point when the contour from
    // contourStart has none), and an arc record for an arc.
    void AppendTrimmedCurve(const IFC_BoundedCurve_Hnd& curve, std::int32_t contourStart);
    // Appends the composite curve's points and arcs through t. False, with everything it
    // appended removed, when a segment has no usable parent curve.
    bool AppendCompositeCurve(const IFC_CompoCurve_Hnd& curve, const LocalTran& t);
    // Appends t(q) and counts it.
    void AppendTransformedPoint(const P3Vector& q, const LocalTran& t, std::int32_t* counter);
    // Appends the profile's closed contour through t behind the model's points (and its arcs)
    // and starts the segment record that describes it. False, nothing appended, for a profile
    // that cannot be read.
    bool AppendProfilePolygon(const IFC_AttDrivenProfileDef_Hnd& profile, const LocalTran& t,
                              std::int32_t* pointCount, std::int32_t* arcCount,
                              CADESegment* segment);

    // ---- host elements from the model
    // Fit tests (mode 0 column, 1 beam); they leave the model unchanged.
    bool FitsRectangleSegment(std::int32_t mode) const;
    bool FitsCircleSegment(std::int32_t mode) const;
    bool FitsHostColumn() const override;
    bool FitsHostBeam() const override;
    bool FitsHostZone() const override;
    // A single prism swept straight down is re-expressed as the same prism swept up from its
    // foot: its start contour becomes the lower one. True when the model changed; a model of
    // any other shape is left as it is.
    bool TurnExtrusionUpward();
    // Preparations, run at most once in this order before a create operation. A column is
    // first turned upward.
    bool PrepareColumn() override;
    bool PrepareBoxBeam() override;
    bool PrepareBeam() override;
    // Fill the working record of element index from the model; globalId is the product's
    // ProjectId text ("" when unset).
    bool CreateHostColumn(ElemRecords records, std::int32_t index, const char* globalId) override;
    bool CreateHostBeam(ElemRecords records, std::int32_t index, const char* globalId) override;
    bool CreateHostZone(ElemRecords records, std::int32_t index, const char* globalId) override;
    bool FillZonePolygon(ElemRecords records, std::int32_t index, std::int32_t first,
                         std::int32_t count, std::int32_t* flag, std::int32_t* arcCount);
    bool FillSlabPolygon(ElemRecords records, std::int32_t index, std::int32_t* coordinateCount,
                         std::int32_t* contourEndCount, std::int32_t* arcCount);
    bool SetHostPlacement(ElemRecords records, std::int32_t index) override;

    // ---- library parts from the model
    // Writes the segments as a generated library part "IFC151" + suffix for the element of
    // record index; true when the part was created.
    bool WriteLibraryPart(ElemRecords records, std::int32_t index, std::int32_t elementType,
                          const char* ifcsText, const char* suffix) override;
    bool WriteBrickSegment(std::int32_t segment, ScriptTextBuffer& script2D,
                           ScriptTextBuffer& script3D);
    bool WriteCylindSegment(std::int32_t segment, ScriptTextBuffer& script2D,
                            ScriptTextBuffer& script3D);
    bool WriteConeSegment(std::int32_t segment, ScriptTextBuffer& script2D,
                          ScriptTextBuffer& script3D);
    bool WriteRuledSegment(std::int32_t segment, ScriptTextBuffer& script2D,
                           ScriptTextBuffer& script3D);
    bool WriteExtrudeSegment(std::int32_t segment, ScriptTextBuffer& script2D,
                             ScriptTextBuffer& script3D);
    bool WriteSweepSegment(std::int32_t segment, ScriptTextBuffer& script2D,
                           ScriptTextBuffer& script3D);
    void WritePlanContour(CXString& text, std::int32_t first, std::int32_t count);
    void WritePlanPolyline(CXString& text, LocalTran& transform, std::int32_t first,
                           std::int32_t count);
    void WritePlanEdges(CXString& text, std::int32_t segment);
    bool WriteFrameXform(CXString& text, std::int32_t segment);
    bool FindArcRange(std::int32_t first, std::int32_t end, std::int32_t* firstRecord,
                      std::int32_t* endRecord) const;
    bool BuildPlanPolygon(std::int32_t first, std::int32_t end, std::int32_t firstRecord,
                          std::int32_t endRecord, LocalTran& transform,
                          PagedArray<P3Vector>& polygon);
    bool EndPlanScript(ScriptTextBuffer& script2D);

    // Models of host elements and of library-part scripts (ModelsFromHost.cpp, ScriptReader.cpp).
    // The model of element index of the records, whose working view the caller has filled:
    // a column, beam or zone from its fields, an object from its library part's 3D script, any
    // other type empty. The element frame starts as (origin, axis, refDirection); the readers of
    // columns, beams and zones replace it. Nothing is reported here but a missing record; a
    // model that could not be built has no points.
    CAttDrExSeg(ElemRecords records, std::int32_t index, double lengthFactor, double angleFactor,
                const P3Vector& origin, const P3Vector& axis, const P3Vector& refDirection);
    // The column, beam or zone reader by type, then the box and the cut records of the gables.
    // False for any other type or when the reader fails.
    bool ReadHostElement(ElemRecords records, std::int32_t index, std::int32_t elementType);
    // Each appends one segment and its points; a missing record writes the error line of an
    // unknown column and answers false.
    bool ReadColumn(ElemRecords records, std::int32_t index);
    bool ReadBeam(ElemRecords records, std::int32_t index);
    bool ReadZone(ElemRecords records, std::int32_t index);
    // The overlaps of the zone outline with every wall of the storey go to the boundary lists;
    // the outline itself is left as read. Always false.
    bool AddWallBoundaries(std::uint16_t storey);
    // The overlaps of one wall with the outline; true when there were any.
    bool AddWallBoundary(const CXWallOutline& wall, LocalTran& zone);
    // Reads a generated 3D script: one segment per block of a leading XFORM, its moves and one
    // solid. A block's leading XFORM that the DEL behind it leaves in force (the model frame a
    // generated script writes before its first segment) places every later block too, as the
    // host's transformation stack does. False, with the points emptied (segments read stay),
    // when the script does not end with END after a block's DEL or a block cannot be read.
    bool ReadScript(const char* text);
    // The leading statements of a block: its frame from the first XFORM, and the sum of the
    // counts of the DEL statements before it. True after the XFORM, or at END when a DEL came
    // before it.
    bool ReadBlockXform(const char* text, std::uint32_t& cursor, bool& ended, CXFrame& frame,
                        std::int32_t* deleted);
    // The statements of a block after its frame, up to and including one solid; moves counts the
    // transformations (XFORM, ADDX, ADDY) read before the solid.
    bool ReadScriptBlock(const char* text, std::uint32_t& cursor, LocalTran& t, bool& ended,
                         std::int32_t* moves);
    // Statement readers, called behind their keyword; a solid appends its points through t and
    // then its segment, and answers false, no segment appended, on arguments it cannot use.
    bool ReadBrick(const char* text, std::uint32_t& cursor, LocalTran& t);
    bool ReadCylind(const char* text, std::uint32_t& cursor, LocalTran& t);
    bool ReadCone(const char* text, std::uint32_t& cursor, LocalTran& t);
    bool ReadRuled(const char* text, std::uint32_t& cursor, LocalTran& t);
    bool ReadExtrude(const char* text, std::uint32_t& cursor, LocalTran& t);
    bool ReadSweep(const char* text, std::uint32_t& cursor, LocalTran& t);
    bool ReadDel(const char* text, std::uint32_t& cursor, LocalTran& t);
    bool ReadAddX(const char* text, std::uint32_t& cursor, LocalTran& t);
    bool ReadAddY(const char* text, std::uint32_t& cursor, LocalTran& t);
    // Twelve numbers into target; false, target unchanged, when one cannot be read.
    bool ReadXform(const char* text, std::uint32_t& cursor, CXTrafo& target);

    // Writers and the export round trip (SegmentWriters.cpp, ExportRoundTrip.cpp).
    // The writers make their instances through the builder in its file, lengths times
    // lengthUnitFactor, and change nothing in the model; instances made before a failure stay in
    // the file unreferenced. A segment is named by its index in segments.
    // One IFC segment per segment appended to the list, in order. False, nothing written, for a
    // polygon model; false at the first segment that cannot be written, the segments before it
    // staying in the list.
    bool WriteSegments(CXExportBuilder& builder,
                       IFC_Bag<IFC_AttDrivenExtrudedSegment_Hnd>& list) const override;
    // The segment by the writer of its kind and profile kind, appended to the list on success.
    // stackHeight is the height at which a reader starts it: the depths of the solid's segments
    // before it, in host units; on success the segment's depth is added to it.
    bool WriteSegment(CXExportBuilder& builder, std::int32_t index,
                      IFC_Bag<IFC_AttDrivenExtrudedSegment_Hnd>& list, double* stackHeight) const;
    // The segment's frame (its transform) as its Position, lowered along its axis by
    // stackHeight: a reader raises the segment by the depths below it.
    IFC_Axis2Placement3D_Hnd WriteSegmentPosition(CXExportBuilder& builder, std::int32_t index,
                                                  double stackHeight) const;
    // The six writers of a segment: false, out untouched, for a contour of the wrong point count,
    // a size, radius or depth below 1e-5, or a segment frame without an inverse.
    bool WriteExtrudedRectangle(CXExportBuilder& builder, std::int32_t index, double stackHeight,
                                IFC_AttDrivenExtrudedSegment_Hnd* out) const;
    bool WriteExtrudedCircle(CXExportBuilder& builder, std::int32_t index, double stackHeight,
                             IFC_AttDrivenExtrudedSegment_Hnd* out) const;
    // A tapered cone when the end centre is the start centre scaled by endScale (tapered
    // segments only); a morphed pair of circles otherwise.
    bool WriteCircleWithEnd(CXExportBuilder& builder, std::int32_t index, double stackHeight,
                            IFC_AttDrivenExtrudedSegment_Hnd* out) const;
    bool WriteMorphedQuadrilateral(CXExportBuilder& builder, std::int32_t index, double stackHeight,
                                   IFC_AttDrivenExtrudedSegment_Hnd* out) const;
    bool WriteTaperedArbitrary(CXExportBuilder& builder, std::int32_t index, double stackHeight,
                               IFC_AttDrivenExtrudedSegment_Hnd* out) const;
    // A depth below 1e-5 is written as 1e-5.
    bool WriteExtrudedArbitrary(CXExportBuilder& builder, std::int32_t index, double stackHeight,
                                IFC_AttDrivenExtrudedSegment_Hnd* out) const;
    // Whether the first four points of the start contour, flattened in the segment frame, form
    // a rectangle, or a quadrilateral whose first and third edges are parallel.
    bool IsRectangleProfile(std::int32_t index) const;
    bool IsTrapeziumProfile(std::int32_t index) const;
    // The start contour's profile, and the end contour's when end is given, each written out as
    // soon as it is made; false when the start contour is not of the kind or a contour fails.
    bool WriteRectangleProfiles(CXExportBuilder& builder, std::int32_t index,
                                IFC_AttDrivenProfileDef_Hnd* start,
                                IFC_AttDrivenProfileDef_Hnd* end) const;
    bool WriteTrapeziumProfiles(CXExportBuilder& builder, std::int32_t index,
                                IFC_AttDrivenProfileDef_Hnd* start,
                                IFC_AttDrivenProfileDef_Hnd* end) const;
    // The points first .. first + count - 1 taken into the frame as a 2D IfcPolyline, or as an
    // IfcCompositeCurve of lines and the arcs of the model's arc records; every point is a new
    // instance. False, no curve made, when the frame has no inverse.
    bool WriteContourPolyline(CXExportBuilder& builder, std::int32_t first, std::int32_t count,
                              LocalTran frame, IFC_BoundedCurve_Hnd* out) const;
    bool WriteContourCompositeCurve(CXExportBuilder& builder, std::int32_t first,
                                    std::int32_t count, LocalTran frame,
                                    IFC_BoundedCurve_Hnd* out) const;

    // The outline as one extruded segment of an arbitrary profile on the shared world placement
    // and as deep as the thickness. False, nothing written, for a model that is no polygon model
    // or without a thickness.
    bool WriteSlabSegments(CXExportBuilder& builder,
                           IFC_AttDrivenExtrudedSegment_Hnd* outline) const;
    // The number of holes of a polygon model, and hole k (from 0) written as the outline is: a
    // hole is written only where an opening of its own needs it.
    std::int32_t SlabHoleCount() const;
    IFC_AttDrivenExtrudedSegment_Hnd WriteSlabHole(CXExportBuilder& builder, std::int32_t k) const;
    // The plan extent of the outline and its arcs measured along refDirection and its normal:
    // the minimum corner and the size (z from the first point up by thickness), also kept in
    // boxMin and boxMax. True.
    bool ComputeExtent(P3Vector* origin, P3Vector* size, const P3Vector& refDirection) override;
    // The elementFrame as an IfcLocalPlacement relative to the given placement. True.
    bool WritePlacement(CXExportBuilder& builder, const IFC_ObjectWithPlacementSelect& relativeTo,
                        IFC_LocalPlacement_Hnd* out) const override;
    // The solid of the segments, clipped by the cut records when they are complete and not
    // empty (representation type then set to advanced); answers the handle written out.
    IFC_AttDrivenExtrudedSolid_Hnd WriteSolid(IFC_AttDrivenExtrudedSolid_Hnd* out,
                                              CXExportBuilder& builder,
                                              const xL<IFC_AttDrivenExtrudedSegment_Hnd>& list,
                                              std::uint32_t* representationType) const override;
    // The comparisons are called on the imported model with the current model as argument; they
    // answer false on any mismatch and change nothing.
    bool IsSameSlabOutline(const CAttDrExSeg& current) const;
    bool ArePointsUnchanged(const CAttDrExSeg& current) const;
    // The same, each point placed by its model's element frame (project coordinates).
    bool ArePlacedPointsUnchanged(const CAttDrExSeg& current) const;
    bool IsSameTilt(const CAttDrExSeg& current) const;
    bool IsSameFlatOutline(const CAttDrExSeg& current) const;
    // Points first .. end - 1 of both models equal up to a move and a turn about Z in project
    // coordinates.
    bool MatchOutline(const CAttDrExSeg& current, std::int32_t first, std::int32_t end) const;
    bool IsSameSlabFrame(const CAttDrExSeg& current) const;
    // Segment models of as many points, arcs and segments whose points, each in project
    // coordinates, differ only by a move in plan (PlanMotion). Each ring of a round segment
    // counts as four arcs, however its reader drew them.
    bool IsSameProductOutline(const CAttDrExSeg& current) const;
    // Moves this model's elementFrame onto the current model's: a segment model by the move in
    // plan that carries its points onto the current ones, a polygon model so that its first
    // edge lands on the current model's; unchanged tells whether the frame stayed where it was.
    // A segment model read from a product's shape is left in the product's own frame, moved:
    // the placement to write under the segments it keeps. False, nothing changed, when the
    // models have too few points or no move fits. With PlacementFit::HostFrame a segment model
    // moved at all must land on the current model's element frame: an outline shifted or turned
    // within its own frame fits under another placement only, whose origin the host would read
    // back as the element's own, so that is no fit.
    enum class PlacementFit { AnyMove, HostFrame };
    bool AdoptPlacement(const CAttDrExSeg& current, bool* unchanged,
                        PlacementFit fit = PlacementFit::AnyMove);

    // The export through the product extrusion (ProductExtrusionExport.cpp). WriteSegments,
    // ComputeExtent, WritePlacement and WriteSolid are its operations of those names; the
    // comparisons forward to the ones above and answer false for a model of another kind.
    bool IsSameProductOutline(const CXProductExtrusion& current) const override;
    bool AdoptPlacement(const CXProductExtrusion& current, bool* unchanged) override;
    void LowerToStorey(double storeyLevel) override;
    IFC_ProductShape_Hnd WriteProductShape(CXExportBuilder& builder, const char* descriptor,
                                           const IFC_Set<IFC_GeometricRepItem_Hnd>& items,
                                           std::uint32_t mode) const override;
    IFC_LocalPlacement_Hnd WriteElementPlacement(
        CXExportBuilder& builder,
        const IFC_ObjectWithPlacementSelect& placementRelTo) const override;
    CXZoneBoundaryModel ZoneBoundaries() const override;

    // ---- the model
    // False until the first segment of the solid being read has been taken in.
    bool segmentsStarted = false;
    double lengthUnitFactor = 1.0;
    double angleUnitFactor = 1.0;
    // The overlaps of a zone's outline with the walls of its storey: two end points and one
    // host wall index per overlap.
    PagedArray<P3Vector> boundaryPoints;
    PagedArray<std::int32_t> boundaryWalls;
    // Polygon model: the slab or roof thickness; model of a host element: its height (a beam's
    // length).
    double thickness = 0.0;
    // The segments' frame in the element frame; the element's frame in project coordinates;
    // the element frame as it was before the first segment of the solid was read.
    CXFrame segmentFrame;
    CXFrame elementFrame;
    CXFrame savedFrame;
    // The element's box: its minimum corner and its extent.
    P3Vector boxMin;
    P3Vector boxMax;
    std::int32_t typeCode = kSegmentModel;
    double tolerance = kModelTolerance;
    // Segment model: every segment's start and end contours, in segment-frame coordinates for
    // a model read from IFC. Polygon model: the outline, entry 0 a placeholder, each contour
    // closed.
    PagedArray<P3Vector> points;
    // Set when the points are in segment-frame coordinates (a model read from a product's
    // shape); clear when they are in element-frame coordinates (a model of a host element).
    bool pointsInSegmentFrame = false;
    // Polygon model: the index of the last point of each contour after the placeholder 0.
    PagedArray<std::int32_t> contourEnds;
    // One record per contour edge that is a circular arc.
    PagedArray<CXPolyArc> arcs;
    CXTrafo trafo;
    PagedArray<CADESegment> segments;
    CXCutParams cutParams;
    const CXCutParams& CutRecords() const override { return cutParams; }
    // The STEP instance number the model was read from (0 when not from IFC), for messages.
    std::uint32_t instanceNumber = 0;
    // Set: the plan text takes the global X axis in place of the element frame's refDirection.
    bool planUnrotated = false;

private:
    // The representations of the wanted type of a product's shape into the model.
    void ReadShapeRepresentations(const IFC_ProductShape_Hnd& shape, std::int32_t wantedType);
    // The product's own frame in the element frame of a model read from its shape: its
    // segments' Positions and boxes' corners lie off it. The identity for other models.
    CXFrame productInElement_{P3Vector::Origin, P3Vector::ZAxis, P3Vector::XAxis};
    // The segments of one solid, each by its reader, after its half spaces.
    void ReadExtrudedSolid(const IFC_AttDrivenExtrudedSolid_Hnd& solid);
    // What the start of a segment reader gives: the segment record with its start contour, its
    // base transform, its depth and the number of arc records of its start contour.
    struct SegmentBuild {
        CADESegment s;
        LocalTran t2;
        double depth = 0.0;
        double topZ = 0.0;
        std::int32_t arcCount = 0;
    };
    enum class SegmentStart { Started, NoProfile, NoBase };
    // A segment after the first of its solid, its Position read relative to the solid's frame
    // and taken into the coordinates of the points; the Position is the foot of the stack, and
    // the segment starts base further along its own axis. The frames stay as they are.
    void PlaceLaterSegment(const CXFrame& position, double base, SegmentBuild& build);
    // The element frame the solid's segments are read relative to.
    CXFrame solidFrame_;
    // The first segment of a solid: takes its Position as the segment frame (its axes
    // orthonormalised or as read) and normalises the frames; a later one is placed in them.
    // Then appends the start contour. NoBase when a
    // later segment of the solid finds no segment below it, NoProfile when the profile cannot
    // be built.
    SegmentStart StartSegment(const IFC_AttDrivenExtrudedSegment_Hnd& segment, bool orthonormalise,
                              SegmentBuild& build);
    // Appends the end contour of s: its start contour in t2's coordinates scaled in x and y by
    // scale and raised by depth, with the last arcCount arc records shifted onto it. False when
    // the model holds fewer arc records.
    bool AppendEndContour(CADESegment& s, LocalTran& t2, double depth, double scale,
                          std::int32_t arcCount);
};

// Writers and the export round trip (SegmentWriters.cpp, ExportRoundTrip.cpp).
// Segment n (counted from 1, anew in each solid) of the product shape's first extruded solid
// that has one; false, out untouched, when there is none.
bool FindImportedSegment(const IFC_ProductShape_Hnd& shape, std::int32_t n,
                         IFC_AttDrivenExtrudedSegment_Hnd* out);

// The report of an attribute-driven solid that does not hold one segment: "Empty ..." for
// none, "More than one ..." and the count for several. No line end: the text completes the
// pending report line.
void ReportSegmentCount(std::int32_t count);
