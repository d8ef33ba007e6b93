// GridLibPart: the grid library part's scripts and parameters, and its creation.
#include "grids/GridLibPart.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "addon/elements/ElementFields.h"
#include "addon/elements/ElementPlacement.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/LibPartParams.h"
#include "addon/elements/SafeAtan2.h"
#include "addon/elements/Storeys.h"
#include "addon/host/HostMemory.h"
#include "addon/libparts/LibObjectFromScript.h"
#include "addon/libparts/ScriptSafeText.h"
#include "addon/libparts/ScriptTextBuffer.h"
#include "addon/text/CXReportLog.h"
#include "exchange/properties/ElementParams.h"
#include "geometry/PolygonArcs.h"
#include "geometry/ProductShapes.h"
#include "geometry/SegmentIntersection.h"

namespace {

constexpr double kTwoPi = 2.0 * kArcPi;
constexpr double kDegreesPerRadian = 57.29577951308232;
// Longest text the script reader takes back from a script string.
constexpr std::int32_t kScriptTextMax = 99;
// Parameter kinds of the definitions: real, text, boolean, and arrays of lengths, texts and
// booleans.
constexpr std::int32_t kRealKind = 3;
constexpr std::int32_t kTextKind = 4;
constexpr std::int32_t kBoolKind = 5;
constexpr std::int32_t kLengthArrayKind = 7;
constexpr std::int32_t kTextArrayKind = 9;
constexpr std::int32_t kBoolArrayKind = 10;

double KeyValue(const CoordKey& key) { return key.value; }

// The keys of one direction with their bound intervals and the name they go by.
struct KeyList {
    const char* name;
    const PagedArray<CoordKey>* keys;
    const CXBit* bits;
};

// The arc record that starts at vertex k, or null.
const CXPolyArc* ArcAt(const CurveEvaluator& curve, std::int32_t k) {
    const PagedArray<CXPolyArc>& arcs = curve.Arcs();
    for (std::int32_t a = 0; a < arcs.Count(); ++a) {
        const CXPolyArc& arc = arcs.GetAt(a);
        if (arc.first == k) return &arc;
        if (arc.first > k) break;
    }
    return nullptr;
}

double ArcSweep(const CurveEvaluator& curve, std::int32_t k) {
    const CXPolyArc* arc = ArcAt(curve, k);
    return arc != nullptr ? arc->angleRad : 0.0;
}

// The four points of the arc's circle at 0, 90, 180 and 270 degrees that lie on the arc, in
// that order; answers their number.
std::int32_t ArcExtremes(const P3Vector& s, const P3Vector& e, double sweep, P3Vector* centre,
                         P3Vector out[4]) {
    GetArcCenter(s, e, sweep, centre);
    const double r = std::hypot(s.x - centre->x, s.y - centre->y);
    const P3Vector candidates[4] = {{centre->x + r, centre->y, 0.0},
                                    {centre->x, centre->y + r, 0.0},
                                    {centre->x - r, centre->y, 0.0},
                                    {centre->x, centre->y - r, 0.0}};
    std::int32_t n = 0;
    for (const P3Vector& p : candidates) {
        if (IsPointOnArc(p, *centre, s, sweep)) out[n++] = p;
    }
    return n;
}

double NormalisedAngle(double a) {
    if (a < 0.0) a += kTwoPi;
    if (a > kTwoPi) a -= kTwoPi;
    return a;
}

// "PX<i+1>" when the coordinate has a key of the list, else the coordinate as a number.
void AppendCoordExpression(CXString& text, const char* name,
                           const PagedArray<CoordKey>& keys, double v) {
    const std::int32_t i = FindCoordKey(keys, v);
    if (i >= 0) {
        text.Append(name).AppendInt(i + 1);
    } else {
        text.AppendDouble(v);
    }
}

// "PX<i+1>+(offset)" from key i of the last vertex written; the coordinate as a number before
// any vertex had a key.
void AppendRelativeExpression(CXString& text, const char* name,
                              const PagedArray<CoordKey>& keys, std::int32_t i, double v) {
    if (i < 0) {
        text.AppendDouble(v);
        return;
    }
    text.Append(name).AppendInt(i + 1).Append("+(").AppendDouble(v - KeyValue(keys.GetAt(i)))
        .Append(")");
}

// "PX<j+1>+(offset)" from the key at or below the coordinate.
void AppendOffsetExpression(CXString& text, const char* name,
                            const PagedArray<CoordKey>& keys, double v) {
    AppendRelativeExpression(text, name, keys, FindLowerCoordKey(keys, v), v);
}

// A text cut to what the script reader takes back, then made safe inside a script string.
void AppendScriptText(CXString& script, const char* text) {
    char cut[kScriptTextMax + 1];
    CopyBoundedText(cut, sizeof cut, text);
    AppendScriptString(script, cut);
}

void AppendAxisPoly2(const PagedArray<P3Vector>& status, CXString& script,
                     const PagedArray<CoordKey>& xKeys, const PagedArray<CoordKey>& yKeys) {
    script.Append("\nPOLY2_ ").Append(" ").AppendInt(status.Count()).Append(",").Append("1");
    std::int32_t ix = -1;
    std::int32_t iy = -1;
    for (std::int32_t k = 0; k < status.Count(); ++k) {
        const P3Vector& entry = status.GetAt(k);
        const int state = static_cast<int>(entry.z);
        script.Append(",\n");
        if (state == 4000) {
            script.Append(" ").AppendDouble(entry.x).Append(",").AppendDouble(entry.y);
        } else if (state == 900) {
            script.Append(" ");
            AppendRelativeExpression(script, "PX", xKeys, ix, entry.x);
            script.Append(",");
            AppendRelativeExpression(script, "PY", yKeys, iy, entry.y);
        } else {
            ix = FindCoordKey(xKeys, entry.x);
            iy = FindCoordKey(yKeys, entry.y);
            script.Append(" ");
            AppendCoordExpression(script, "PX", xKeys, entry.x);
            script.Append(",");
            AppendCoordExpression(script, "PY", yKeys, entry.y);
        }
        script.Append(",").AppendInt(state + 1);
    }
}

void AppendLine3D(CXString& script, const P3Vector& s, const P3Vector& e, double z,
                  const PagedArray<CoordKey>& xKeys, const PagedArray<CoordKey>& yKeys) {
    script.Append("\nLIN_ ").Append(" ");
    AppendCoordExpression(script, "PX", xKeys, s.x);
    script.Append(",");
    AppendCoordExpression(script, "PY", yKeys, s.y);
    script.Append(",").AppendDouble(z).Append(",");
    AppendCoordExpression(script, "PX", xKeys, e.x);
    script.Append(",");
    AppendCoordExpression(script, "PY", yKeys, e.y);
    script.Append(",").AppendDouble(z);
}

void AppendAxisLines3D(const PagedArray<P3Vector>& vertices, CXString& script, double z,
                       const PagedArray<CoordKey>& xKeys,
                       const PagedArray<CoordKey>& yKeys) {
    for (std::int32_t k = 0; k + 1 < vertices.Count(); ++k) {
        AppendLine3D(script, vertices.GetAt(k), vertices.GetAt(k + 1), z, xKeys, yKeys);
    }
}

// Arcs are drawn counterclockwise from the start of a positive sweep or the end of a negative
// one, about a centre written relative to that point's keys.
void AppendAxisCurve3D(const CurveEvaluator& curve, CXString& script, double z,
                       const PagedArray<CoordKey>& xKeys,
                       const PagedArray<CoordKey>& yKeys) {
    const PagedArray<P3Vector>& vertices = curve.Points();
    for (std::int32_t k = 0; k + 1 < vertices.Count(); ++k) {
        const P3Vector& s = vertices.GetAt(k);
        const P3Vector& e = vertices.GetAt(k + 1);
        double sweep = ArcSweep(curve, k);
        if (sweep == 0.0) {
            AppendLine3D(script, s, e, z, xKeys, yKeys);
            continue;
        }
        P3Vector centre;
        GetArcCenter(s, e, sweep, &centre);
        const P3Vector& reference = sweep >= 0.0 ? s : e;
        sweep = std::fabs(sweep);
        const P3Vector d = reference - centre;
        const std::int32_t ix = FindCoordKey(xKeys, reference.x);
        const std::int32_t iy = FindCoordKey(yKeys, reference.y);
        if (ix >= 0) {
            script.Append("\nADDX (PX").AppendInt(ix + 1).Append("-(").AppendDouble(d.x)
                .Append("))");
        } else {
            script.Append("\nADDX ").AppendDouble(centre.x);
        }
        if (iy >= 0) {
            script.Append("\nADDY (PY").AppendInt(iy + 1).Append("-(").AppendDouble(d.y)
                .Append("))");
        } else {
            script.Append("\nADDY ").AppendDouble(centre.y);
        }
        double a0 = SafeAtan2(d.y, d.x);
        if (a0 < 0.0) a0 += kTwoPi;
        double a1 = a0 + sweep;
        if (a1 > kTwoPi) a1 -= kTwoPi;
        const double r = std::hypot(d.x, d.y);
        script.Append("\nARC ").AppendDouble(r).Append(",").AppendDouble(a0 * 180.0 / kArcPi)
            .Append(",").AppendDouble(a1 * 180.0 / kArcPi);
        script.Append("\nDEL 2");
    }
    script.Append("\n");
}

void AppendAxisLabelCall(const CurveEvaluator& curve, CXString& script,
                         const PagedArray<CoordKey>& xKeys,
                         const PagedArray<CoordKey>& yKeys, std::int32_t levelNumber,
                         std::int32_t axisNumber) {
    const PagedArray<P3Vector>& v = curve.Points();
    const PagedArray<CXPolyArc>& arcs = curve.Arcs();
    const std::int32_t n = v.Count();
    const P3Vector& p0 = v.GetAt(0);
    const P3Vector& p1 = v.GetAt(1);
    const P3Vector& pm = v.GetAt(n - 2);
    const P3Vector& pn = v.GetAt(n - 1);
    double startCorrection = 0.0;
    double endCorrection = 0.0;
    if (arcs.Count() > 0 && arcs.GetAt(0).first == 0) startCorrection = -arcs.GetAt(0).angleRad;
    if (arcs.Count() > 0 && arcs.GetAt(arcs.Count() - 1).first == n - 2) {
        endCorrection = arcs.GetAt(arcs.Count() - 1).angleRad;
    }
    const double alfa1 =
        NormalisedAngle(SafeAtan2(p0.y - p1.y, p0.x - p1.x) + startCorrection / 2.0) *
        kDegreesPerRadian;
    const double alfa2 =
        NormalisedAngle(SafeAtan2(pn.y - pm.y, pn.x - pm.x) + endCorrection / 2.0) *
        kDegreesPerRadian;
    script.Append("\naxisName = V").AppendInt(levelNumber).Append("AxisName[")
        .AppendInt(axisNumber).Append("]");
    script.Append("\nx1 = ");
    AppendCoordExpression(script, "PX", xKeys, p0.x);
    script.Append("\ny1 = ");
    AppendCoordExpression(script, "PY", yKeys, p0.y);
    script.Append("\nx2 = ");
    AppendCoordExpression(script, "PX", xKeys, pn.x);
    script.Append("\ny2 = ");
    AppendCoordExpression(script, "PY", yKeys, pn.y);
    script.Append("\nalfa1 = ").AppendDouble(alfa1);
    script.Append("\nalfa2 = ").AppendDouble(alfa2);
    script.Append("\nGOSUB ").Append("184").Append("\n");
}

void AppendAxisLabelSubroutine(CXString& script) {
    static const char* const kLines[] = {
        "\n", "\n", "184", ":", "\nsText = axisName", "\nntr1 = Ntr()",
        "\nif sameSense = 0 then", "\nx1 = x2", "\ny1 = y2", "\nalfa1 = alfa2", "\nendif",
        "\nadd2 x1,y1", "\n", "\nsWidth  = STW(sText) /1000*GLOB_SCALE",
        "\nsHeight = STW(\"sH\")    /1000*GLOB_SCALE", "\n", "\nalfa = symb_rotangle + alfa1",
        "\nwhile alfa > 360 do", "\n  alfa = alfa - 360", "\nendwhile", "\nif symb_mirrored then",
        "\n  rot2 symb_rotangle", "\nelse", "\n  rot2 -symb_rotangle", "\nendif", "\n",
        "\nif alfa < 45 or alfa >= 315 then", "\n  add2 sHeight*.5,sHeight*.5", "\nendif",
        "\nif alfa >= 45 and alfa < 135 then", "\n  add2 -0.5*sWidth,sHeight", "\n endif",
        "\nif alfa >= 135 and alfa < 225 then", "\n  add2 -sWidth-sHeight*.5,sHeight*.5",
        "\nendif", "\nif alfa >= 225 and alfa < 315 then", "\n  add2 -0.5*sWidth,0", "\nendif",
        "\n", "\ntext2 0,0,sText", "\n", "\nPOLY2_  7,1,", "\n 0.0,            0.0,    1,",
        "\n 0.0,    -.5*sHeight,  900,", "\n 0,              180, 4001,",
        "\n sWidth,    -sHeight,    1,", "\n sWidth, -.5*sHeight,  900,",
        "\n 0,              180, 4001,", "\n 0.0,            0.0,    1", "\n", "\nntr2 = Ntr()",
        "\nDel ntr2-ntr1", "\n", "\nReturn", "\n"};
    for (const char* line : kLines) script.Append(line);
}

// The parameter definitions of one part: at most 64 entries, array values in handles that the
// list takes over or that are disposed with it.
class ParamDefinitions {
public:
    ParamDefinitions() : bytes_(kGridParamMax * kParamDefinitionSize, 0) {}
    ParamDefinitions(const ParamDefinitions&) = delete;
    ParamDefinitions& operator=(const ParamDefinitions&) = delete;
    ~ParamDefinitions() {
        for (std::int32_t k = 0; k < count_; ++k) {
            Handle array = ReadRecordField<Handle>(Entry(k), 48);
            if (Kind(k) > kBoolKind && array != nullptr) DisposeHandle(&array);
        }
    }

    std::int32_t Count() const { return count_; }
    std::uint8_t* Data() { return bytes_.data(); }

    bool AddNumber(std::int32_t kind, const CXString& name, double value) {
        std::uint8_t* entry = Next(kind, name);
        if (entry == nullptr) return false;
        WriteRecordField<double>(entry, 48, value);
        return true;
    }
    bool AddText(const CXString& name, const char* text) {
        std::uint8_t* entry = Next(kTextKind, name);
        if (entry == nullptr) return false;
        CopyBoundedText(reinterpret_cast<char*>(entry + 48), kParamTextMax + 1, text);
        return true;
    }
    // An array of count values, its bytes copied into a new handle.
    bool AddArray(std::int32_t kind, const CXString& name, std::int32_t count, const void* values,
                  std::size_t size) {
        std::uint8_t* entry = Next(kind, name);
        if (entry == nullptr) return false;
        WriteRecordField<std::int32_t>(entry, 36, count);
        WriteRecordField<std::int32_t>(entry, 40, 1);
        Handle array = NewHandle(static_cast<std::int64_t>(size > 0 ? size : 1));
        if (array != nullptr && size > 0) std::memcpy(*array, values, size);
        WriteRecordField<Handle>(entry, 48, array);
        return true;
    }

private:
    std::uint8_t* Entry(std::int32_t k) { return bytes_.data() + k * kParamDefinitionSize; }
    std::int32_t Kind(std::int32_t k) { return ReadRecordField<std::int32_t>(Entry(k), 0); }
    std::uint8_t* Next(std::int32_t kind, const CXString& name) {
        if (count_ >= kGridParamMax) return nullptr;
        std::uint8_t* entry = Entry(count_++);
        WriteRecordField<std::int32_t>(entry, 0, kind);
        CopyBoundedText(reinterpret_cast<char*>(entry + 4), kParamNameSize, name.CStr());
        return entry;
    }

    std::vector<std::uint8_t> bytes_;
    std::int32_t count_ = 0;
};

// The values of the free intervals of one key list.
std::vector<double> FreeIntervals(const PagedArray<CoordKey>& keys, const CXBit& bits) {
    std::vector<double> values;
    for (std::int32_t i = 1; i < keys.Count(); ++i) {
        if (!bits.Test(i - 1)) values.push_back(KeyValue(keys.GetAt(i)) - KeyValue(keys.GetAt(i - 1)));
    }
    return values;
}

CXString LevelParamName(const char* format, std::int32_t levelNumber) {
    CXString name;
    name.Format(format, levelNumber);
    return name;
}

void AppendLevelParams(const CXGridLevel& level, std::int32_t levelNumber,
                       const PagedArray<CoordKey>& xKeys,
                       const PagedArray<CoordKey>& yKeys, const CXBit& xBits,
                       const CXBit& yBits, ParamDefinitions& params) {
    const KeyList lists[] = {{"V%dPX", &xKeys, &xBits}, {"V%dPY", &yKeys, &yBits}};
    for (const KeyList& list : lists) {
        const std::vector<double> free = FreeIntervals(*list.keys, *list.bits);
        if (free.empty()) continue;
        params.AddArray(kLengthArrayKind, LevelParamName(list.name, levelNumber),
                        static_cast<std::int32_t>(free.size()), free.data(),
                        free.size() * sizeof(double));
    }
    const std::int32_t axes = level.axes.Count();
    std::vector<char> names;
    std::vector<double> senses;
    for (std::int32_t j = 0; j < axes; ++j) {
        const CXGridAxis& axis = level.axes.GetAt(j);
        const char* name = axis.name.CStr();
        names.insert(names.end(), name, name + strnlen(name, kParamTextMax));
        names.push_back('\0');
        senses.push_back(axis.sameSense != 0 ? 1.0 : 0.0);
    }
    params.AddArray(kTextArrayKind, LevelParamName("V%dAxisName", levelNumber), axes, names.data(),
                    names.size());
    params.AddArray(kBoolArrayKind, LevelParamName("V%dBT", levelNumber), axes, senses.data(),
                    senses.size() * sizeof(double));
    const char* levelName = level.name.CStr();
    params.AddText(LevelParamName("SL%dNAME", levelNumber),
                   levelName[0] != '\0' ? levelName : "Noname");
    params.AddNumber(kRealKind, LevelParamName("RL%dZ", levelNumber), level.height);
    params.AddNumber(kBoolKind, LevelParamName("BL%dVISIBLE", levelNumber), 1.0);
}

// One level's block in both scripts and its parameters; false when a coordinate has no key.
bool AppendLevel(const CXGridLevel& level, std::int32_t levelNumber, CXString& script2D,
                 CXString& script3D, ParamDefinitions* params, std::int32_t* paramCount) {
    PagedArray<CoordKey> xKeys;
    PagedArray<CoordKey> yKeys;
    if (!CollectLevelCoordKeys(level, xKeys, yKeys)) return false;
    CXBit xBits(xKeys.Count());
    CXBit yBits(yKeys.Count());
    MarkBoundIntervals(level, xKeys, yKeys, xBits, yBits);
    *paramCount += CountLevelParams(xKeys, yKeys, xBits, yBits);
    script2D.Append("\n\n!  ***New Level***").Append("\n if BL").AppendInt(levelNumber)
        .Append("VISIBLE then");
    AppendCoordDefinitions(levelNumber, script2D, xKeys, yKeys, xBits, yBits);
    AppendCoordDefinitions(levelNumber, script3D, xKeys, yKeys, xBits, yBits);
    if (params != nullptr) AppendLevelParams(level, levelNumber, xKeys, yKeys, xBits, yBits, *params);
    script2D.Append("\n\nlevelHeight = RL").AppendInt(levelNumber).Append("Z");
    script2D.Append("\nlevelName = ");
    AppendScriptText(script2D, level.name.CStr());
    script3D.Append("\nADDZ RL").AppendInt(levelNumber).Append("Z");
    for (std::int32_t j = 0; j < level.axes.Count(); ++j) {
        const CXGridAxis& axis = level.axes.GetAt(j);
        // An axis without a vertex (its curve unset in the file) has nothing to draw; its
        // parameters keep the numbers of the axes that follow.
        if (axis.curve.Points().Count() == 0) continue;
        PagedArray<P3Vector> status;
        axis.curve.GetScriptPolygon(status);
        script2D.Append("\n\n!  ***New Axis***");
        AppendAxisPoly2(status, script2D, xKeys, yKeys);
        if (axis.curve.Arcs().Count() == 0) {
            AppendAxisLines3D(axis.curve.Points(), script3D, 0.0, xKeys, yKeys);
        } else {
            AppendAxisCurve3D(axis.curve, script3D, 0.0, xKeys, yKeys);
        }
        if (axis.curve.Points().Count() < 2) continue;
        script2D.Append("\nsameSense = V").AppendInt(levelNumber).Append("BT[").AppendInt(j + 1)
            .Append("]");
        AppendAxisLabelCall(axis.curve, script2D, xKeys, yKeys, levelNumber, j + 1);
    }
    script3D.Append("\nDEL TOP\n\n");
    script2D.Append("\n\n! ***HotSpots of Level** ");
    for (std::int32_t k = 0; k < level.points.Count(); ++k) {
        const P3Vector& p = level.points.GetAt(k);
        script2D.Append("\nHOTSPOT2 ");
        if (FindCoordKey(xKeys, p.x) >= 0) {
            AppendCoordExpression(script2D, "PX", xKeys, p.x);
        } else {
            AppendOffsetExpression(script2D, "PX", xKeys, p.x);
        }
        script2D.Append(",");
        if (FindCoordKey(yKeys, p.y) >= 0) {
            AppendCoordExpression(script2D, "PY", yKeys, p.y);
        } else {
            AppendOffsetExpression(script2D, "PY", yKeys, p.y);
        }
    }
    script2D.Append("\nendif").Append("\n\n");
    return true;
}

bool WriteScriptsAndParams(const CXGrid& grid, CXString& script2D, CXString& script3D,
                           ParamDefinitions* params, std::int32_t* paramCount) {
    std::int32_t needed = 0;
    script2D.Append("\n!2D Script\n");
    script3D.Append("\n!3D Script\n").Append("\nMODEL WIRE\n");
    script2D.Append("\npurpose = ");
    AppendScriptText(script2D, grid.purpose.CStr());
    for (std::int32_t l = 0; l < grid.levels.Count(); ++l) {
        if (!AppendLevel(grid.levels.GetAt(l), l + 1, script2D, script3D, params, &needed)) {
            return false;
        }
    }
    script2D.Append("\nEnd\n");
    AppendAxisLabelSubroutine(script2D);
    if (paramCount != nullptr) *paramCount = needed;
    return needed <= kGridParamMax;
}

bool HasStorey() {
    Handle entries = nullptr;
    const std::int32_t count = GetStoreyTable(&entries);
    FreeStoreyTable(&entries);
    return count > 0;
}

}  // namespace

bool GetCoordKey(double v, std::int32_t* key) {
    const double scaled = std::trunc(v > 0.0 ? v * 10000.0 + 0.1 : v * 10000.0 - 0.1);
    if (!std::isfinite(scaled) || scaled < -2147483648.0 || scaled > 2147483647.0) return false;
    *key = static_cast<std::int32_t>(scaled);
    return true;
}

bool InsertCoordKey(PagedArray<CoordKey>& keys, double v) {
    std::int32_t key = 0;
    if (!GetCoordKey(v, &key)) return false;
    std::int32_t at = 0;
    for (; at < keys.Count(); ++at) {
        const std::int32_t held = keys.GetAt(at).key;
        if (held == key) return false;
        if (held > key) break;
    }
    keys.Append(CoordKey{});
    for (std::int32_t k = keys.Count() - 1; k > at; --k) keys.At(k) = keys.GetAt(k - 1);
    keys.At(at) = CoordKey{key, v};
    return true;
}

std::int32_t FindCoordKey(const PagedArray<CoordKey>& keys, double v) {
    std::int32_t key = 0;
    if (!GetCoordKey(v, &key)) return -1;
    for (std::int32_t i = 0; i < keys.Count(); ++i) {
        if (keys.GetAt(i).key == key) return i;
        if (keys.GetAt(i).key > key) break;
    }
    return -1;
}

std::int32_t FindLowerCoordKey(const PagedArray<CoordKey>& keys, double v) {
    std::int32_t key = 0;
    if (!GetCoordKey(v, &key)) return 0;
    std::int32_t lower = 0;
    for (std::int32_t i = 0; i < keys.Count() && keys.GetAt(i).key <= key; ++i) lower = i;
    return lower;
}

bool CollectLevelCoordKeys(const CXGridLevel& level, PagedArray<CoordKey>& xKeys,
                           PagedArray<CoordKey>& yKeys) {
    std::int32_t key = 0;
    auto insert = [&](const P3Vector& p) {
        if (!GetCoordKey(p.x, &key) || !GetCoordKey(p.y, &key)) return false;
        InsertCoordKey(xKeys, p.x);
        InsertCoordKey(yKeys, p.y);
        return true;
    };
    for (std::int32_t j = 0; j < level.axes.Count(); ++j) {
        const CurveEvaluator& curve = level.axes.GetAt(j).curve;
        const PagedArray<P3Vector>& v = curve.Points();
        for (std::int32_t k = 0; k + 1 < v.Count(); ++k) {
            if (k == 0 && !insert(v.GetAt(0))) return false;
            if (!insert(v.GetAt(k + 1))) return false;
            const double sweep = ArcSweep(curve, k);
            if (sweep == 0.0) continue;
            P3Vector centre;
            P3Vector extremes[4];
            const std::int32_t n = ArcExtremes(v.GetAt(k), v.GetAt(k + 1), sweep, &centre, extremes);
            for (std::int32_t e = 0; e < n; ++e) {
                if (!insert(extremes[e])) return false;
            }
        }
    }
    for (std::int32_t k = 0; k < level.points.Count(); ++k) {
        const P3Vector& p = level.points.GetAt(k);
        if (!GetCoordKey(p.x, &key) || !GetCoordKey(p.y, &key)) return false;
    }
    return true;
}

void MarkBoundIntervals(const CXGridLevel& level, const PagedArray<CoordKey>& xKeys,
                        const PagedArray<CoordKey>& yKeys, CXBit& xBits, CXBit& yBits) {
    auto mark = [](CXBit& bits, std::int32_t a, std::int32_t b) {
        const std::int32_t from = a < b ? a : b;
        const std::int32_t to = a < b ? b : a;
        for (std::int32_t i = from < 0 ? 0 : from; i < to && i < bits.Size(); ++i) bits.Set(i);
    };
    for (std::int32_t j = 0; j < level.axes.Count(); ++j) {
        const CurveEvaluator& curve = level.axes.GetAt(j).curve;
        const PagedArray<P3Vector>& v = curve.Points();
        for (std::int32_t k = 0; k + 1 < v.Count(); ++k) {
            const P3Vector& s = v.GetAt(k);
            const P3Vector& e = v.GetAt(k + 1);
            const double sweep = ArcSweep(curve, k);
            if (sweep == 0.0) {
                const std::int32_t ix0 = FindCoordKey(xKeys, s.x);
                const std::int32_t ix1 = FindCoordKey(xKeys, e.x);
                const std::int32_t iy0 = FindCoordKey(yKeys, s.y);
                const std::int32_t iy1 = FindCoordKey(yKeys, e.y);
                if (ix0 == ix1 || iy0 == iy1) continue;
                mark(xBits, ix0, ix1);
                mark(yBits, iy0, iy1);
                continue;
            }
            P3Vector minimum = s;
            P3Vector maximum = s;
            UpdateBoundingBox(e, minimum, maximum);
            P3Vector centre;
            P3Vector extremes[4];
            const std::int32_t n = ArcExtremes(s, e, sweep, &centre, extremes);
            for (std::int32_t c = 0; c < n; ++c) UpdateBoundingBox(extremes[c], minimum, maximum);
            mark(xBits, FindCoordKey(xKeys, minimum.x), FindCoordKey(xKeys, maximum.x));
            mark(yBits, FindCoordKey(yKeys, minimum.y), FindCoordKey(yKeys, maximum.y));
        }
    }
}

void AppendCoordDefinitions(std::int32_t levelNumber, CXString& script,
                            const PagedArray<CoordKey>& xKeys,
                            const PagedArray<CoordKey>& yKeys, const CXBit& xBits,
                            const CXBit& yBits) {
    const KeyList lists[] = {{"PX", &xKeys, &xBits}, {"PY", &yKeys, &yBits}};
    for (const KeyList& list : lists) {
        const char* name = list.name;
        const PagedArray<CoordKey>* keys = list.keys;
        const CXBit* bits = list.bits;
        if (keys->Count() == 0) continue;
        script.Append("\n").Append(name).Append("1").Append("=").AppendDouble(KeyValue(keys->GetAt(0)));
        std::int32_t free = 0;
        for (std::int32_t i = 1; i < keys->Count(); ++i) {
            script.Append("\n").Append(name).AppendInt(i + 1).Append("=").Append(name)
                .AppendInt(i).Append("+");
            if (bits->Test(i - 1)) {
                script.AppendDouble(KeyValue(keys->GetAt(i)) - KeyValue(keys->GetAt(i - 1)));
            } else {
                script.Append("V").AppendInt(levelNumber).Append(name).Append("[")
                    .AppendInt(++free).Append("]");
            }
        }
    }
}

std::int32_t CountLevelParams(const PagedArray<CoordKey>& xKeys,
                              const PagedArray<CoordKey>& yKeys, const CXBit& xBits,
                              const CXBit& yBits) {
    std::int32_t count = 5;
    if (!FreeIntervals(xKeys, xBits).empty()) ++count;
    if (!FreeIntervals(yKeys, yBits).empty()) ++count;
    return count;
}

bool WriteGridScripts(const CXGrid& grid, CXString& script2D, CXString& script3D,
                      std::int32_t* paramCount) {
    return WriteScriptsAndParams(grid, script2D, script3D, nullptr, paramCount);
}

bool WriteGridLibPart(const CXGrid& grid, ElemRecords records, std::int32_t i) {
    CXString text2D(400, 400);
    CXString text3D(400, 400);
    ParamDefinitions params;
    std::int32_t needed = 0;
    if (!WriteScriptsAndParams(grid, text2D, text3D, &params, &needed)) {
        if (needed > kGridParamMax) {
            gReportLog.Append("Error:   Design grid ").Append(grid.globalId.CStr())
                .Append(" needs ").AppendInt(needed)
                .Append(" parameters, more than a grid library part holds (64).\n");
        }
        return false;
    }
    if (grid.elevationKnown == 0 || !HasStorey()) return false;
    ScriptTextBuffer script2D;
    ScriptTextBuffer script3D;
    AppendScriptLine(script2D, text2D);
    AppendScriptLine(script3D, text3D);
    ClearRecord(records, i);
    SetRecordType(records, i, ObjectTypeId());
    SetupImportElement(records, i, ObjectTypeId());
    if (!BuildParamsFromDefs(records, i, params.Count(), params.Data())) return false;
    CXString name;
    name.Format("%s%s", "IFC151", "DG");
    if (Do_LibObjectFromCStr(records, i, ObjectTypeId(), name.CStr(), script2D, script3D,
                             "IFCDESIGNGRID", false) != 0) {
        return false;
    }
    if (!SetElementLayer(records, i)) return false;
    return SetRecordPlacement(records, i, grid.zDirection, grid.xDirection, grid.origin);
}
