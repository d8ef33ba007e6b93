// BrepMesh: a prism or a grid terrain of a B-rep written as the contour, heights and level lines
// of a host mesh.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "addon/elements/ElementBuilders.h"
#include "addon/elements/ElementFields.h"
#include "addon/elements/ElementMemo.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "addon/elements/Storeys.h"
#include "brep/CManSolBRep.h"
#include "step/values/Tolerances.h"

namespace {

// The bottom loop of a mesh: its first entry in the face stream and its vertex count.
struct MeshLoop {
    const PagedArray<P3Vector>& vertices;
    const PagedArray<std::int32_t>& stream;
    std::int32_t start = 0;
    std::int32_t n = 0;

    P3Vector At(std::int32_t k) const { return vertices.GetAt(stream.GetAt(start + k)); }
};

// The grid of a terrain: G(i, j) = p0 + i u + j v, nu by nv points.
struct MeshGrid {
    P3Vector p0, u, v;
    std::int32_t nu = 0;
    std::int32_t nv = 0;

    P3Vector At(std::int32_t i, std::int32_t j) const { return p0 + u * i + v * j; }
};

bool Near(const P3Vector& a, const P3Vector& b, double tolerance) {
    return std::fabs(a.x - b.x) < tolerance && std::fabs(a.y - b.y) < tolerance;
}

// z of (b - a) x (c - b) on x and y.
double TurnZ(const P3Vector& a, const P3Vector& b, const P3Vector& c) {
    return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
}

// The face with the most entries whose outer loop lies at zmin (the first of equal ones); false
// when no face of at least three outer vertices does.
bool FindBottomLoop(const PagedArray<std::int32_t>& faceStarts, double zmin, MeshLoop& loop) {
    std::int32_t best = -1;
    for (std::int32_t f = 0; f < faceStarts.Count(); ++f) {
        const std::int32_t start = faceStarts.GetAt(f);
        const std::int32_t next =
            f + 1 < faceStarts.Count() ? faceStarts.GetAt(f + 1) : loop.stream.Count();
        const std::int32_t entries = next - start - 1;
        std::int32_t n = 0;
        bool flat = true;
        for (std::int32_t p = start; p < loop.stream.Count() && loop.stream.GetAt(p) >= 0;
             ++p, ++n) {
            flat = flat && std::fabs(loop.vertices.GetAt(loop.stream.GetAt(p)).z - zmin) <=
                               kLengthTolerance;
        }
        if (flat && n >= 3 && entries > best) {
            best = entries;
            loop.start = start;
            loop.n = n;
        }
    }
    return best >= 0;
}

bool IsPrismOver(const MeshLoop& loop) {
    for (std::int32_t q = 0; q < loop.vertices.Count(); ++q) {
        bool above = false;
        for (std::int32_t k = 0; k < loop.n && !above; ++k) {
            above = Near(loop.vertices.GetAt(q), loop.At(k), kLengthTolerance);
        }
        if (!above) return false;
    }
    return true;
}

// The loop turns one way only and every vertex lies on the inner side of every loop edge.
bool IsConvexCover(const MeshLoop& loop) {
    for (std::int32_t k = 0; k < loop.n; ++k) {
        const P3Vector a = loop.At(k);
        const P3Vector b = loop.At((k + 1) % loop.n);
        if (TurnZ(a, b, loop.At((k + 2) % loop.n)) > kLengthTolerance) return false;
        for (std::int32_t q = 0; q < loop.vertices.Count(); ++q) {
            if (TurnZ(a, b, loop.vertices.GetAt(q)) > kLengthTolerance) return false;
        }
    }
    return true;
}

// One try at the grid: the loop walked from `first` in steps of `step` (+1 or -1), the other
// side leaving p0 towards p2.
bool TryGrid(const MeshLoop& loop, std::int32_t first, std::int32_t step, std::int32_t second,
             std::int32_t third, MeshGrid& grid) {
    grid.p0 = loop.At(first);
    grid.u = loop.At(second) - grid.p0;
    grid.v = loop.At(third) - grid.p0;
    std::int32_t k = 2;
    while (k < loop.n && Near(loop.At(first + step * k), grid.p0 + grid.u * k, kIdentityTolerance))
        ++k;
    grid.nu = k;
    grid.nv = loop.n / 2 - k + 2;
    return grid.nv > 0 &&
           static_cast<std::int64_t>(grid.nu) * grid.nv + loop.n == loop.vertices.Count();
}

// Per grid point, the number of vertices within the grid tolerance in x and y, and the highest
// vertex within the mesh tolerance (the first of equal ones, -1 for none). Each vertex is looked
// up at the grid point nearest to it, so the vertices are read once.
struct GridCells {
    std::vector<std::int32_t> count;
    std::vector<std::int32_t> highest;
};

bool FillGridCells(const MeshGrid& grid, const PagedArray<P3Vector>& vertices, GridCells& cells) {
    const double det = grid.u.x * grid.v.y - grid.u.y * grid.v.x;
    if (!(std::fabs(det) > 0.0)) return false;
    const auto size = static_cast<std::size_t>(grid.nu) * static_cast<std::size_t>(grid.nv);
    cells.count.assign(size, 0);
    cells.highest.assign(size, -1);
    for (std::int32_t q = 0; q < vertices.Count(); ++q) {
        const P3Vector& p = vertices.GetAt(q);
        const P3Vector d = p - grid.p0;
        const double fi = std::round((d.x * grid.v.y - d.y * grid.v.x) / det);
        const double fj = std::round((grid.u.x * d.y - grid.u.y * d.x) / det);
        if (!(fi >= 0.0 && fi < grid.nu && fj >= 0.0 && fj < grid.nv)) continue;
        const auto i = static_cast<std::int32_t>(fi);
        const auto j = static_cast<std::int32_t>(fj);
        const std::size_t cell = static_cast<std::size_t>(i) * grid.nv + j;
        const P3Vector g = grid.At(i, j);
        cells.count[cell] += Near(p, g, kIdentityTolerance);
        std::int32_t& best = cells.highest[cell];
        if (Near(p, g, kLengthTolerance) && (best < 0 || p.z > vertices.GetAt(best).z)) best = q;
    }
    return true;
}

// The grid of a terrain and its interior grid lines as level lines; false when the loop and the
// vertices form no grid.
bool BuildMeshGridLevelLines(const MeshLoop& loop, PagedArray<P3Vector>& levelPoints,
                             PagedArray<std::int32_t>& levelEnds) {
    if (loop.n % 2 != 0) return false;
    MeshGrid grid;
    if (!TryGrid(loop, loop.n - 1, -1, loop.n - 2, 0, grid) &&
        !TryGrid(loop, 0, 1, 1, loop.n - 1, grid)) {
        return false;
    }
    GridCells cells;
    if (!FillGridCells(grid, loop.vertices, cells)) return false;
    auto cell = [&grid](std::int32_t i, std::int32_t j) {
        return static_cast<std::size_t>(i) * grid.nv + j;
    };
    for (std::int32_t i = 0; i < grid.nu; ++i) {
        for (std::int32_t j = 0; j < grid.nv; ++j) {
            const bool border = i == 0 || j == 0 || i == grid.nu - 1 || j == grid.nv - 1;
            if (cells.count[cell(i, j)] != (border ? 2 : 1)) return false;
        }
    }
    for (std::int32_t i = 1; i + 1 < grid.nu; ++i) {
        for (std::int32_t j = 0; j < grid.nv; ++j) {
            levelPoints.Append(loop.vertices.GetAt(cells.highest[cell(i, j)]));
        }
        levelEnds.Append(levelPoints.Count());
    }
    for (std::int32_t j = 1; j + 1 < grid.nv; ++j) {
        for (std::int32_t i = 0; i < grid.nu; ++i) {
            levelPoints.Append(loop.vertices.GetAt(cells.highest[cell(i, j)]));
        }
        levelEnds.Append(levelPoints.Count());
    }
    return true;
}

// The z of the first vertex straight above the bottom point, or the point's own z.
double HeightAbove(const PagedArray<P3Vector>& vertices, const P3Vector& bottom) {
    for (std::int32_t q = 0; q < vertices.Count(); ++q) {
        const P3Vector& p = vertices.GetAt(q);
        if (Near(p, bottom, kLengthTolerance) && p.z > bottom.z) return p.z;
    }
    return bottom.z;
}

// Header and memo of the mesh standing at `level`: the contour (the bottom loop reversed, its
// first slot repeated at the end) with its heights over the level, then the level lines.
void WriteMesh(ElemRecords records, std::int32_t index, const MeshLoop& loop, double level,
               double height, const PagedArray<P3Vector>& levelPoints,
               const PagedArray<std::int32_t>& levelEnds) {
    const std::int32_t n = loop.n;
    PutMeshRecord(records, index, n + 1, levelPoints.Count(), levelEnds.Count(), height);
    if (CXElemRecord* record = GetRecordPtr(records, index); record != nullptr) {
        WriteRecordField<double>(record->element, ElementField::kMeshLevel, level);
    }
    AllocMemoMesh(records, index, n + 2, 2, levelPoints.Count(), levelEnds.Count());
    SetMemoPend(records, index, 0, 0);
    SetMemoPend(records, index, 1, n + 1);
    tectora::Handle coords = *GetMemoCoordsSlot(records, index);
    SetMemoCoord(coords, 0, 0.0, 0.0);
    SetMemoValue(records, index, 0, 0.0);
    for (std::int32_t slot = 1; slot <= n + 1; ++slot) {
        const P3Vector p = loop.At(slot <= n ? n - slot : n - 1);
        SetMemoCoord(coords, slot, p.x, p.y);
        SetMemoValue(records, index, slot, HeightAbove(loop.vertices, p) - level);
    }
    for (std::int32_t k = 0; k < levelPoints.Count(); ++k) {
        std::uint8_t* line = GetMemoLine(records, index, k);
        if (line == nullptr) break;
        const P3Vector& p = levelPoints.GetAt(k);
        WriteRecordField<double>(line, 0, p.x);
        WriteRecordField<double>(line, 8, p.y);
        WriteRecordField<double>(line, 16, p.z - level);
    }
    for (std::int32_t k = 0; k < levelEnds.Count(); ++k) {
        SetMemoEntry(records, index, k, levelEnds.GetAt(k));
    }
}

bool FillMeshFromBrep(ElemRecords records, std::int32_t index, const PagedArray<P3Vector>& vertices,
                      const PagedArray<std::int32_t>& faceStarts,
                      const PagedArray<std::int32_t>& faceStream) {
    const MeshView* view = GetMeshRecord(records, index);
    if (view == nullptr || view->counts[1] > 1 || vertices.Count() == 0) return false;
    double zmin = vertices.GetAt(0).z;
    double zmax = zmin;
    for (std::int32_t q = 1; q < vertices.Count(); ++q) {
        zmin = std::fmin(zmin, vertices.GetAt(q).z);
        zmax = std::fmax(zmax, vertices.GetAt(q).z);
    }
    MeshLoop loop{vertices, faceStream};
    if (!FindBottomLoop(faceStarts, zmin, loop)) return false;
    PagedArray<P3Vector> levelPoints;
    PagedArray<std::int32_t> levelEnds;
    if (!IsPrismOver(loop) &&
        !(IsConvexCover(loop) && BuildMeshGridLevelLines(loop, levelPoints, levelEnds))) {
        return false;
    }
    WriteMesh(records, index, loop, zmin, zmax - zmin, levelPoints, levelEnds);
    return true;
}

}  // namespace

bool CManSolBRep::FillMeshRecord(ElemRecords records, std::int32_t index) const {
    if (GetRecordType(records, index) != MeshTypeId() || solidEnds.Count() != 1) return false;
    // The host holds a mesh in its own frame, not in a placement of its own: the plan points
    // over the project's origin, the heights over the base of the building being read.
    const P3Vector origin =
        transform.Origin() / lengthScale - P3Vector(0.0, 0.0, GetStoreyFrameBase());
    PagedArray<P3Vector> placed;
    for (std::int32_t q = 0; q < vertices.Count(); ++q) {
        placed.Append(origin + transform.TransformDirection(vertices.GetAt(q)));
    }
    return FillMeshFromBrep(records, index, placed, faceStarts, faceStream);
}
