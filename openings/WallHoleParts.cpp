// WallHoleParts: the generated library parts that cut an opening's hole into its wall, and
// reading such a hole back from a door's or window's part.
#include <cmath>
#include <string_view>

#include "addon/elements/ElementBuilders.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "addon/libparts/LibObjectFromScript.h"
#include "addon/libparts/ScriptScanner.h"
#include "addon/libparts/ScriptSectionText.h"
#include "brep/BrepLibraryPart.h"
#include "brep/CManSolBRep.h"
#include "geometry/LocalPlace.h"
#include "openings/CXOpening.h"
#include "openings/WallHoleBlock.h"
#include "openings/WallHolePolygons.h"
#include "step/values/Tolerances.h"

namespace {

// A door hole or a window hole: the part's kind text, its name suffix and the element type.
struct WallHoleKind {
    const char* kindText;
    const char* suffix;
    std::int32_t elementType;
};
constexpr WallHoleKind kDoorHole{"IFCDOOR_WALLHOLE", "DO", DoorTypeId()};
constexpr WallHoleKind kWindowHole{"IFCWINDOW_WALLHOLE", "WI", WindowTypeId()};

// B-rep parts draw the wall-hole block through the B-rep writer's hook.
const bool kWallHoleBlockInstalled = [] {
    SetWallHoleBlockWriter(&WriteWallHoleBlock);
    return true;
}();

void AppendScriptHeader(ScriptTextBuffer& script, const char* title, const char* kindText) {
    CXString text;
    text.Append("\n!").Append(title).Append("\n! DocName:").Append(kindText).Append("\n");
    text.Append("\n!\n");
    AppendScriptLine(script, text);
}

// One WALLHOLE statement whose rows scale with the element's A and B.
void AppendScaledHole(ScriptTextBuffer& script, const WallHolePolygon& polygon, double cx,
                      double yMin, double w, double h) {
    CXString text;
    text.Append("\n\nWALLHOLE ").AppendInt(polygon.count).Append(", ").AppendInt(1);
    text.Append(", \n");
    AppendScriptLine(script, text);
    for (std::int32_t k = 0; k < polygon.count; ++k) {
        const P3Vector& p = polygon.Point(k);
        text.Clear();
        text.Append(" a * (").AppendDouble((p.x - cx) / w).Append("), ");
        text.Append(" b * (").AppendDouble((p.y - yMin) / h).Append("), ").Append(" 0, \n");
        AppendScriptLine(script, text);
    }
    AppendScriptLine(script, " 0.0, 0.0, 1.0 \n");
}

// The optional name before a "*" of a hole row; any name is taken.
bool SkipScaleName(const char* text, std::uint32_t& cursor) {
    if (!SkipScriptBlanks(text, cursor)) return false;
    const char c = text[cursor];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return true;
    char name[20];
    return ReadScriptName(text, cursor, name, 19);
}

// One scaled value of a hole row: an optional name, "*", "(", the number, ")" right after it.
bool ReadScaledValue(const char* text, std::uint32_t& cursor, double& value) {
    if (!SkipScaleName(text, cursor) || !ExpectScriptChar(text, cursor, '*') ||
        !ExpectScriptChar(text, cursor, '(') || !ReadScriptNumber(text, cursor, value) ||
        text[cursor] != ')') {
        return false;
    }
    ++cursor;
    return SkipScriptComma(text, cursor);
}

// A number followed by a comma, and whether it equals expected when one is given.
bool ReadNumberThen(const char* text, std::uint32_t& cursor, const double* expected, bool comma) {
    double value = 0.0;
    if (!ReadScriptNumber(text, cursor, value)) return false;
    if (expected != nullptr && value != *expected) return false;
    return !comma || SkipScriptComma(text, cursor);
}

// The single WALLHOLE statement and END of a wall-hole part, its rows appended to outline as
// ((0.5 - u) a, v b, 0).
bool ReadHoleStatement(const char* text, double a, double b, PagedArray<P3Vector>& outline) {
    std::uint32_t cursor = 0;
    char name[20];
    std::int32_t n = 0, status = 0;
    if (!ReadScriptName(text, cursor, name, 19) || std::string_view(name) != "WALLHOLE" ||
        !ReadScriptInt(text, cursor, n) || n < 3 || !SkipScriptComma(text, cursor) ||
        !ReadScriptInt(text, cursor, status) || !SkipScriptComma(text, cursor)) {
        return false;
    }
    for (std::int32_t k = 0; k < n; ++k) {
        double u = 0.0, v = 0.0;
        if (!ReadScaledValue(text, cursor, u) || !ReadScaledValue(text, cursor, v) ||
            !ReadNumberThen(text, cursor, nullptr, true)) {
            return false;
        }
        outline.Append(P3Vector((0.5 - u) * a, v * b, 0.0));
    }
    const double zero = 0.0, one = 1.0;
    return ReadNumberThen(text, cursor, &zero, true) && ReadNumberThen(text, cursor, &zero, true) &&
           ReadNumberThen(text, cursor, &one, false) && ReadScriptName(text, cursor, name, 19) &&
           std::string_view(name) == "END";
}

// The outline turned half round about the vertical line through its middle, as the hole of a
// part whose frame looks the other way across the wall.
void MirrorAcross(PagedArray<P3Vector>& points) {
    if (points.Count() == 0) return;
    const OutlineExtent extent = MeasureOutline(points);
    for (std::int32_t k = 0; k < points.Count(); ++k) {
        P3Vector& p = points.GetAt(k);
        p.x = extent.xMin + extent.xMax - p.x;
    }
}

}  // namespace

bool CXOpening::CreateWallHoleElement(ElemRecords records, std::int32_t index) const {
    ClearRecord(records, index);
    const bool window = position.z > 0.1;
    const std::int32_t libPartIndex = WriteWallHolePart(records, index, window);
    BuildOpeningHole(records, index, globalId, static_cast<std::int16_t>(layerIndex), position.x,
                     position.y, position.z, width, height, window, libPartIndex);
    SetRecordInstNum(records, index, instanceNumber);
    SetRecordGlobalId(records, index, globalId);
    return true;
}

std::int32_t CXOpening::WriteWallHolePart(ElemRecords records, std::int32_t index,
                                          bool window) const {
    if (outline.Count() == 0) return 0;
    const WallHoleKind& kind = window ? kWindowHole : kDoorHole;
    SetRecordType(records, index, kind.elementType);
    const OutlineExtent extent = MeasureOutline(outline);
    const double cx = (extent.xMin + extent.xMax) / 2.0;
    const double w = std::fmax(extent.xMax - extent.xMin, kLengthTolerance);
    const double h = std::fmax(extent.yMax - extent.yMin, kLengthTolerance);

    ScriptTextBuffer script2D, script3D;
    AppendScriptHeader(script2D, "\n! 2D SCRIPT (Generated by Tectora Lintel extension)",
                       kind.kindText);
    CXString line;
    line.Append("LINE2 ").Append(" a * (").AppendDouble((extent.xMin - cx) / w).Append("), ");
    line.Append(" (").AppendDouble(0.0).Append("), ");
    line.Append(" a * (").AppendDouble((extent.xMax - cx) / w).Append("), ");
    line.Append(" (").AppendDouble(0.0).Append(") \n");
    AppendScriptLine(script2D, line);

    AppendScriptHeader(script3D, "\n! 3D SCRIPT (Generated by Tectora Lintel extension)",
                       kind.kindText);
    ForEachWallHolePolygon(outline, &contour, [&](const WallHolePolygon& polygon) {
        AppendScaledHole(script3D, polygon, cx, extent.yMin, w, h);
    });
    AppendScriptLine(script3D, "\nEND\n\n");

    CXString name;
    name.Format("%s%s", "IFC151", kind.suffix);
    if (Do_LibObjectFromCStr(records, index, kind.elementType, name.CStr(), script2D, script3D,
                             kind.kindText, true) != 0) {
        return 0;
    }
    return GetRecordLibPartIndex(records, index);
}

bool CXOpening::WriteBrepWallHolePart(ElemRecords records, std::int32_t index,
                                      const IFC_Hnd& product) const {
    CManSolBRep brep(product, lengthFactor, 1);
    if (brep.valid == 0) return false;
    brep.Transform(transform);
    P3Vector origin = placement.centre / lengthFactor;
    P3Vector along = placement.extrusion;
    bool turn = false;
    if (placement.radius < kLengthTolerance) {
        turn = Cross(placement.wallDirection, along).z < 0.0;
    } else {
        const P3Vector arcCentre =
            placement.wallStart / lengthFactor +
            placement.radius * Cross(P3Vector::ZAxis, placement.wallDirection);
        const P3Vector toOpening = origin - arcCentre;
        if (std::hypot(toOpening.x, toOpening.y) > kLengthTolerance) {
            turn = Dot(along, toOpening.Normalized()) > 0.0;
        }
    }
    if (turn) {
        origin = origin + placement.depth * along;
        along = along * -1.0;
    }
    // The part stands where the host element's leaf does, at its reveal and turned with its
    // side, so that the leaf's frame is the host's: the wall hole turns with it.
    PagedArray<P3Vector> hole = outline;
    if (BrepPartInLeafPlane()) {
        const P3Vector extrusion = placement.extrusion;
        origin = placement.centre / lengthFactor + leafPlaneDepth * extrusion;
        const P3Vector leafAlong = leafFacesBack ? extrusion * -1.0 : extrusion;
        if (Dot(leafAlong, along) < 0.0) MirrorAcross(hole);
        along = leafAlong;
    }
    const LocalPlace openingPlace(origin, P3Vector::ZAxis, Cross(along, P3Vector::ZAxis));
    LocalTran openingFrame(&openingPlace);
    brep.TransformInverse(openingFrame);
    // x along the wall, y up, z across the wall.
    const LocalPlace upright(P3Vector::Origin, P3Vector::YAxis, P3Vector(-1.0, 0.0, 0.0));
    LocalTran uprightFrame(&upright);
    brep.TransformInverse(uprightFrame);
    const std::int32_t type = GetRecordType(records, index);
    const WallHoleKind& kind = type == WindowTypeId() ? kWindowHole : kDoorHole;
    return brep.WriteLibraryPart(records, index, type, kind.kindText, kind.suffix, &hole,
                                 &contour);
}

bool CXOpening::BrepPartInLeafPlane() const { return leafPlaneKnown; }

bool CXOpening::ReadWallHoleScript(ElemRecords records, std::int32_t index) {
    double a = 0.0, b = 0.0;
    char* text = nullptr;
    bool read = false;
    if (GetOpeningSizes(records, index, &a, &b)) {
        text = LoadSectionText(records, index, GetRecordType(records, index));
        read = text != nullptr && ReadHoleStatement(text, a, b, outline) && outline.Count() >= 3;
    }
    if (text != nullptr) FreeSectionText(text);
    if (!read) outline.Clear();
    return read;
}
