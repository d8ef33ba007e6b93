// BrepLibraryPart: a CManSolBRep written as a generated library part, one body per solid.
#include "brep/BrepLibraryPart.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "addon/libparts/LibObjectFromScript.h"
#include "addon/text/CXString.h"
#include "brep/BodyVertexTexts.h"
#include "brep/BrepBodyWriter.h"
#include "brep/CManSolBRep.h"
#include "addon/text/FixedFifteen.h"
#include "brep/StatementText.h"
#include "geometry/CXHash.h"
#include "geometry/FaceStreamCleanup.h"

namespace {

WallHoleBlockWriter gWallHoleBlockWriter = nullptr;

constexpr std::int32_t kLineBlock = 3000;

void AppendText(ScriptTextBuffer& script, std::string_view text) {
    AppendScriptText(script, text.data(), static_cast<std::int32_t>(text.size()));
}

// The short comment statements are put together without a line block of their own: the line
// only takes a statement that outgrows the buffer.
void AppendHeader(ScriptTextBuffer& script, const char* title, const char* kindText) {
    CXString line;
    StatementText text(line);
    text.Put("\n!").Put(title).Put("\n! DocName:").Put(kindText != nullptr ? kindText : "");
    text.Put("\n").Put("\n!");
    text.AppendTo(script);
}

void AppendBodyComment(ScriptTextBuffer& script2D, ScriptTextBuffer& script3D, const char* what,
                       std::int32_t body) {
    CXString line;
    for (ScriptTextBuffer* script : {&script2D, &script3D}) {
        StatementText text(line);
        text.Put("\n!").Put(what).PutInt(body).Put(")").Put("\n!\n");
        text.AppendTo(*script);
    }
}

// The four hotspots: leftmost, lowest, rightmost and highest vertex, each replaced only on a
// strict improvement.
void WriteHotspots(const BodyVertexTexts& texts, const PagedArray<P3Vector>& vertices,
                   ScriptTextBuffer& script2D) {
    std::int32_t extreme[4] = {0, 0, 0, 0};
    for (std::int32_t i = 1; i < vertices.Count(); ++i) {
        const P3Vector& p = vertices.GetAt(i);
        const P3Vector& left = vertices.GetAt(extreme[0]);
        const P3Vector& low = vertices.GetAt(extreme[1]);
        const P3Vector& right = vertices.GetAt(extreme[2]);
        const P3Vector& high = vertices.GetAt(extreme[3]);
        if (p.x < left.x || (p.x == left.x && p.y < left.y)) extreme[0] = i;
        if (p.y < low.y || (p.y == low.y && p.x > low.x)) extreme[1] = i;
        if (p.x > right.x || (p.x == right.x && p.y > right.y)) extreme[2] = i;
        if (p.y > high.y || (p.y == high.y && p.x < high.x)) extreme[3] = i;
    }
    CXString line(kLineBlock, kLineBlock);
    {
        StatementText text(line);
        for (std::int32_t k : extreme) {
            text.Put("HOTSPOT2 ").Put(texts.X(k)).Put(",").Put(texts.Y(k)).Put("\n");
        }
    }
    AppendScriptLine(script2D, line);
}

bool IsFinitePoint(const P3Vector& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The body index that a vertex of the B-rep took in the solid that inserted it.
struct VertexInSolid {
    std::int32_t solid = -1;
    std::int32_t index = -1;
};

// One solid: its entries from start up to its -3 (or the stream's end), rewritten to index the
// body's own vertex list, and the positions where its faces begin. Answers the position after
// the solid. A vertex that a solid's hash took as a new point is found again as itself, since
// no point inserted after it equals it: its later entries reuse its index without a lookup.
std::int32_t CollectSolid(const CManSolBRep& brep, std::int32_t start, std::int32_t solid,
                          std::vector<VertexInSolid>& inserted,
                          PagedArray<std::int32_t>& stream, PagedArray<std::int32_t>& faceStarts,
                          PagedArray<P3Vector>& bodyVertices) {
    CXHash<P3Vector> hash;
    const auto vertexCount = static_cast<std::size_t>(brep.vertices.Count());
    std::int32_t p = start;
    for (; p < brep.faceStream.Count(); ++p) {
        std::int32_t entry = brep.faceStream.GetAt(p);
        if (entry == -3) break;
        if (p == start || brep.faceStream.GetAt(p - 1) == -2) faceStarts.Append(stream.Count());
        if (entry >= 0) {
            const auto vertex = static_cast<std::size_t>(entry);
            if (vertex < vertexCount && inserted[vertex].solid == solid) {
                stream.Append(inserted[vertex].index);
                continue;
            }
            const P3Vector& point = brep.vertices.GetAt(entry);
            entry = hash.Find(point);
            if (entry < 0) {
                bodyVertices.Append(point);
                entry = bodyVertices.Count() - 1;
                // A point that is not finite equals nothing, itself included.
                if (hash.Insert(entry, point) && vertex < vertexCount && IsFinitePoint(point)) {
                    inserted[vertex] = VertexInSolid{solid, entry};
                }
            }
        }
        stream.Append(entry);
    }
    return p + 1;
}

}  // namespace

void SetWallHoleBlockWriter(WallHoleBlockWriter writer) { gWallHoleBlockWriter = writer; }

void WriteLibraryPart2D(const PagedArray<P3Vector>& vertices,
                        const PagedArray<std::int32_t>& stream,
                        const PagedArray<std::int32_t>& faceStarts, ScriptTextBuffer& script2D,
                        std::int32_t elemType) {
    WriteLibraryPart2D(BodyVertexTexts(vertices), vertices, stream, faceStarts, script2D, elemType);
}

void WriteLibraryPart2D(const BodyVertexTexts& texts, const PagedArray<P3Vector>& vertices,
                        const PagedArray<std::int32_t>& stream,
                        const PagedArray<std::int32_t>& faceStarts, ScriptTextBuffer& script2D,
                        std::int32_t elemType) {
    if (vertices.Count() == 0) return;
    const bool sideView = elemType == kDoorElementType || elemType == kWindowElementType;
    if (!sideView) WriteHotspots(texts, vertices, script2D);
    // Every vertex ends several plan lines: its plan text is "x, y" of its point text, or for
    // the side view "x, -z", put together once at a vertex's offset in one text. -z reads as z
    // with its sign turned.
    std::vector<char> sideTexts;
    std::vector<std::size_t> sideAt;
    if (sideView) {
        sideAt.reserve(static_cast<std::size_t>(vertices.Count()) + 1);
        // A side text is never longer than its point text: "-" takes fewer bytes than ", y".
        sideTexts.reserve(texts.TextSize());
        for (std::int32_t i = 0; i < vertices.Count(); ++i) {
            sideAt.push_back(sideTexts.size());
            const std::string_view x = texts.X(i);
            std::string_view z = texts.Z(i);
            sideTexts.insert(sideTexts.end(), x.begin(), x.end());
            sideTexts.push_back(',');
            sideTexts.push_back(' ');
            if (z.front() == '-') {
                z.remove_prefix(1);
            } else {
                sideTexts.push_back('-');
            }
            sideTexts.insert(sideTexts.end(), z.begin(), z.end());
        }
        sideAt.push_back(sideTexts.size());
    }
    // A stream entry that names no vertex reads the array's scratch point.
    char number[2 * kFixedFifteenRoom + 2];
    auto plan = [&](std::int32_t vertex) -> std::string_view {
        if (vertex < 0 || vertex >= vertices.Count()) {
            const P3Vector& p = vertices.GetAt(vertex);
            char* end = WriteFixedFifteen(p.x, number);
            *end++ = ',';
            *end++ = ' ';
            end = WriteFixedFifteen(sideView ? -p.z : p.y, end);
            return std::string_view(number, static_cast<std::size_t>(end - number));
        }
        if (!sideView) return texts.Plan(vertex);
        const auto at = static_cast<std::size_t>(vertex);
        return std::string_view(sideTexts.data() + sideAt[at], sideAt[at + 1] - sideAt[at]);
    };
    CXString line(kLineBlock, kLineBlock);
    ScriptTextWriter out(script2D);
    for (std::int32_t f = 0; f < faceStarts.Count(); ++f) {
        std::int32_t loopStart = faceStarts.GetAt(f);
        for (std::int32_t p = loopStart; p < stream.Count(); ++p) {
            const std::int32_t entry = stream.GetAt(p);
            if (entry < -1) break;
            if (entry == -1) {
                loopStart = p + 1;
                continue;
            }
            const std::int32_t next = stream.GetAt(p + 1);
            const std::int32_t end = p + 1 < stream.Count() && next >= 0 ? next : stream.GetAt(loopStart);
            StatementText text(line);
            text.Put("LINE2 ").Put(plan(entry)).Put(", ").Put(plan(end));
            text.Put("!#").PutInt(f).Put("\n");
            text.AppendTo(out);
        }
    }
}

void WriteBrepBodyScripts(const PagedArray<P3Vector>& vertices,
                          const PagedArray<std::int32_t>& stream,
                          const PagedArray<std::int32_t>& faceStarts, ScriptTextBuffer& script2D,
                          ScriptTextBuffer& script3D, std::int32_t elemType) {
    const BodyVertexTexts texts(vertices);
    WriteLibraryPart2D(texts, vertices, stream, faceStarts, script2D, elemType);
    AppendText(script2D, "\nDEL TOP\n");
    WriteBrepBody(texts, vertices, stream, faceStarts, script3D);
    AppendText(script3D, "\nDEL TOP\n");
}

bool CManSolBRep::WriteLibraryPart(ElemRecords records, std::int32_t index, std::int32_t elemType,
                                   const char* kindText, const char* suffix,
                                   const PagedArray<P3Vector>* holePoints,
                                   const PagedArray<std::int32_t>* holeLoops) const {
    ScriptTextBuffer script2D;
    ScriptTextBuffer script3D;
    AppendHeader(script2D, "\n! 2D SCRIPT (Generated by Tectora Lintel extension)", kindText);
    AppendHeader(script3D, "\n! 3D SCRIPT (Generated by Tectora Lintel extension)", kindText);
    if (holePoints != nullptr && holePoints->Count() > 0 && gWallHoleBlockWriter != nullptr) {
        gWallHoleBlockWriter(*holePoints, holeLoops, script3D);
    }
    std::int32_t bodies = 0;
    std::vector<VertexInSolid> inserted(static_cast<std::size_t>(vertices.Count()));
    for (std::int32_t start = 0, solid = 0; start < faceStream.Count(); ++solid) {
        PagedArray<std::int32_t> stream;
        PagedArray<std::int32_t> starts;
        PagedArray<P3Vector> bodyVertices;
        start = CollectSolid(*this, start, solid, inserted, stream, starts, bodyVertices);
        if (stream.Count() == 0) continue;
        ++bodies;
        AppendBodyComment(script2D, script3D, "\n! Begin (Body:", bodies);
        RemoveLoopSpikes(bodyVertices, stream, 0, &starts);
        WriteBrepBodyScripts(bodyVertices, stream, starts, script2D, script3D, elemType);
        AppendBodyComment(script2D, script3D, "\n! End (Body:", bodies);
    }
    if (bodies == 0) return false;
    CXString name;
    name.Format("%s%s", "IFC151", suffix != nullptr ? suffix : "");
    return Do_LibObjectFromCStr(records, index, elemType, name.CStr(), script2D, script3D,
                                kindText, true) == 0;
}
