// SlabImport: floors and roof slabs read from IFC into host slabs and roofs.
#include "extrusions/SlabImport.h"

#include <cmath>

#include "addon/elements/ElementBuilders.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementMemo.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementUserData.h"
#include "addon/ui/OptionUnitFactors.h"
#include "brep/CManSolBRep.h"
#include "exchange/drivers/ElementCreation.h"
#include "exchange/identity/UserData.h"
#include "exchange/import/ImportDispatcher.h"
#include "exchange/materials/CMaterialLayers.h"
#include "exchange/properties/ElementParams.h"
#include "exchange/registry/CXElementRegistry.h"
#include "exchange/shapes/ShapeItems.h"
#include "exchange/shapes/ShapeReuse.h"
#include "extrusions/CAttDrExSeg.h"
#include "extrusions/ImportReport.h"
#include "geometry/IfcPlacementChain.h"
#include "geometry/PolygonArcs.h"
#include "geometry/UprightForm.h"
#include "step/values/IFC_AggrIter.h"
#include "step/values/Tolerances.h"

namespace {

constexpr std::uint32_t kBoundingBoxType = 1;
constexpr std::int32_t kRoofEdgeKind = 3;
constexpr double kPi = 3.141592653589793;

// A size read from the file; an unset or non-finite value counts as 0.
double SizeOrZero(double value) {
    return value == IFC_Real::kUnset || !std::isfinite(value) ? 0.0 : value;
}

// What a floor or roof slab shares before its host element is built: its GlobalId text, the
// host composite of its layer set and its three side materials.
struct SlabMaterials {
    IFC_String projectId;
    std::int16_t composite = 0;
    std::int32_t sides[3] = {};

    const char* GlobalId() const { return projectId.IsSet() ? projectId.Text() : ""; }
};

SlabMaterials ReadSlabMaterials(const IFC_BuildingElement_Hnd& element,
                                const IFC_MaterialLayerSetUsage_Hnd& usage) {
    SlabMaterials read;
    read.projectId = element.GetProjectId();
    if (usage.IsLive()) {
        double total = 0.0;
        std::int32_t sense = 0;
        double offset = 0.0;
        ReadMaterialLayerUsage(usage, &total, &sense, &offset, &read.composite);
    }
    ImportSideMaterials(element.GetExtendedProperties(), &read.sides[0], &read.sides[1],
                        &read.sides[2]);
    return read;
}

// The polygon counts handed from the memo writers to the builders.
struct PolygonCounts {
    std::int32_t coordinates = 0;
    std::int32_t contourEnds = 0;
    std::int32_t arcs = 0;
    std::int32_t edgeAngles = 0;
};

// The outcome of one item of a floor's or roof slab's shape: the polygon went into the memo
// and the thickness is known, with the height of the slab's underside in project coordinates
// (its placement and the shape's own offset taken).
struct SlabOutline {
    bool found = false;
    double thickness = 0.0;
    double underside = 0.0;
    PolygonCounts counts;
    // Of an extruded solid, in project coordinates: a point of its lower face and that face's
    // upward unit normal (a zero normal when the solid is read otherwise).
    P3Vector lowerFacePoint;
    P3Vector upNormal;
    // Of an extruded solid, in project coordinates: the x of the segment's Position as its
    // placement puts it.
    P3Vector frameX;
};

// Which face of an extruded slab the outline is taken from: a floor's lies under its level,
// the one the profile is drawn on; a roof's is its upper face, whichever way it was extruded,
// as the host builds a roof's body below its outline.
enum class OutlineFace { Profile, Upper };

// The rectangle of a single bounding box into record i.
void ReadSlabBox(const IFC_BoundingBox_Hnd& box, const IFC_LocalPlacement_Hnd& placement,
                 ElemRecords records, std::int32_t i, SlabOutline* outline) {
    CAttDrExSeg model(box, placement, LengthUnitFactor, AngleUnitFactor);
    // A placement that points down draws the rectangle clockwise.
    OrientContours(model.points, model.contourEnds, model.arcs);
    PolygonCounts counts;
    if (!model.FillSlabPolygon(records, i, &counts.coordinates, &counts.contourEnds,
                               &counts.arcs)) {
        return;
    }
    outline->found = true;
    outline->thickness = SizeOrZero(box.GetZDim()) / LengthUnitFactor;
    // The box's corner, placed; under a placement that points down the box hangs below it.
    const P3Vector up = FrameTransform(model.elementFrame).TransformDirection(P3Vector::ZAxis);
    outline->underside = model.points.GetAt(1).z + std::fmin(0.0, up.z * outline->thickness);
    outline->counts = counts;
}

// The outline and opening holes of a solid's single segment into record i; a solid of no or
// several segments is reported. An outline that is not one closed contour is passed over
// without holes. A later unusable item does not cancel an earlier usable one: the element keeps
// the body it has rather than being lost.
void ReadSlabSolid(const IFC_AttDrivenExtrudedSolid_Hnd& solid,
                   const IFC_BuildingElement_Hnd& element, const IFC_LocalPlacement_Hnd& placement,
                   OutlineFace face, ElemRecords records, std::int32_t i, SlabOutline* outline) {
    const xL<IFC_AttDrivenExtrudedSegment_Hnd> list = solid.GetSegments();
    if (list.Count() != 1) {
        ReportSegmentCount(list.Count());
        return;
    }
    IFC_IList<IFC_AttDrivenExtrudedSegment_Hnd> first(list);
    IFC_AttDrivenExtrudedSegment_Hnd segment;
    first.Current(segment);
    CAttDrExSeg model(segment, placement, LengthUnitFactor, AngleUnitFactor, true);
    if (!model.HasSlabOutline()) return;
    model.NormalizeContours();
    model.AddOpeningHoles(element, placement);
    // The profile's face and the extrusion, placed. A solid extruded across its own plane has
    // its faces at the profile and one depth along the extrusion; the lower of the two is the
    // one the extrusion leaves upward.
    const LocalTran placed = FrameTransform(model.elementFrame);
    const P3Vector profileOrigin = placed.TransformPoint(model.segmentFrame.origin);
    const P3Vector along = placed.TransformDirection(model.segmentFrame.axis);
    if (std::fabs(along.z) >= kDirectionTolerance && along.Length() >= kDirectionTolerance) {
        const P3Vector unit = along / along.Length();
        const P3Vector extrusion = unit * model.thickness;
        const bool upward = unit.z > 0.0;
        outline->lowerFacePoint = upward ? profileOrigin : profileOrigin + extrusion;
        outline->upNormal = upward ? unit : unit * -1.0;
        outline->frameX = placed.TransformDirection(model.segmentFrame.refDirection);
        if (face == OutlineFace::Upper && upward) {
            for (std::int32_t k = 1; k < model.points.Count(); ++k) {
                model.points.At(k) = model.points.GetAt(k) + extrusion;
            }
        }
    }
    // The host takes the outline counter-clockwise and its holes clockwise, as the export writes
    // them: a saved file opens with the same polygon as the file it came from.
    OrientContours(model.points, model.contourEnds, model.arcs);
    PolygonCounts counts;
    if (!model.FillSlabPolygon(records, i, &counts.coordinates, &counts.contourEnds,
                               &counts.arcs)) {
        return;
    }
    outline->found = true;
    outline->thickness = model.thickness;
    // The segment's own origin, placed: a segment drawn below its placement starts there.
    outline->underside = model.elementFrame.origin.z;
    outline->counts = counts;
}

// Whether the item is taken as the element's box: the only item kind of a shape of one
// bounding-box (or untyped) representation.
bool IsSlabBox(const IFC_GeometricRepItem_Hnd& item, const IFC_ShapeRep_Hnd& representation,
               bool single) {
    const std::uint32_t type = representation.GetRepresentationType();
    return single && (type == 0 || type == kBoundingBoxType) && item.IsKindOf(kIfcBoundingBox);
}

// The body of both translators: the UserData of the kind, then the element made of record 0
// by create and registered with the instance. An element of which nothing could be made is
// named in the report with its entity.
template <class Handle>
void ImportSlabElement(const Handle& element, std::int32_t kind, const char* entityName,
                       std::int16_t (*create)(const Handle&, ElemRecords, std::int32_t)) {
    AttachUserData(element, static_cast<std::uint32_t>(kind),
                   element.IsLive() ? element.GetNumber() : 0);
    ElemRecords records = AllocRecords(1);
    if (records == nullptr) return;
    const bool made = element.IsLive() && create(element, records, 0) == 0;
    if (element.IsLive() && !made) {
        ReportNoElementMade(element.GetNumber(), entityName);
    }
    if (made) {
        const IFC_String projectId = element.GetProjectId();
        if (CreateRecordElementWithUserData(records, 0, projectId.IsSet() ? projectId.Text() : "",
                                            element.GetNumber()) == 0) {
            RegisterElement(records, 0, element);
        }
    }
    FreeRecordMemo(records, 0);
    FreeRecords(&records);
}

}  // namespace

// ---- floors

void ImportFloor(const IFC_Floor_Hnd& floor) {
    ImportSlabElement(floor, FloorKindId(), "IFCFLOOR", &CreateSlabFromFloor);
}

std::int16_t CreateSlabFromFloor(const IFC_Floor_Hnd& floor, ElemRecords records, std::int32_t i) {
    if (!floor.IsLive()) return -1;
    const IFC_LocalPlacement_Hnd placement = floor.GetLocalPlacement();
    SlabOutline outline;
    WalkShapeItems(floor.GetProductShape(), [&](const IFC_ShapeRep_Hnd& representation,
                                                const IFC_GeometricRepItem_Hnd& item, bool single) {
        if (IsSlabBox(item, representation, single)) {
            ReadSlabBox(IFC_BoundingBox_Hnd(item.Instance()), placement, records, i, &outline);
        } else if (item.IsKindOf(kIfcAttDrivenExtrudedSolid)) {
            ReadSlabSolid(IFC_AttDrivenExtrudedSolid_Hnd(item.Instance()), floor, placement,
                          OutlineFace::Profile, records, i, &outline);
        }
        return ItemWalk::kNextItem;
    });
    if (!outline.found) return -1;
    // The host gets the composite and fills of a floor it makes only: a floor left out leaves
    // the others their indices, whether or not a file written later still holds it.
    const SlabMaterials materials = ReadSlabMaterials(floor, floor.GetLayerInformation());
    const bool parameters = ImportElementParamsPset(floor.GetExtendedProperties(), records, i);
    BuildSlab(records, i, materials.GlobalId(), materials.composite,
              static_cast<std::int16_t>(materials.sides[0]),
              static_cast<std::int16_t>(materials.sides[1]),
              static_cast<std::int16_t>(materials.sides[2]), outline.underside + outline.thickness,
              outline.thickness, outline.counts.coordinates, outline.counts.contourEnds,
              outline.counts.arcs);
    if (parameters) SetElementLayer(records, i);
    return 0;
}

// ---- roof slabs

namespace {

// The roof values the placement gives: level, slope, pivot line and rising flag.
struct RoofPlacement {
    double level = 0.0;
    double slope = 0.0;
    RefLine pivot = {0.0, 0.0, 0.0, 0.0};
    std::int32_t rising = 0;
};

RoofPlacement ReadRoofPlacement(const LocalTran& frame) {
    RoofPlacement roof;
    const P3Vector origin = frame.Origin() / LengthUnitFactor;
    roof.level = origin.z;
    roof.slope = frame.TransformDirection(P3Vector::ZAxis).AngleBetween(P3Vector::ZAxis);
    const P3Vector along =
        frame.TransformPoint(P3Vector(LengthUnitFactor, 0.0, 0.0)) / LengthUnitFactor;
    roof.pivot = {origin.x, origin.y, along.x, along.y};
    roof.rising = frame.TransformDirection(P3Vector::YAxis).z >= 0.0 ? 1 : 0;
    return roof;
}

// A plane faceted B-rep becomes the roof's polygon, edge angles, pivot line and level.
bool ReadRoofBrep(const IFC_RoofSlab_Hnd& roofSlab, const LocalTran& frame, ElemRecords records,
                  std::int32_t i, RoofPlacement* roof, SlabOutline* outline) {
    PagedArray<P3Vector> points;
    PagedArray<std::int32_t> ends;
    PagedArray<double> angles;
    LocalPlace slabFrame;
    double thickness = 0.0;
    if (!ReadRoofSlabBrep(roofSlab, frame, points, ends, angles, slabFrame, &thickness)) {
        return false;
    }
    PolygonCounts counts;
    // An outline too small for a roof leaves the item unused: the slab was read, no roof made.
    if (!FillRoofPolygonFromOutline(records, i, points, ends, angles, &counts.coordinates,
                                    &counts.contourEnds, &counts.arcs, &counts.edgeAngles)) {
        return true;
    }
    roof->slope = P3Vector::ZAxis.AngleBetween(slabFrame.Axis());
    const P3Vector start = slabFrame.Origin();
    P3Vector end = start + slabFrame.RefDirection();
    FindPivotEdgeEnd(points, slabFrame, start, &end);
    roof->pivot = {start.x, start.y, end.x, end.y};
    const LocalTran slab(&slabFrame);
    roof->rising = slab.TransformDirection(P3Vector::YAxis).z >= 0.0 ? 1 : 0;
    double cosine = std::cos(roof->slope);
    if (cosine < kDirectionTolerance) cosine = 1.0;
    // The B-rep's outline and frame are in project coordinates, its placement applied: the
    // roof's level is the height of its lower face at the pivot line.
    roof->level = start.z - thickness / cosine;
    outline->found = true;
    outline->thickness = thickness;
    outline->counts = counts;
    return true;
}

// The slope, pivot direction and rising side of an extruded roof from the plane of its faces,
// which the placement and the segment's Position place together: the placement alone gives them
// only for a segment drawn upright in it with its x along the pivot. The pivot line keeps its
// begin; a level roof keeps the placement's pivot line.
void TiltRoofByFaces(const SlabOutline& outline, RoofPlacement* roof) {
    const P3Vector& n = outline.upNormal;
    if (!(n.z >= kDirectionTolerance)) return;
    // The pivot runs along the level line of the faces, in the sense of the slab's own x where
    // it is not against it, so that a slab drawn with its x along the pivot keeps it. Level and
    // right angles are the host's tilt allowance for directions; a level face keeps the
    // placement's pivot line.
    const FramedBox face{outline.lowerFacePoint, outline.frameX, Cross(n, outline.frameX), n, {}};
    const std::optional<FramedBox> upright =
        UprightForm(face, UprightAlong::kFaceLevelLine, kDirectionTolerance);
    if (!upright) {
        roof->slope = 0.0;
        return;
    }
    roof->slope = n.AngleBetween(P3Vector::ZAxis);
    roof->pivot.endX = roof->pivot.beginX + upright->xAxis.x;
    roof->pivot.endY = roof->pivot.beginY + upright->xAxis.y;
    // The roof rises to the pivot's left where the upward normal leans to its right.
    roof->rising = Dot(n, upright->yAxis) < 0.0 ? 1 : 0;
}

// The height of an extruded roof's lower face over the begin of its pivot line: the roof's
// level, which the placement's own height gives only for a solid extruded upward from it.
double LowerFaceLevelAtPivot(const SlabOutline& outline, const RoofPlacement& roof) {
    const P3Vector& n = outline.upNormal;
    if (!(n.z >= kDirectionTolerance)) return roof.level;
    const P3Vector& p = outline.lowerFacePoint;
    return p.z - (n.x * (roof.pivot.beginX - p.x) + n.y * (roof.pivot.beginY - p.y)) / n.z;
}

}  // namespace

void ImportRoofSlab(const IFC_RoofSlab_Hnd& roofSlab) {
    ImportSlabElement(roofSlab, RoofSlabKindId(), "IFCROOFSLAB", &CreateRoofSlabElement);
}

std::int16_t CreateRoofSlabElement(const IFC_RoofSlab_Hnd& roofSlab, ElemRecords records,
                                   std::int32_t i) {
    if (!roofSlab.IsLive()) return -1;
    const IFC_LocalPlacement_Hnd placement = roofSlab.GetLocalPlacement();
    const LocalTran frame = PlacementToLocalTran(placement);
    RoofPlacement roof = ReadRoofPlacement(frame);
    SlabOutline outline;
    // A B-rep that is no plane slab makes the roof slab a library part at once.
    bool brepPart = false;
    WalkShapeItems(
        roofSlab.GetProductShape(), [&](const IFC_ShapeRep_Hnd& representation,
                                        const IFC_GeometricRepItem_Hnd& item, bool single) {
            if (IsSlabBox(item, representation, single)) {
                ReadSlabBox(IFC_BoundingBox_Hnd(item.Instance()), placement, records, i, &outline);
                return ItemWalk::kNextItem;
            }
            if (item.IsKindOf(kIfcAttDrivenExtrudedSolid)) {
                ReadSlabSolid(IFC_AttDrivenExtrudedSolid_Hnd(item.Instance()), roofSlab, placement,
                              OutlineFace::Upper, records, i, &outline);
                if (outline.found) {
                    TiltRoofByFaces(outline, &roof);
                    roof.level = LowerFaceLevelAtPivot(outline, roof);
                }
                return ItemWalk::kNextRepresentation;
            }
            if (item.IsKindOf(kIfcFacetedBrep) || item.IsKindOf(kIfcFacetedBrepWithVoids)) {
                if (ReadRoofBrep(roofSlab, frame, records, i, &roof, &outline)) {
                    return ItemWalk::kNextRepresentation;
                }
                brepPart = true;
                return ItemWalk::kStop;
            }
            return ItemWalk::kNextItem;
        });
    // As for floors, a roof slab left out makes no composite or fill.
    if (!brepPart && !outline.found) return -1;
    const SlabMaterials materials = ReadSlabMaterials(roofSlab, roofSlab.GetLayerInformation());
    if (brepPart) {
        return static_cast<std::int16_t>(
            CreateLibPartElementFromBrep(roofSlab, records, i, "IFCROOFSLAB_ARBITRARY", "RO"));
    }
    const bool parameters = ImportElementParamsPset(roofSlab.GetExtendedProperties(), records, i);
    if (!BuildRoof(records, i, materials.GlobalId(), materials.composite,
                   static_cast<std::int16_t>(materials.sides[0]),
                   static_cast<std::int16_t>(materials.sides[1]),
                   static_cast<std::int16_t>(materials.sides[2]), roof.rising, roof.pivot,
                   roof.slope, roof.level, outline.thickness, outline.counts.coordinates,
                   outline.counts.contourEnds, outline.counts.arcs, outline.counts.edgeAngles)) {
        return -1;
    }
    if (parameters) SetElementLayer(records, i);
    return 0;
}

bool ReadRoofSlabBrep(const IFC_RoofSlab_Hnd& roofSlab, const LocalTran& frame,
                      PagedArray<P3Vector>& outline, PagedArray<std::int32_t>& contourEnds,
                      PagedArray<double>& edgeAngles, LocalPlace& slabFrame, double* thickness) {
    IFC_String projectId;
    IFC_Bag<IFC_ShapeRep_Hnd> representations;
    IFC_String descriptor;
    ReadProductShape(roofSlab.GetProductShape(), &projectId, &representations, &descriptor);
    const LocalPlace scaled(frame.Origin() / LengthUnitFactor,
                            frame.TransformDirection(P3Vector::ZAxis),
                            frame.TransformDirection(P3Vector::XAxis));
    const LocalTran toProject(&scaled);
    // Under a tilted placement the reader has turned the points already: only the origin is
    // left to add.
    const LocalPlace moved(frame.Origin() / LengthUnitFactor, P3Vector::ZAxis, P3Vector::XAxis);
    const LocalTran toProjectTurned(&moved);
    for (IFC_IBag<IFC_ShapeRep_Hnd> it(representations); it.HasCurrent(); it.Next()) {
        IFC_ShapeRep_Hnd representation;
        it.Current(representation);
        if (!representation.IsLive()) return false;
        const IFC_Set<IFC_GeometricRepItem_Hnd> items = representation.GetItems();
        if (items.Count() != 1) return false;
        IFC_ISet<IFC_GeometricRepItem_Hnd> only(items);
        IFC_GeometricRepItem_Hnd item;
        only.Current(item);
        if (!item.IsLive() || !item.IsKindOf(kIfcFacetedBrep)) continue;
        CManSolBRep brep(items, frame, LengthUnitFactor, 1);
        if (brep.valid == 0) continue;
        brep.Transform(brep.tilted != 0 ? toProjectTurned : toProject);
        if (brep.GetRoofSlabGeometry(outline, contourEnds, edgeAngles, slabFrame, thickness)) {
            return true;
        }
    }
    return false;
}

bool FillRoofPolygonFromOutline(ElemRecords records, std::int32_t i,
                                const PagedArray<P3Vector>& outline,
                                const PagedArray<std::int32_t>& contourEnds,
                                const PagedArray<double>& edgeAngles, std::int32_t* lastCoordinate,
                                std::int32_t* lastContourEnd, std::int32_t* arcCount,
                                std::int32_t* lastEdgeAngle) {
    const std::int32_t n = outline.Count();
    const std::int32_t m = contourEnds.Count() - 1;
    const std::int32_t k = edgeAngles.Count();
    if (k < 3 || n - 1 < 3 || m < 1) return false;
    AllocMemoPolygon(records, i, n, m + 1, 0);
    AllocMemoEdges(records, i, k + m);
    const tectora::Handle coords = *GetMemoCoordsSlot(records, i);
    for (std::int32_t p = 0; p < n; ++p) {
        SetMemoCoord(coords, p, outline.GetAt(p).x, outline.GetAt(p).y);
    }
    for (std::int32_t e = 0; e <= m; ++e) SetMemoPend(records, i, e, contourEnds.GetAt(e));
    // The edge entry at the outline's end repeats the one before it: the host counts the
    // closing point as an edge of its own.
    std::int32_t duplicates = 0;
    for (std::int32_t j = 0; j < k; ++j) {
        const double a = edgeAngles.GetAt(j);
        const double stored = a < 0.0 ? a : (a <= kPi ? kPi - a : 0.0);
        const std::int32_t position = j + duplicates + 1;
        SetMemoEdge(records, i, position, kRoofEdgeKind, stored);
        if (position == contourEnds.GetAt(1)) {
            ++duplicates;
            if (position + 1 < k + m) SetMemoEdge(records, i, position + 1, kRoofEdgeKind, stored);
        }
    }
    *lastCoordinate = n - 1;
    *lastContourEnd = m;
    *arcCount = 0;
    *lastEdgeAngle = k + m - 1;
    return true;
}

bool FindPivotEdgeEnd(const PagedArray<P3Vector>& outline, const LocalPlace& slabFrame,
                      const P3Vector& pivotStart, P3Vector* pivotEnd) {
    const std::int32_t n = outline.Count();
    if (n < 2) return false;
    const P3Vector direction = slabFrame.RefDirection().Normalized();
    bool armed = false;
    // The points behind the placeholder, cyclically.
    for (std::int32_t visit = 0; visit < n + 2; ++visit) {
        const P3Vector& q = outline.GetAt(1 + visit % (n - 1));
        if (armed && ArePointsEqual((q - pivotStart).Normalized(), direction)) {
            *pivotEnd = q;
            return true;
        }
        armed = ArePointsEqual(q, pivotStart);
    }
    return false;
}

namespace {

void TranslateFloor(CXImportContext&, const IFC_Obj_Hnd& object) {
    ImportFloor(IFC_Floor_Hnd(object.Instance()));
}

void TranslateRoofSlab(CXImportContext&, const IFC_Obj_Hnd& object) {
    ImportRoofSlab(IFC_RoofSlab_Hnd(object.Instance()));
}

const bool kSlabTranslatorsInstalled = [] {
    InstallImportTranslator(IFC_Floor_Hnd::kEntityCode, &TranslateFloor);
    InstallImportTranslator(IFC_RoofSlab_Hnd::kEntityCode, &TranslateRoofSlab);
    return true;
}();

}  // namespace
