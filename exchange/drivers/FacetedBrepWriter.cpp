// FacetedBrepWriter: a B-rep written into the export's model as faceted B-reps, its bounding box
// and its placement, and the warning for an element that gave no B-rep.
#include "exchange/drivers/FacetedBrepWriter.h"

#include <string_view>

#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "addon/elements/LibPartRecords.h"
#include "addon/text/CXReportLog.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/file/FI2File.h"
#include "exchange/identity/GlobalId.h"
#include "exchange/shapes/ProductShapeBuild.h"
#include "geometry/ProductShapes.h"

namespace {

// Precision of the representation contexts of the body and of its bounding box.
constexpr std::int32_t kBrepPrecision = 1;
// Characters taken of an element's ID text or library-part name for the failure warning.
constexpr std::int32_t kReportTextLength = 199;
constexpr const char* kMissingText = "?????????";

IFC_RepresentationContext_Hnd NewBrepContext(xIF& file) {
    return NewRepresentationContext(file, NewGlobalId(), kDesignDetail, kPlanView, kBrepPrecision);
}

// The topology being written: the loop, face and shell under construction and the solids done.
// A face gets made only with a bound and a shell only with a face; a bound still pending at a
// solid end joins the next face.
class ShellWriter {
public:
    explicit ShellWriter(xIF& file) : file_(file) {
        loopPoints_.MakeEmpty();
        faceBounds_.MakeEmpty();
        shellFaces_.MakeEmpty();
        items_.MakeEmpty();
    }

    void AddPoint(const IFC_CartesianPoint_Hnd& point) { loopPoints_.Add(point); }
    // Handles a marker of the face stream: closes the pending loop, then ends a loop (-1), a
    // face (-2) or a solid (-3); other markers only close the loop.
    void EndRun(std::int32_t marker) {
        CloseLoop();
        if (marker == -1) {
            outer_ = false;
        } else if (marker == -2) {
            EndFace();
        } else if (marker == -3) {
            EndSolid();
        }
    }
    const IFC_Set<IFC_GeometricRepItem_Hnd>& Items() const { return items_; }

private:
    void CloseLoop() {
        if (loopPoints_.Count() == 0) return;
        const IFC_PolyLoop_Hnd loop = NewPolyLoop(file_, loopPoints_);
        loopPoints_.MakeEmpty();
        const IFC_FaceBound_Hnd bound =
            outer_ ? IFC_FaceBound_Hnd(NewFaceOuterBound(file_, loop, IFC_Bool::kTrue).Instance())
                   : NewFaceBound(file_, loop, IFC_Bool::kTrue);
        faceBounds_.Add(bound);
    }
    void EndFace() {
        outer_ = true;
        if (faceBounds_.Count() == 0) return;
        shellFaces_.Add(NewFace(file_, faceBounds_));
        faceBounds_.MakeEmpty();
    }
    void EndSolid() {
        outer_ = true;
        if (shellFaces_.Count() == 0) return;
        const IFC_ClosedShell_Hnd shell = NewClosedShell(file_, shellFaces_);
        shellFaces_.MakeEmpty();
        items_.Add(IFC_GeometricRepItem_Hnd(NewFacetedBrep(file_, shell).Instance()));
    }

    xIF& file_;
    xL<IFC_CartesianPoint_Hnd> loopPoints_;
    IFC_Set<IFC_FaceBound_Hnd> faceBounds_;
    IFC_Set<IFC_Face_Hnd> shellFaces_;
    IFC_Set<IFC_GeometricRepItem_Hnd> items_;
    bool outer_ = true;
};

// The face-stream position after the solid that starts at pos: after its -3, or the end.
std::int32_t SkipSolid(const PagedArray<std::int32_t>& stream, std::int32_t pos) {
    while (pos < stream.Count() && stream.GetAt(pos) != -3) ++pos;
    return pos + 1;
}

}  // namespace

bool WriteFacetedBrep(const CManSolBRep& brep, CXExportBuilder& builder, IFC_ShapeRep_Hnd& out) {
    const double scale = brep.lengthScale;
    const std::int32_t vertexCount = brep.vertices.Count();
    PagedArray<IFC_CartesianPoint_Hnd> pointTable;
    for (std::int32_t i = 0; i < vertexCount; ++i) {
        pointTable.Append(builder.NewPointFromVector(brep.vertices.GetAt(i) * scale));
    }
    xIF& file = *builder.GetFile();
    ShellWriter writer(file);
    const PagedArray<std::int32_t>& stream = brep.faceStream;
    std::int32_t pos = 0;
    while (pos < stream.Count()) {
        if (brep.skipSolid >= 0 && pos == brep.skipSolid) {
            pos = SkipSolid(stream, pos);
            continue;
        }
        const std::int32_t entry = stream.GetAt(pos++);
        if (entry < 0) {
            writer.EndRun(entry);
        } else if (entry < vertexCount) {
            writer.AddPoint(pointTable.GetAt(entry));
        }
    }
    if (writer.Items().Count() == 0) {
        gReportLog.Append("\nERROR: No Geom Rep Item\n");
        return false;
    }
    const IFC_RepresentationContext_Hnd context = NewBrepContext(file);
    out = NewShapeRepresentation(file, writer.Items(), context, kArbitraryRepresentation,
                                 IFC_String(std::string_view("ExpGeom-Arbitrary")));
    return true;
}

bool WriteBoundingBox(const CManSolBRep& brep, CXExportBuilder& builder, xL<IFC_ShapeRep_Hnd>& list,
                      const char* usage) {
    const P3Vector low = brep.boxMin * brep.lengthScale;
    const P3Vector extents = brep.boxMax * brep.lengthScale - low;
    const IFC_BoundingBox_Hnd box = builder.NewBoundingBox(low, extents.x, extents.y, extents.z);
    xIF& file = *builder.GetFile();
    const IFC_RepresentationContext_Hnd context = NewBrepContext(file);
    const IFC_String usageText =
        usage != nullptr ? IFC_String(std::string_view(usage)) : IFC_String();
    list.Add(NewShapeRepresentation(file, IFC_Set<IFC_GeometricRepItem_Hnd>{box}, context,
                                    kBoundingBoxRepresentation, usageText));
    return true;
}

IFC_Axis2Placement3D_Hnd WritePlacementAxes(const CManSolBRep& brep, CXExportBuilder& builder) {
    const IFC_Direction_Hnd refDirection = builder.NewDirection(brep.refDirection);
    const IFC_Direction_Hnd axis = builder.NewDirection(brep.axis);
    const P3Vector location = brep.origin * brep.lengthScale;
    return builder.NewAxis2Placement3D(location.x, location.y, location.z, axis, refDirection);
}

IFC_LocalPlacement_Hnd& WriteLocalPlacement(const CManSolBRep& brep, IFC_LocalPlacement_Hnd& out,
                                            CXExportBuilder& builder,
                                            IFC_ObjectWithPlacementSelect relativeTo) {
    const IFC_Axis2Placement3D_Hnd frame = WritePlacementAxes(brep, builder);
    out = builder.NewLocalPlacement(relativeTo, IFC_Axis2Placement(frame));
    return out;
}

void ReportBrepFailure(ElemRecords records, std::int32_t index) {
    char text[kReportTextLength + 1] = {};
    const std::int32_t type = GetRecordType(records, index);
    if (type != ObjectTypeId()) {
        const bool has = GetElementIdText(records, index, text, kReportTextLength);
        gReportLog.Append("Warning: Cannot create BREP type:").AppendInt(type);
        gReportLog.Append(" Info: '").Append(has && text[0] != '\0' ? text : kMissingText);
        gReportLog.Append("' \n\n");
        return;
    }
    const bool has = GetRecordLibPartName(records, index, text, kReportTextLength);
    gReportLog.Append("Warning: Invalid Library object\t: '");
    gReportLog.Append(has && text[0] != '\0' ? text : kMissingText).Append("' \n");
}
