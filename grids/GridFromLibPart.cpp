// GridFromLibPart: a grid read back from the 2D script of its grid library part, statement by
// statement, with every parameter reference resolved through the placed object's values.
#include <cstdio>
#include <cstring>

#include "addon/elements/ElementFields.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/LibPartParams.h"
#include "addon/libparts/ScriptReferences.h"
#include "addon/libparts/ScriptScanner.h"
#include "addon/libparts/ScriptSafeText.h"
#include "addon/libparts/ScriptSectionText.h"
#include "geometry/PolygonArcs.h"
#include "geometry/ProductShapes.h"
#include "grids/CXGrid.h"

namespace {

// Longest name and longest text the reader takes.
constexpr std::int32_t kNameMax = 19;
constexpr std::int32_t kTextMax = 99;

// Where the reading of a level block stands.
enum class Stage { kStart = 1, kHeight = 2, kName = 3, kHotSpot = 4 };

bool StartsWith(const char* name, const char* prefix) {
    return std::strncmp(name, prefix, std::strlen(prefix)) == 0;
}

// "=" and a value over the current coordinate lists.
bool ReadAssignedValue(const char* text, std::uint32_t& cursor, double& out,
                       PagedArray<double>& xs, PagedArray<double>& ys, ElemRecords records,
                       std::int32_t index) {
    return ExpectScriptChar(text, cursor, '=') &&
           ReadScriptValue(text, cursor, out, xs, ys, records, index);
}

// The name of level L as the object holds it: the script carries it cut and made safe, its
// SL<L>NAME value whole. The value is taken when it gives that script text, so that quotes and
// line breaks come back; otherwise (an empty name's "Noname", a value the reader cannot take)
// the script text stays.
void TakeWholeLevelName(char (&name)[kTextMax + 1], std::int32_t levelNumber, ElemRecords records,
                        std::int32_t index, CXString& out) {
    char parameter[kNameMax + 1];
    std::snprintf(parameter, sizeof parameter, "SL%dNAME", levelNumber);
    char whole[kParamTextMax + 1] = {};
    if (GetLibPartParamText(records, index, parameter, 0, whole, kParamTextMax)) {
        char cut[kTextMax + 1];
        CopyBoundedText(cut, sizeof cut, whole);
        MakeScriptSafe(cut);
        if (std::strcmp(cut, name) == 0) {
            out.Append(whole);
            return;
        }
    }
    out.Append(name);
}

}  // namespace

bool ReadAxisPoly2(const char* text, std::uint32_t& cursor, PagedArray<P3Vector>& vertices,
                   PagedArray<CXPolyArc>& arcs, PagedArray<double>& xs, PagedArray<double>& ys,
                   ElemRecords records, std::int32_t index) {
    std::int32_t count = 0;
    std::int32_t mask = 0;
    if (!ReadScriptInt(text, cursor, count) || !SkipScriptComma(text, cursor) ||
        !ReadScriptInt(text, cursor, mask) || !SkipScriptComma(text, cursor)) {
        return false;
    }
    if (count < 1 || mask != 1) return false;
    enum class Last { kNone, kVertex, kCentre } last = Last::kNone;
    P3Vector centre;
    for (std::int32_t k = 0; k < count; ++k) {
        double x = 0.0;
        double y = 0.0;
        std::int32_t status = 0;
        if (!ReadScriptValue(text, cursor, x, xs, ys, records, index) ||
            !SkipScriptComma(text, cursor) ||
            !ReadScriptValue(text, cursor, y, xs, ys, records, index) ||
            !SkipScriptComma(text, cursor) || !ReadScriptInt(text, cursor, status)) {
            return false;
        }
        if (k + 1 < count && !SkipScriptComma(text, cursor)) return false;
        const std::int32_t kind = status / 100;
        if (kind == 0 || kind == 6) {
            vertices.Append({x, y, 0.0});
            last = Last::kVertex;
        } else if (kind == 9 && last == Last::kVertex) {
            centre = {x, y, 0.0};
            last = Last::kCentre;
        } else if (kind == 40 && last == Last::kCentre) {
            const double sweep = y * kArcPi / 180.0;
            P3Vector end;
            if (!RotatePointAboutPoint(vertices.GetAt(vertices.Count() - 1), centre, sweep, &end)) {
                return false;
            }
            vertices.Append(end);
            arcs.Append({vertices.Count() - 2, vertices.Count() - 1, sweep});
            last = Last::kVertex;
        } else {
            return false;
        }
    }
    return true;
}

CXGrid::CXGrid(ElemRecords records, std::int32_t i, double factor, const P3Vector& placedOrigin,
               const P3Vector& placedZ, const P3Vector& placedX)
    : lengthFactor(factor), origin(placedOrigin), zDirection(placedZ), xDirection(placedX) {
    CXString script;
    if (!LoadScript2DText(records, i, ObjectTypeId(), script)) return;
    if (!GetRecordMemo(records, i)) return;
    sourceRecords_ = records;
    sourceIndex_ = i;
    const char* text = script.CStr();
    std::uint32_t cursor = 0;
    char name[kNameMax + 1] = {};
    char value[kTextMax + 1] = {};
    if (ReadScriptName(text, cursor, name, kNameMax) && std::strcmp(name, "PURPOSE") == 0 &&
        ExpectScriptChar(text, cursor, '=') && ReadScriptString(text, cursor, value, kTextMax)) {
        purpose = value;
        PagedArray<double> xs;
        PagedArray<double> ys;
        bool done = false;
        bool read = true;
        bool any = false;
        while (read && !done && SkipScriptBlanks(text, cursor)) {
            read = ParseScriptStatements(text, cursor, done, xs, ys);
            any = true;
        }
        if (read && (done || !any)) valid = 1;
    }
    sourceRecords_ = nullptr;
    sourceIndex_ = 0;
    FreeRecordMemo(records, i);
}

bool CXGrid::ParseScriptStatements(const char* text, std::uint32_t& cursor, bool& done,
                                   PagedArray<double>& xs, PagedArray<double>& ys) {
    Stage stage = Stage::kStart;
    char name[kNameMax + 1] = {};
    while (SkipScriptBlanks(text, cursor)) {
        if (!ReadScriptName(text, cursor, name, kNameMax)) return false;
        if (std::strcmp(name, "END") == 0) {
            done = true;
            // A level whose axes meet nowhere ends with its name.
            return stage != Stage::kHeight;
        }
        if (StartsWith(name, "PX") || StartsWith(name, "PY")) {
            double v = 0.0;
            if (!ReadAssignedValue(text, cursor, v, xs, ys, sourceRecords_, sourceIndex_)) {
                return false;
            }
            (name[1] == 'X' ? xs : ys).Append(v);
        } else if (std::strcmp(name, "ENDIF") == 0) {
        } else if (std::strcmp(name, "IF") == 0) {
            xs.Clear();
            ys.Clear();
            if (!ReadScriptName(text, cursor, name, kNameMax) ||
                !ReadScriptName(text, cursor, name, kNameMax)) {
                return false;
            }
        } else if (std::strcmp(name, "LEVELHEIGHT") == 0) {
            if (stage == Stage::kHeight) return false;
            CXGridLevel& level = AppendLevel();
            stage = Stage::kHeight;
            if (!ExpectScriptChar(text, cursor, '=') ||
                !ReadScriptParamNum(text, cursor, level.height, sourceRecords_, sourceIndex_)) {
                return false;
            }
        } else if (std::strcmp(name, "LEVELNAME") == 0) {
            if (stage != Stage::kHeight) return false;
            char levelName[kTextMax + 1] = {};
            if (!ExpectScriptChar(text, cursor, '=') ||
                !ReadScriptString(text, cursor, levelName, kTextMax)) {
                return false;
            }
            TakeWholeLevelName(levelName, levels.Count(), sourceRecords_, sourceIndex_,
                               levels.At(levels.Count() - 1).name);
            stage = Stage::kName;
        } else if (std::strcmp(name, "POLY2") == 0) {
            if (text[cursor] != '_' || stage != Stage::kName) return false;
            ++cursor;
            if (!ParseAxis(text, cursor, xs, ys)) return false;
        } else if (std::strcmp(name, "HOTSPOT2") == 0) {
            if (stage != Stage::kName && stage != Stage::kHotSpot) return false;
            double x = 0.0;
            double y = 0.0;
            if (!ReadScriptValue(text, cursor, x, xs, ys, sourceRecords_, sourceIndex_) ||
                !SkipScriptComma(text, cursor) ||
                !ReadScriptValue(text, cursor, y, xs, ys, sourceRecords_, sourceIndex_)) {
                return false;
            }
            levels.At(levels.Count() - 1).points.Append({x, y, 0.0});
            stage = Stage::kHotSpot;
        } else {
            return false;
        }
    }
    return true;
}

bool CXGrid::ParseAxis(const char* text, std::uint32_t& cursor, PagedArray<double>& xs,
                       PagedArray<double>& ys) {
    CXGridAxis& axis = AppendAxis(levels.At(levels.Count() - 1));
    if (!ReadAxisPoly2(text, cursor, axis.curve.Points(), axis.curve.Arcs(), xs, ys,
                       sourceRecords_, sourceIndex_)) {
        return false;
    }
    char name[kNameMax + 1] = {};
    std::int32_t sense = 0;
    if (!ReadScriptName(text, cursor, name, kNameMax) || std::strcmp(name, "SAMESENSE") != 0 ||
        !ExpectScriptChar(text, cursor, '=') ||
        !ReadScriptParamInt(text, cursor, sense, sourceRecords_, sourceIndex_)) {
        return false;
    }
    axis.sameSense = sense == 1 ? 1 : 0;
    char axisName[kTextMax + 1] = {};
    if (!ReadScriptName(text, cursor, name, kNameMax) || std::strcmp(name, "AXISNAME") != 0 ||
        !ExpectScriptChar(text, cursor, '=') ||
        !ReadScriptParamText(text, cursor, axisName, kTextMax, sourceRecords_, sourceIndex_)) {
        return false;
    }
    axis.name.Append(axisName);
    // x1, y1, x2, y2, alfa1 and alfa2 of the label call.
    for (int k = 0; k < 6; ++k) {
        double ignored = 0.0;
        if (!ReadScriptName(text, cursor, name, kNameMax) ||
            !ReadAssignedValue(text, cursor, ignored, xs, ys, sourceRecords_, sourceIndex_)) {
            return false;
        }
    }
    std::int32_t label = 0;
    return ReadScriptName(text, cursor, name, kNameMax) && std::strcmp(name, "GOSUB") == 0 &&
           ReadScriptInt(text, cursor, label);
}
