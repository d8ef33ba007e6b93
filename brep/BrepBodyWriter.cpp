// BrepBodyWriter: edge classification, face normals, the edge list and the body statements.
#include "brep/BrepBodyWriter.h"

#include <cmath>

#include "addon/text/CXReportLog.h"
#include "addon/text/CXString.h"
#include "brep/BodyVertexTexts.h"
#include "brep/StatementText.h"
#include "geometry/CXHashEdge.h"
#include "step/values/Tolerances.h"

namespace {

// The working line of every statement grows in these steps.
constexpr std::int32_t kLineBlock = 3000;
// The comment marker after a statement: four blanks and "!#".
constexpr std::string_view kComment = "    !#";
// A continued PGON line: a comma, a line feed and twelve blanks.
constexpr std::string_view kContinuation = ",\n            ";

// The entry after position p closes the loop back to its first vertex when it is no vertex.
std::int32_t NextLoopVertex(const PagedArray<std::int32_t>& stream, std::int32_t p,
                            std::int32_t loopStart) {
    const std::int32_t next = stream.GetAt(p + 1);
    return p + 1 < stream.Count() && next >= 0 ? next : stream.GetAt(loopStart);
}

// A statement that names a point and its number: "VECT x, y, z    !#n".
void AppendPointStatement(CXString& line, std::string_view keyword, const P3Vector& p,
                          std::int32_t number, ScriptTextWriter& out) {
    StatementText text(line);
    text.Put(keyword).PutDouble(p.x).Put(", ").PutDouble(p.y).Put(", ").PutDouble(p.z);
    text.Put(kComment).PutInt(number).Put("\n");
    text.AppendTo(out);
}

void WriteVertices(const BodyVertexTexts& texts, CXString& line, ScriptTextWriter& out) {
    for (std::int32_t i = 0; i < texts.Count(); ++i) {
        StatementText text(line);
        text.Put("VERT ").Put(texts.Point(i)).Put(kComment).PutInt(i + 1).Put("\n");
        text.AppendTo(out);
    }
}

// Writes the VECT of every face that has a normal; records its number and start offset.
void WriteNormals(const PagedArray<P3Vector>& vertices, const PagedArray<std::int32_t>& stream,
                  const PagedArray<std::int32_t>& faceStarts, PagedArray<std::int32_t>& vectOf,
                  PagedArray<std::int32_t>& offsetOf, CXString& line, ScriptTextWriter& out) {
    std::int32_t written = 0;
    for (std::int32_t f = 0; f < faceStarts.Count(); ++f) {
        P3Vector normal;
        std::int32_t offset = 0;
        if (!GetFaceNormal(f, vertices, stream, faceStarts, &normal, &offset)) {
            vectOf.Append(0);
            offsetOf.Append(0);
            continue;
        }
        AppendPointStatement(line, "VECT ", normal, f + 1, out);
        vectOf.Append(++written);
        offsetOf.Append(offset);
    }
}

void WriteEdges(const PagedArray<BrepEdge>& edges, std::int32_t shellClass, CXString& line,
                ScriptTextWriter& out) {
    for (std::int32_t e = 0; e < edges.Count(); ++e) {
        const BrepEdge& edge = edges.GetAt(e);
        const bool namesFaces = shellClass != 1;
        StatementText text(line);
        text.Put("EDGE ").PutInt(edge.a + 1).Put(", ").PutInt(edge.b + 1);
        text.Put(", ").PutInt(namesFaces ? edge.word : -1);
        text.Put(", ").PutInt(namesFaces ? edge.mark : -1);
        text.Put(", ").PutInt(0).Put(kComment).PutInt(e + 1).Put("\n");
        text.AppendTo(out);
    }
}

// The PGON items of one reference: up to five on the first line, six on every continued one.
void AppendPolygonItem(StatementText& text, std::int32_t reference, std::int32_t& counter) {
    if (reference == 0) gReportLog.Printf("Error: ie = %ld\n", static_cast<long>(reference));
    if (counter < 5) {
        text.Put(", ").PutInt(reference);
        ++counter;
    } else {
        text.Put(kContinuation).PutInt(reference);
        counter = 0;
    }
}

struct FaceShape {
    std::int32_t first;   // the first vertex entry
    std::int32_t items;   // vertex entries plus the -1 entries between loops
    std::int32_t outer;   // vertices of the outer loop
};

FaceShape MeasureFace(const PagedArray<std::int32_t>& stream, std::int32_t start) {
    FaceShape shape{start, 0, 0};
    while (stream.GetAt(shape.first) == -1 && shape.first < stream.Count()) ++shape.first;
    bool inOuter = true;
    for (std::int32_t p = shape.first; p < stream.Count(); ++p) {
        const std::int32_t entry = stream.GetAt(p);
        if (entry < -1) break;
        if (entry == -1) {
            if (stream.GetAt(p + 1) < -1 || p + 1 >= stream.Count()) break;
            inOuter = false;
        } else if (inOuter) {
            ++shape.outer;
        }
        ++shape.items;
    }
    return shape;
}

// Writes the PGON of face f, consuming its edge references from refCursor on.
void WritePolygon(const PagedArray<std::int32_t>& stream, std::int32_t start, std::int32_t f,
                  std::int32_t vect, std::int32_t offset, const PagedArray<std::int32_t>& refs,
                  std::int32_t& refCursor, CXString& line, ScriptTextWriter& out) {
    const FaceShape shape = MeasureFace(stream, start);
    if (shape.items == 0) return;
    const std::int32_t m = shape.outer;
    const std::int32_t o = offset < m ? offset : 0;
    StatementText text(line);
    text.Put("PGON ").PutInt(shape.items).Put(", ").PutInt(vect).Put(", -1");
    std::int32_t counter = 0;
    std::int32_t outerIndex = 0;
    const std::int32_t outerRefs = refCursor;
    std::int32_t written = 0;
    for (std::int32_t p = shape.first; written < shape.items; ++p, ++written) {
        const std::int32_t entry = stream.GetAt(p);
        if (entry == -1) {
            text.Put(kContinuation).PutInt(0);
            counter = 0;
            outerIndex = m;
            continue;
        }
        std::int32_t reference = refs.GetAt(refCursor);
        if (outerIndex < m && o > 0) reference = refs.GetAt(outerRefs + (outerIndex + o) % m);
        ++outerIndex;
        ++refCursor;
        AppendPolygonItem(text, reference, counter);
    }
    text.Put(kComment).PutInt(f).Put("\n");
    text.AppendTo(out);
}

}  // namespace

std::int32_t ClassifyShellEdges(const PagedArray<std::int32_t>& stream) {
    const std::int32_t count = stream.Count();
    if (count < 2) return 3;
    // One hash per reading thread, its room kept from one shell to the next.
    thread_local CXHashEdge hash;
    hash.Clear();
    std::int32_t edgeCount = 0;
    std::int32_t pairedCount = 0;
    std::int32_t loopStart = 0;
    bool atLoopStart = false;
    for (std::int32_t p = 0; p < count - 1; ++p) {
        const std::int32_t a = stream.GetAt(p);
        if (a < 0) {
            atLoopStart = true;
            continue;
        }
        if (atLoopStart) {
            loopStart = p;
            atLoopStart = false;
        }
        const std::int32_t b = NextLoopVertex(stream, p, loopStart);
        // A free edge and a free reverse of it never meet in the hash (the second would have
        // taken the first), so an edge that takes its reverse has no free copy of itself; an
        // edge from a vertex to itself is its own reverse and is only looked for as itself.
        if (a != b && hash.TakeReverse({b, a, -1, -1}) != 0) {
            ++pairedCount;
            continue;
        }
        if (hash.HasFreeNodeElseInsert(edgeCount + 1, {a, b, -1, -1})) return 1;
        ++edgeCount;
    }
    // Each taking pairs another edge: all are paired when the takings match the edges.
    return pairedCount == edgeCount ? 3 : 2;
}

bool GetFaceNormal(std::int32_t face, const PagedArray<P3Vector>& vertices,
                   const PagedArray<std::int32_t>& stream,
                   const PagedArray<std::int32_t>& faceStarts, P3Vector* normal,
                   std::int32_t* offset) {
    const std::int32_t start = faceStarts.GetAt(face);
    std::int32_t m = 0;
    while (start + m < stream.Count() && stream.GetAt(start + m) >= 0) ++m;
    if (m < 3) return false;
    auto point = [&](std::int32_t k) -> const P3Vector& {
        return vertices.GetAt(stream.GetAt(start + k));
    };
    const P3Vector& p0 = point(0);
    // The first fan cross products are kept for the choice below; those of a larger face past
    // them are worked out again, to the same values.
    constexpr std::int32_t kKeptCrosses = 16;
    P3Vector kept[kKeptCrosses];
    P3Vector sum;
    for (std::int32_t k = 2; k < m; ++k) {
        const P3Vector c = Cross(point(k - 1) - p0, point(k) - p0);
        if (k - 2 < kKeptCrosses) kept[k - 2] = c;
        sum = sum + c;
    }
    if (!(std::fabs(sum.x) + std::fabs(sum.y) + std::fabs(sum.z) > kNullAreaVector)) return false;
    const P3Vector unit = sum * (1.0 / sum.Length());
    // The longest fan cross product that faces along the normal; a later one only when longer.
    std::int32_t best = -1;
    double bestLength = 0.0;
    double bestAlong = 0.0;
    for (std::int32_t k = 2; k < m; ++k) {
        const P3Vector c =
            k - 2 < kKeptCrosses ? kept[k - 2] : Cross(point(k - 1) - p0, point(k) - p0);
        const double along = Dot(c, unit);
        if (!(along > 0.0)) continue;
        const double length = c.Length();
        if (best < 0 || length > bestLength) {
            best = k - 2;
            bestLength = length;
            bestAlong = along;
        }
    }
    if (best < 0 || !(bestAlong > kLengthTolerance)) return false;
    *normal = unit;
    *offset = best;
    return true;
}

namespace {

// Whether BuildEdgeList's walk meets the stream's directed edges as ClassifyShellEdges does, one
// vertex entry after the other: the faces follow each other with nothing but terminators
// between them, each loop starts where the classification's does, and the stream's last entry
// ends no edge.
class ClassificationWalk {
public:
    explicit ClassificationWalk(const PagedArray<std::int32_t>& stream) : stream_(stream) {}

    void Visit(std::int32_t p, std::int32_t loopStart) {
        if (!same_) return;
        if (p <= visited_ || p >= stream_.Count() - 1 || !OnlyTerminatorsBefore(p)) same_ = false;
        if (p == 0 || stream_.GetAt(p - 1) < 0) loop_ = p;
        if (loopStart != loop_) same_ = false;
        visited_ = p;
    }
    bool IsSame() const { return same_ && OnlyTerminatorsBefore(stream_.Count() - 1); }

private:
    bool OnlyTerminatorsBefore(std::int32_t end) const {
        for (std::int32_t q = visited_ + 1; q < end; ++q) {
            if (stream_.GetAt(q) >= 0) return false;
        }
        return true;
    }

    const PagedArray<std::int32_t>& stream_;
    std::int32_t visited_ = -1;
    std::int32_t loop_ = 0;
    bool same_ = true;
};

// Builds the edge list and answers ClassifyShellEdges of the stream when the walk pairs the
// edges as the classification does, else 0. The pairing is the same while the walk meets the
// classification's edges in its order, no edge runs from a vertex to itself and no edge is
// refused the reverse of its own face: both then take and insert the same nodes, so a free
// reverse and a free twin never meet, a twin is found only where an edge is inserted, and an
// edge left without its reverse is one whose node was never taken.
std::int32_t PairEdges(const PagedArray<std::int32_t>& stream,
                       const PagedArray<std::int32_t>& faceStarts, PagedArray<BrepEdge>& edges,
                       PagedArray<std::int32_t>& edgeRefs) {
    CXHashEdge hash;
    ClassificationWalk walk(stream);
    bool twin = false;
    bool sameFaceReverse = false;
    bool selfEdge = false;
    std::int32_t paired = 0;
    for (std::int32_t f = 1; f <= faceStarts.Count(); ++f) {
        std::int32_t loopStart = faceStarts.GetAt(f - 1);
        for (std::int32_t p = loopStart; p < stream.Count(); ++p) {
            const std::int32_t a = stream.GetAt(p);
            if (a < -1 || (a == -1 && stream.GetAt(p + 1) < -1)) break;
            if (a == -1) {
                loopStart = p + 1;
                continue;
            }
            walk.Visit(p, loopStart);
            const std::int32_t b = NextLoopVertex(stream, p, loopStart);
            selfEdge = selfEdge || a == b;
            const std::int32_t hit = hash.TakeReverse({b, a, -1, -1});
            if (hit != 0 && edges.GetAt(-hit - 1).word != f) {
                edges.GetAt(-hit - 1).mark = f;
                edgeRefs.Append(hit);
                ++paired;
                continue;
            }
            sameFaceReverse = sameFaceReverse || hit != 0;
            edges.Append(BrepEdge{a, b, f, -1});
            edgeRefs.Append(edges.Count());
            // Once a twin is known the edge goes in straight away.
            if (twin || hash.HasFreeNodeElseInsert(edges.Count(), {a, b, -1, -1})) {
                twin = true;
                hash.Insert(edges.Count(), {a, b, -1, -1});
            }
        }
    }
    if (sameFaceReverse || selfEdge || !walk.IsSame()) return 0;
    if (stream.Count() < 2) return 3;
    return twin ? 1 : paired < edges.Count() ? 2 : 3;
}

}  // namespace

void BuildEdgeList(const PagedArray<std::int32_t>& stream,
                   const PagedArray<std::int32_t>& faceStarts, PagedArray<BrepEdge>& edges,
                   PagedArray<std::int32_t>& edgeRefs) {
    PairEdges(stream, faceStarts, edges, edgeRefs);
}

void WriteBrepBody(const PagedArray<P3Vector>& vertices, const PagedArray<std::int32_t>& stream,
                   const PagedArray<std::int32_t>& faceStarts, ScriptTextBuffer& script3D) {
    WriteBrepBody(BodyVertexTexts(vertices), vertices, stream, faceStarts, script3D);
}

void WriteBrepBody(const BodyVertexTexts& texts, const PagedArray<P3Vector>& vertices,
                   const PagedArray<std::int32_t>& stream,
                   const PagedArray<std::int32_t>& faceStarts, ScriptTextBuffer& script3D) {
    CXString line(kLineBlock, kLineBlock);
    ScriptTextWriter out(script3D);
    PagedArray<std::int32_t> vectOf;
    PagedArray<std::int32_t> offsetOf;
    PagedArray<BrepEdge> edges;
    PagedArray<std::int32_t> edgeRefs;
    WriteVertices(texts, line, out);
    WriteNormals(vertices, stream, faceStarts, vectOf, offsetOf, line, out);
    std::int32_t shellClass = PairEdges(stream, faceStarts, edges, edgeRefs);
    if (shellClass == 0) shellClass = ClassifyShellEdges(stream);
    WriteEdges(edges, shellClass, line, out);
    std::int32_t refCursor = 0;
    for (std::int32_t f = 0; f < faceStarts.Count(); ++f) {
        WritePolygon(stream, faceStarts.GetAt(f), f + 1, vectOf.GetAt(f), offsetOf.GetAt(f),
                     edgeRefs, refCursor, line, out);
    }
    const std::int32_t status = shellClass == 3 ? 1 : shellClass == 2 ? 0 : -1;
    StatementText text(line);
    text.Put("BODY ").PutInt(status).Put(kComment).PutInt(1).Put("\n");
    text.AppendTo(out);
}
