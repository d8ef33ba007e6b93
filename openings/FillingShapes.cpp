// FillingShapes: the shapes of a door's or window's opening and leaf, the leaf's body, and the
// host element's parameters as property sets.
#include <algorithm>
#include <limits>

#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "brep/CManSolBRep.h"
#include "entities/IFC151Creators.gen.h"
#include "entities/IFC151EntityConstants.gen.h"
#include "exchange/drivers/FacetedBrepWriter.h"
#include "exchange/file/FI2File.h"
#include "exchange/identity/GlobalId.h"
#include "exchange/properties/ElementParams.h"
#include "exchange/shapes/ProductShapeBuild.h"
#include "exchange/shapes/ShapeItems.h"
#include "exchange/shapes/ShapeReuse.h"
#include "geometry/IfcPlacementChain.h"
#include "geometry/IfcPointReaders.h"
#include "geometry/LocalPlace.h"
#include "geometry/LocalTran.h"
#include "geometry/Matrix3x4.h"
#include "geometry/OutlineEdges.h"
#include "geometry/ProductShapes.h"
#include "geometry/SameValue.h"
#include "openings/FillingExport.h"
#include "openings/FillingFrames.h"
#include "openings/FillingKinds.h"
#include "step/values/IFC_AggrIter.h"

using namespace filling_export;

namespace {

constexpr std::int32_t kBoxShapePrecision = 1;


// The area profile of a polyline through the outline's points. An outline runs along the wall
// in x and up in y, while an opening's profile frame has its x axis up: each point (x, y) is
// written as (y, x).
IFC_AttDrivenProfileDef_Hnd NewOutlineProfile(CXExportBuilder& builder,
                                              const PagedArray<P3Vector>& outline,
                                              double lengthFactor) {
    xL<IFC_CartesianPoint_Hnd> points = xL<IFC_CartesianPoint_Hnd>::Empty();
    for (std::int32_t i = 0; i < outline.Count(); ++i) {
        const P3Vector& p = outline.GetAt(i);
        points.Add(builder.NewPoint2D(p.y * lengthFactor, p.x * lengthFactor));
    }
    return builder.NewArbitraryProfileDef(kAreaProfile, NewPolyline(*builder.GetFile(), points));
}


// Walks the extruded segments of the STANDARD and ADVANCED representations of the shape.
template <class Visit>
void ForEachExtrudedSegment(const IFC_ProductShape_Hnd& shape, Visit visit) {
    WalkShapeItems(shape, [&](const IFC_ShapeRep_Hnd& representation,
                              const IFC_GeometricRepItem_Hnd& item, bool) {
        const std::uint32_t type = representation.GetRepresentationType();
        if (type != kStandardRepresentation && type != kAdvancedRepresentation) {
            return ItemWalk::kNextRepresentation;
        }
        if (!IsKind(item, kIfcAttDrivenExtrudedSolid)) return ItemWalk::kNextItem;
        const IFC_AttDrivenExtrudedSolid_Hnd solid(item.Instance());
        for (IFC_IList<IFC_AttDrivenExtrudedSegment_Hnd> segments(solid.GetSegments());
             segments.HasCurrent(); segments.Next()) {
            IFC_AttDrivenExtrudedSegment_Hnd segment;
            segments.Current(segment);
            if (segment.IsLive()) visit(representation, segment);
        }
        return ItemWalk::kNextItem;
    });
}

// The leaf's frame in host units on the storey: its origin divided by the length factor and
// lowered by the storey's level.
LocalTran HostFrameOf(const LocalTran& frame, double lengthFactor, double storeyLevel) {
    P3Vector origin = frame.Origin() * (1.0 / lengthFactor);
    origin.z -= storeyLevel;
    const LocalPlace place(origin, frame.TransformDirection(P3Vector::ZAxis),
                           frame.TransformDirection(P3Vector::XAxis));
    return LocalTran(&place);
}

}  // namespace

namespace filling_export {

bool ExportBody(const CXFilling& filling, std::int32_t type, bool bodyFlag,
                CXExportBuilder& builder, IFC_ProductShape_Hnd& shape, const LocalTran& leafFrame,
                const IFC_OpeningElement_Hnd& opening) {
    if (filling.hostIndex == 0 || !bodyFlag) return false;
    ElemRecords records = AllocRecords(1);
    if (records == nullptr) return false;
    SetRecordType(records, 0, type);
    SetRecordIndex(records, 0, static_cast<std::int32_t>(filling.hostIndex));
    bool written = false;
    if (GetRecordElement(records, 0)) {
        Matrix3x4 identity;
        identity.SetIdentity();
        CManSolBRep brep(records, 0, filling.lengthFactor, identity, false);
        LocalTran frame = HostFrameOf(leafFrame, filling.lengthFactor, builder.storeyLevel);
        brep.TransformInverse(frame);
        const LocalPlace wallPlane(P3Vector(), P3Vector::YAxis, P3Vector::XAxis);
        LocalTran view(&wallPlane);
        PagedArray<P3Vector> outline;
        if (brep.GetOutline(view, 0.0, filling.wallThickness, outline) &&
            PointsInRectangle(outline, 0.0, 0.0, filling.width, filling.height) &&
            CleanOutline(outline)) {
            ReshapeOpeningProfile(builder, outline, filling.lengthFactor, opening);
        }
        IFC_ShapeRep_Hnd representation;
            if (brep.valid != 0 && WriteFacetedBrep(brep, builder, representation)) {
            AddShapeRepresentation(shape, representation);
            written = true;
        }
    }
    FreeRecordMemo(records, 0);
    FreeRecords(&records);
    return written;
}

}  // namespace filling_export

IFC_ProductShape_Hnd WriteOpeningShape(const CXOpeningPlacement& placement,
                                       CXExportBuilder& builder, double lengthFactor,
                                       const char* descriptor,
                                       const PagedArray<P3Vector>& outline) {
    FI2File& file = *builder.GetFile();
    const double f = lengthFactor;
    const IFC_Axis2Placement3D_Hnd position = builder.NewAxis2Placement3DFromVectors(
        placement.segmentOrigin * f, placement.segmentAxis, placement.segmentReference);
    IFC_AttDrivenProfileDef_Hnd profile;
    if (outline.Count() < 3) {
        const IFC_Axis2Placement2D_Hnd origin =
            builder.NewAxis2Placement2D(0.0, 0.0, builder.NewDirection2D(1.0, 0.0));
        profile = NewRectangleProfileDef(file, origin, kAreaProfile, placement.height * f,
                                         placement.width * f);
    } else {
        profile = NewOutlineProfile(builder, outline, f);
    }
    const xL<IFC_AttDrivenExtrudedSegment_Hnd> segments{
        NewAttDrivenExtrudedSegment(file, placement.depth * f, position, profile)};
    return BuildExtrudedSolidShape(builder, descriptor, segments, placement.profileCorner * f,
                                   placement.boxSize * f);
}

IFC_ProductShape_Hnd WriteBoxShape(const CXOpeningPlacement& placement, CXExportBuilder& builder,
                                   double lengthFactor, const char* descriptor,
                                   const P3Vector& shift) {
    FI2File& file = *builder.GetFile();
    const P3Vector size = placement.boxSize * lengthFactor;
    const IFC_BoundingBox_Hnd box = builder.NewBoundingBox(
        placement.profileCorner * lengthFactor + shift, size.x, size.y, size.z);
    const IFC_RepresentationContext_Hnd context =
        NewRepresentationContext(file, NewGlobalId(), kDesignDetail, kPlanView, kBoxShapePrecision);
    const IFC_ShapeRep_Hnd representation =
        NewShapeRepresentation(file, IFC_Set<IFC_GeometricRepItem_Hnd>{box}, context,
                               kBoundingBoxRepresentation, IFC_StringOf(descriptor));
    return builder.NewProductShape(xL<IFC_ShapeRep_Hnd>{representation}, IFC_StringOf(descriptor));
}

void AddLeafBoxBody(const CXOpeningPlacement& placement, CXExportBuilder& builder,
                    double lengthFactor, const char* descriptor,
                    const IFC_ProductShape_Hnd& shape, const P3Vector& shift) {
    FI2File& file = *builder.GetFile();
    // The leaf's frame has its origin at the leaf's edge: its box begins there along the wall,
    // where an opening's box in a curved wall is centred on the opening's origin.
    P3Vector corner = placement.profileCorner * lengthFactor;
    corner.x = 0.0;
    corner = corner + shift;
    const P3Vector size = placement.boxSize * lengthFactor;
    // The box's plan (along the wall and across it) drawn at its lower corner, raised by its
    // height.
    const IFC_Axis2Placement3D_Hnd position =
        builder.NewAxis2Placement3DFromVectors(corner, P3Vector::ZAxis, P3Vector::XAxis);
    const IFC_Axis2Placement2D_Hnd origin =
        builder.NewAxis2Placement2D(0.0, 0.0, builder.NewDirection2D(1.0, 0.0));
    const IFC_AttDrivenProfileDef_Hnd profile =
        NewRectangleProfileDef(file, origin, kAreaProfile, size.x, size.y);
    const xL<IFC_AttDrivenExtrudedSegment_Hnd> segments{
        NewAttDrivenExtrudedSegment(file, size.z, position, profile)};
    const IFC_RepresentationContext_Hnd context =
        NewRepresentationContext(file, NewGlobalId(), kDesignDetail, kPlanView, kBodyPrecision);
    const IFC_ShapeRep_Hnd body = NewShapeRepresentation(
        file, IFC_Set<IFC_GeometricRepItem_Hnd>{NewAttDrivenExtrudedSolid(file, segments)},
        context, kStandardRepresentation, IFC_StringOf(descriptor));
    AddShapeRepresentation(shape, body);
}

void ResizeOpeningShape(const IFC_ProductShape_Hnd& shape, double width, double height,
                        double depth) {
    WalkShapeItems(shape, [&](const IFC_ShapeRep_Hnd& representation,
                              const IFC_GeometricRepItem_Hnd& item, bool) {
        if (representation.GetRepresentationType() != kBoundingBoxRepresentation) {
            return ItemWalk::kNextRepresentation;
        }
        if (IsKind(item, kIfcBoundingBox)) {
            const IFC_BoundingBox_Hnd box(item.Instance());
            box.SetXDim(width);
            box.SetYDim(depth);
            box.SetZDim(height);
        }
        return ItemWalk::kNextItem;
    });
    ForEachExtrudedSegment(
        shape, [&](const IFC_ShapeRep_Hnd&, const IFC_AttDrivenExtrudedSegment_Hnd& segment) {
            const IFC_AttDrivenProfileDef_Hnd profile = segment.GetProfileDef();
            if (IsKind(profile, kIfcRectangleProfileDef)) {
                const IFC_RectangleProfileDef_Hnd rectangle(profile.Instance());
                rectangle.SetXDim(height);
                rectangle.SetYDim(width);
            }
            segment.SetDepth(depth);
        });
}

bool OpeningShapeTakesHostSize(const IFC_ProductShape_Hnd& shape,
                               const CXOpeningPlacement& placement, std::int32_t outlinePoints,
                               double lengthFactor) {
    if (!shape.IsLive() || outlinePoints >= 3) return false;
    const double f = lengthFactor;
    const auto samePoint = [f](const P3Vector& written, const P3Vector& host) {
        return IsSamePoint(host, written * (1.0 / f), host.Length());
    };
    const auto sameDirection = [](const P3Vector& written, const P3Vector& host) {
        return IsSameDirection(host, written.Normalized());
    };
    int solids = 0;
    // The items the save writes: boxes at the host's corner, and one solid of one segment at the
    // host's frame, its rectangle at the segment's origin.
    const auto written = [&](const IFC_ShapeRep_Hnd& representation,
                             const IFC_GeometricRepItem_Hnd& item) {
        const std::uint32_t type = representation.GetRepresentationType();
        if (type == kBoundingBoxRepresentation) {
            return IsKind(item, kIfcBoundingBox) &&
                   samePoint(GetCartesianPoint(IFC_BoundingBox_Hnd(item.Instance()).GetCorner()),
                             placement.profileCorner);
        }
        if ((type != kStandardRepresentation && type != kAdvancedRepresentation) ||
            !IsKind(item, kIfcAttDrivenExtrudedSolid) || ++solids > 1) {
            return false;
        }
        const xL<IFC_AttDrivenExtrudedSegment_Hnd> segments =
            IFC_AttDrivenExtrudedSolid_Hnd(item.Instance()).GetSegments();
        if (segments.Count() != 1) return false;
        IFC_AttDrivenExtrudedSegment_Hnd segment;
        segments.GetAt(segment, 0);
        P3Vector origin;
        P3Vector axis;
        P3Vector reference;
        GetAxis2Placement3D(segment.GetPosition(), &origin, &axis, &reference);
        if (!samePoint(origin, placement.segmentOrigin) ||
            !sameDirection(axis, placement.segmentAxis) ||
            !sameDirection(reference, placement.segmentReference)) {
            return false;
        }
        const IFC_AttDrivenProfileDef_Hnd profile = segment.GetProfileDef();
        if (!IsKind(profile, kIfcRectangleProfileDef)) return false;
        const LocalPlace profilePlace = Placement2DToLocalPlace(profile.GetPosition());
        return samePoint(profilePlace.Origin(), P3Vector()) &&
               sameDirection(profilePlace.RefDirection(), P3Vector::XAxis);
    };
    // A deleted item, or a reference to an instance the file lacks, is weighed too: a shape that
    // holds one is written anew.
    const bool walked = WalkShapeItems(
        shape,
        [&](const IFC_ShapeRep_Hnd& representation, const IFC_GeometricRepItem_Hnd& item, bool) {
            return written(representation, item) ? ItemWalk::kNextItem : ItemWalk::kStop;
        },
        ItemsWalked::kAll);
    return walked && solids == 1;
}

bool ExportDoorBody(const CXDoor& door, CXExportBuilder& builder, IFC_ProductShape_Hnd& shape,
                    const IFC_LocalPlacement_Hnd& placement,
                    const IFC_OpeningElement_Hnd& opening) {
    return ExportBody(door, DoorTypeId(), builder.flags[DoorKind::kBodyFlag] != 0, builder, shape,
                      PlacementToLocalTran(placement), opening);
}

bool ExportWindowBody(const CXWindow& window, CXExportBuilder& builder, IFC_ProductShape_Hnd& shape,
                      const IFC_LocalPlacement_Hnd& placement,
                      const IFC_OpeningElement_Hnd& opening) {
    return ExportBody(window, WindowTypeId(), builder.flags[WindowKind::kBodyFlag] != 0, builder,
                      shape, PlacementToLocalTran(placement), opening);
}

void ReshapeOpeningProfile(CXExportBuilder& builder, PagedArray<P3Vector>& outline,
                           double lengthFactor, const IFC_OpeningElement_Hnd& opening) {
    if (outline.Count() == 0 || !opening.IsLive()) return;
    P3Vector minimum(std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), 0.0);
    for (std::int32_t i = 0; i < outline.Count(); ++i) {
        minimum.x = std::min(minimum.x, outline.GetAt(i).x);
        minimum.y = std::min(minimum.y, outline.GetAt(i).y);
    }
    if (minimum.Length() > kLengthTolerance) {
        for (std::int32_t i = 0; i < outline.Count(); ++i) {
            outline.GetAt(i).x -= minimum.x;
            outline.GetAt(i).y -= minimum.y;
        }
    }
    ForEachExtrudedSegment(
        opening.GetProductShape(), [&](const IFC_ShapeRep_Hnd& representation,
                                       const IFC_AttDrivenExtrudedSegment_Hnd& segment) {
            const IFC_AttDrivenProfileDef_Hnd rectangle = segment.GetProfileDef();
            if (!IsKind(rectangle, kIfcRectangleProfileDef)) return;
            segment.SetProfileDef(NewOutlineProfile(builder, outline, lengthFactor));
            IFC_Hnd(rectangle.Instance()).MarkDeleted();
            representation.SetRepresentationType(kAdvancedRepresentation);
        });
}

ReplacedSegmentPositions ShiftOpeningBody(CXExportBuilder& builder,
                                          const IFC_OpeningElement_Hnd& opening,
                                          const P3Vector& shift) {
    const IFC_ProductShape_Hnd shape = opening.GetProductShape();
    bool movable = shape.IsLive();
    std::vector<IFC_AttDrivenExtrudedSegment_Hnd> segments;
    const bool walked = movable && WalkShapeItems(
        shape,
        [&](const IFC_ShapeRep_Hnd& representation, const IFC_GeometricRepItem_Hnd& item, bool) {
            const std::uint32_t type = representation.GetRepresentationType();
            movable = (type == kStandardRepresentation || type == kAdvancedRepresentation) &&
                      IsKind(item, kIfcAttDrivenExtrudedSolid);
            if (!movable) return ItemWalk::kStop;
            for (IFC_IList<IFC_AttDrivenExtrudedSegment_Hnd> it(
                     IFC_AttDrivenExtrudedSolid_Hnd(item.Instance()).GetSegments());
                 it.HasCurrent(); it.Next()) {
                IFC_AttDrivenExtrudedSegment_Hnd segment;
                it.Current(segment);
                movable = segment.IsLive() && segment.GetPosition().IsLive();
                if (!movable) return ItemWalk::kStop;
                // A segment the body lists twice is moved once, and put back once.
                if (std::find(segments.begin(), segments.end(), segment) == segments.end()) {
                    segments.push_back(segment);
                }
            }
            return ItemWalk::kNextItem;
        },
        ItemsWalked::kAll);
    ReplacedSegmentPositions replaced;
    if (!walked || !movable || segments.empty()) return replaced;
    for (const IFC_AttDrivenExtrudedSegment_Hnd& segment : segments) {
        const IFC_Axis2Placement3D_Hnd position = segment.GetPosition();
        const P3Vector origin = GetCartesianPoint(position.GetLocation()) + shift;
        segment.SetPosition(builder.NewAxis2Placement3D(origin.x, origin.y, origin.z,
                                                        position.GetAxis(),
                                                        position.GetRefDirection()));
        replaced.emplace_back(segment, position);
    }
    return replaced;
}

void PutBackOpeningBody(CXExportBuilder& builder, const ReplacedSegmentPositions& replaced) {
    const IFC_CartesianPoint_Hnd origin = builder.NewPoint(0.0, 0.0, 0.0);
    for (const auto& [segment, position] : replaced) {
        const IFC_Axis2Placement3D_Hnd written = segment.GetPosition();
        segment.SetPosition(position);
        const IFC_CartesianPoint_Hnd location = written.GetLocation();
        if (location.IsLive() && location.Instance() != origin.Instance()) {
            IFC_Hnd(location.Instance()).MarkDeleted();
        }
        IFC_Hnd(written.Instance()).MarkDeleted();
    }
}

void WriteHostParamsPsets(const CXFilling& element, CXExportBuilder& builder, xL<xP>& propertySets,
                          std::int32_t elementType) {
    ElemRecords records = AllocRecords(1);
    if (records == nullptr) return;
    SetRecordType(records, 0, elementType);
    SetRecordIndex(records, 0, 0);
    SetRecordElemId(records, 0, element.hostElementId);
    if (GetRecordElement(records, 0)) {
        const void* view = elementType == DoorTypeId()
                               ? static_cast<const void*>(GetDoorRecord(records, 0, 1.0))
                               : static_cast<const void*>(GetWindowRecord(records, 0, 1.0));
        FI2File& file = *builder.GetFile();
        ExportElementParamsPset(file, propertySets, view, elementType);
        ExportLibPartParamsPset(file, records, 0, propertySets, view, elementType);
    }
    FreeRecordMemo(records, 0);
    FreeRecords(&records);
}
