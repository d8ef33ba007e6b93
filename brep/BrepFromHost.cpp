// BrepFromHost: CManSolBRep built from a host element, from its wall parameters or its 3D model.
#include <algorithm>
#include <climits>
#include <cmath>

#include "addon/elements/ElementMemo.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/Storeys.h"
#include "addon/host/FpuState.h"
#include "addon/host/Model3D.h"
#include "brep/CManSolBRep.h"
#include "brep/Model3DComponents.h"
#include "geometry/FaceTests.h"
#include "geometry/PagedArrayEdit.h"
#include "geometry/ProductShapes.h"
#include "platform/vxroot/globalTimerManager.h"
#include "step/values/Tolerances.h"

namespace {

// The thin solid of an open face lies this far behind it.
constexpr double kThinSolidDepth = 0.001;
// Timers that measure the vertex and the component phase of each body.
constexpr std::int32_t kVertexTimer = 1;
constexpr std::int32_t kComponentTimer = 2;

bool IsFinitePoint(const P3Vector& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

void CopyMatrix(const double (&values)[12], Matrix3x4* m) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) m->rows[r][c] = values[4 * r + c];
    }
}

bool MatricesDiffer(const Matrix3x4& a, const Matrix3x4& b) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            if (!(std::fabs(a.rows[r][c] - b.rows[r][c]) <= kLengthTolerance)) return true;
        }
    }
    return false;
}

// The element of the body accepted last; a body of another element needs the record's type.
struct AcceptedElement {
    bool any = false;
    std::int32_t type = 0;
    std::int32_t index = 0;

    bool Accepts(const Model3DBody& body, std::int32_t recordType) {
        if (any && body.elementType == type && body.elementIndex == index) return true;
        if (body.elementType != recordType) return false;
        any = true;
        type = body.elementType;
        index = body.elementIndex;
        return true;
    }
};

// Positions from the face's start to its -2 (or the list's end).
std::int32_t FaceEnd(const PagedArray<std::int32_t>& list, std::int32_t start) {
    std::int32_t p = start;
    while (p < list.Count() && list.GetAt(p) != -2) ++p;
    return p;
}

// The face at [start, end) with every vertex entry replaced by its offset copy: the front copy,
// the back face with its loops reversed, and one side face per loop edge.
void AppendSlabFaces(const PagedArray<std::int32_t>& list, std::int32_t start, std::int32_t end,
                     const PagedArray<std::int32_t>& offsetOf, PagedArray<std::int32_t>& slab) {
    for (std::int32_t p = start; p < end; ++p) slab.Append(list.GetAt(p));
    slab.Append(-2);
    for (std::int32_t loopStart = start; loopStart < end;) {
        std::int32_t loopEnd = loopStart;
        while (loopEnd < end && list.GetAt(loopEnd) >= 0) ++loopEnd;
        for (std::int32_t p = loopEnd - 1; p >= loopStart; --p)
            slab.Append(offsetOf.GetAt(p - start));
        slab.Append(loopEnd < end ? list.GetAt(loopEnd) : -2);
        loopStart = loopEnd + 1;
    }
    if (slab.GetAt(slab.Count() - 1) != -2) slab.Append(-2);
    for (std::int32_t loopStart = start; loopStart < end;) {
        std::int32_t loopEnd = loopStart;
        while (loopEnd < end && list.GetAt(loopEnd) >= 0) ++loopEnd;
        for (std::int32_t p = loopStart; p < loopEnd; ++p) {
            const std::int32_t q = p + 1 < loopEnd ? p + 1 : loopStart;
            for (std::int32_t entry : {list.GetAt(q), list.GetAt(p), offsetOf.GetAt(p - start),
                                       offsetOf.GetAt(q - start), -2}) {
                slab.Append(entry);
            }
        }
        loopStart = loopEnd + 1;
    }
}

}  // namespace

CManSolBRep::CManSolBRep(ElemRecords records, std::int32_t record, double scale,
                         const Matrix3x4& placement, bool relative)
    : lengthScale(scale) {
    try {
        if (GetRecordType(records, record) == WallTypeId() && GetGableCount(records, record) == 0) {
            BuildFromWallData(records, record);
            valid = vertices.Count() > 0 ? 1 : 0;
        } else {
            BuildFromModel3D(records, record, placement, relative);
        }
    } catch (...) {
        RestoreFpuState();
        valid = 0;
    }
}

bool CManSolBRep::BuildFromModel3D(ElemRecords records, std::int32_t record,
                                   const Matrix3x4& placement, bool relative) {
    valid = 0;
    const double level = GetStoreyLevel(static_cast<std::int16_t>(GetRecordFloor(records, record)));
    const std::int32_t type = GetRecordType(records, record);
    const std::int32_t index = GetRecordIndex(records, record);
    std::int32_t first = 0;
    std::int32_t count = 0;
    std::int32_t answer = GetElementBodies3D(type, index, &first, &count);
    if (answer != 0) answer = GetElementBodies3D(type, index, &first, &count);
    std::int32_t bodyCount = 0;
    Get3DBodyCount(&bodyCount);
    if (bodyCount == 0) return false;
    const bool finite =
        answer != 0 || AppendModel3DBodies(first, count, type, placement, relative, level);
    placement.GetOriginZX(&origin, &axis, &refDirection);
    const bool placed = IsFinitePoint(origin) && IsFinitePoint(axis) && IsFinitePoint(refDirection);
    valid = finite && placed && faceStream.Count() > 0 ? 1 : 0;
    bool firstVertex = true;
    for (std::int32_t p = 0; p < faceStream.Count(); ++p) {
        const std::int32_t entry = faceStream.GetAt(p);
        if (entry < 0) continue;
        const P3Vector& point = vertices.GetAt(entry);
        if (firstVertex) boxMin = boxMax = point;
        ::UpdateBoundingBox(point, boxMin, boxMax);
        firstVertex = false;
    }
    return true;
}

bool CManSolBRep::AppendModel3DBodies(std::int32_t first, std::int32_t count,
                                      std::int32_t elementType, const Matrix3x4& placement,
                                      bool relative, double level) {
    CXHash<P3Vector> hash;
    AcceptedElement accepted;
    PagedArray<P3Vector> bodyVertices;
    PagedArray<std::int32_t> faceList;
    ShellLookups lookups;
    const std::int64_t last = static_cast<std::int64_t>(first) + count;
    for (std::int64_t b = first; b < last; ++b) {
        Model3DBody body{};
        Get3DBody(static_cast<std::int32_t>(b), &body);
        if (Get3DMaterial(body.material, nullptr, nullptr) != 0) break;
        Matrix3x4 bodyMatrix;
        CopyMatrix(body.transformation, &bodyMatrix);
        bodyMatrix.rows[2][3] -= level;
        Matrix3x4 relativeMatrix;
        relativeMatrix.SetIdentity();
        const bool transformNeeded = relative && MatricesDiffer(bodyMatrix, placement);
        if (transformNeeded) placement.InverseTimes(bodyMatrix, &relativeMatrix);
        if (body.polygonCount <= 0 || !accepted.Accepts(body, elementType)) continue;
        CXBit used(Model3DBitCount(body.vertexCount));
        MarkPolygonVertices(body.polygonCount, used);
        CutArray(bodyVertices, 0);
        globalTimerManager::Start(kVertexTimer);
        const bool finite =
            ReadModel3DVertices(body.vertexCount, bodyVertices, hash, used, relativeMatrix,
                                bodyMatrix, relative, transformNeeded);
        globalTimerManager::Stop(kVertexTimer);
        if (!finite) return false;
        globalTimerManager::Start(kComponentTimer);
        AppendModel3DComponents(body.polygonCount, body.edgeCount, bodyVertices, faceList, hash,
                                lookups);
        globalTimerManager::Stop(kComponentTimer);
    }
    return true;
}

void CManSolBRep::AppendModel3DComponents(std::int32_t polygonCount, std::int32_t edgeCount,
                                          PagedArray<P3Vector>& bodyVertices,
                                          PagedArray<std::int32_t>& faceList,
                                          CXHash<P3Vector>& hash, ShellLookups& lookups) {
    PolygonSets sets(polygonCount, edgeCount);
    const std::int64_t rounds = static_cast<std::int64_t>(polygonCount) + 2;
    bool closed = false;
    for (std::int64_t k = 0; k < rounds && FindNextPolygonComponent(sets, &closed); ++k) {
        ReadModel3DComponentFaces(polygonCount, sets.component, faceList, bodyVertices);
        if (faceList.Count() > 0) {
            if (closed) {
                AppendClosedShell(faceList, bodyVertices, hash, lookups);
            } else {
                AppendThinFaces(faceList, bodyVertices, hash, lookups);
            }
        }
        CutArray(faceList, 0);
    }
}

bool CManSolBRep::ReadModel3DVertices(std::int32_t vertexCount, PagedArray<P3Vector>& bodyVertices,
                                      CXHash<P3Vector>& hash, const CXBit& usedVertices,
                                      const Matrix3x4& relativeMatrix, const Matrix3x4& bodyMatrix,
                                      bool relative, bool transformNeeded) {
    for (std::int32_t v = 1; v <= vertexCount; ++v) {
        double xyz[3] = {0.0, 0.0, 0.0};
        if (Get3DVertex(v, xyz) != 0) break;
        const P3Vector raw(xyz[0], xyz[1], xyz[2]);
        P3Vector point = raw;
        if (!relative) {
            point = bodyMatrix.TransformPoint(raw);
        } else if (transformNeeded) {
            point = relativeMatrix.TransformPoint(raw);
        }
        if (!IsFinitePoint(point)) return false;
        bodyVertices.Append(point);
        if (usedVertices.Test(v) && hash.FindOrInsert(vertices.Count(), point) < 0) {
            vertices.Append(point);
        }
    }
    return true;
}

void CManSolBRep::AppendClosedShell(const PagedArray<std::int32_t>& faceList,
                                    const PagedArray<P3Vector>& bodyVertices,
                                    const CXHash<P3Vector>& hash, ShellLookups& lookups) {
    ++lookups.shell;
    while (lookups.stamps.Count() < bodyVertices.Count()) {
        lookups.stamps.Append(0);
        lookups.found.Append(-1);
    }
    std::int32_t faceStart = faceStream.Count();
    std::int32_t shortest = INT_MAX;
    std::int32_t loopCount = 0;
    bool newFace = true;
    for (std::int32_t i = 0; i < faceList.Count(); ++i) {
        const std::int32_t entry = faceList.GetAt(i);
        if (newFace) {
            faceStart = faceStream.Count();
            faceStarts.Append(faceStart);
            shortest = INT_MAX;
            loopCount = 0;
            newFace = false;
        }
        if (entry < 0) {
            // A marker right after a marker closes no loop: "-1 -2" ends the face's last loop.
            const std::int32_t previous = faceStream.GetAt(faceStream.Count() - 1);
            if (faceStream.Count() == faceStart || previous >= 0) {
                shortest = std::min(shortest, loopCount);
            }
            loopCount = 0;
            faceStream.Append(entry);
            if (entry != -2) continue;
            newFace = true;
            if (shortest < 3) {
                CutArray(faceStream, faceStart);
                faceStarts.Pop(nullptr);
            }
            continue;
        }
        if (entry >= bodyVertices.Count()) continue;
        if (lookups.stamps.GetAt(entry) != lookups.shell) {
            lookups.stamps.GetAt(entry) = lookups.shell;
            lookups.found.GetAt(entry) = hash.Find(bodyVertices.GetAt(entry));
        }
        const std::int32_t found = lookups.found.GetAt(entry);
        if (found < 0) continue;
        const std::int32_t lastEntry =
            faceStream.Count() > 0 ? faceStream.GetAt(faceStream.Count() - 1) : -3;
        if (lastEntry == found ||
            (lastEntry >= 0 && ArePointsEqual(vertices.GetAt(lastEntry), vertices.GetAt(found)))) {
            continue;
        }
        faceStream.Append(found);
        ++loopCount;
    }
    solidEnds.Append(faceStream.Count());
    faceStream.Append(-3);
}

void CManSolBRep::AppendThinFaces(const PagedArray<std::int32_t>& faceList,
                                  PagedArray<P3Vector>& bodyVertices, CXHash<P3Vector>& hash,
                                  ShellLookups& lookups) {
    PagedArray<std::int32_t> offsetOf;
    PagedArray<std::int32_t> slab;
    for (std::int32_t start = 0; start < faceList.Count();) {
        const std::int32_t end = FaceEnd(faceList, start);
        const std::int32_t next = end + 1;
        P3Vector normal;
        std::int32_t firstLoop = 0;
        while (start + firstLoop < end && faceList.GetAt(start + firstLoop) >= 0) ++firstLoop;
        if (firstLoop < 3 || !CalcFaceNormal(bodyVertices, faceList, start, &normal) ||
            !(normal.Length() > kThinFaceLeastNormal)) {
            start = next;
            continue;
        }
        const P3Vector offset = normal * (-kThinSolidDepth / normal.Length());
        CutArray(offsetOf, 0);
        for (std::int32_t p = start; p < end; ++p) {
            const std::int32_t entry = faceList.GetAt(p);
            if (entry < 0) {
                offsetOf.Append(entry);
                continue;
            }
            const P3Vector moved = bodyVertices.GetAt(entry) + offset;
            offsetOf.Append(bodyVertices.Count());
            bodyVertices.Append(moved);
            if (hash.FindOrInsert(vertices.Count(), moved) < 0) vertices.Append(moved);
        }
        CutArray(slab, 0);
        AppendSlabFaces(faceList, start, end, offsetOf, slab);
        AppendClosedShell(slab, bodyVertices, hash, lookups);
        start = next;
    }
}
