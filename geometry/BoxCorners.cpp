// BoxCorners: the corner table of a box and the neighbour tables of its corners.
#include "geometry/BoxCorners.h"

namespace {

constexpr std::int32_t kCorners = 8;

// The corner's offset from the origin as multiples of dx, dy and dz.
constexpr std::int32_t kCornerSteps[kCorners][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                                    {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};

constexpr std::int32_t kNeighbours[kBoxNeighbourDirections][kCorners] = {
    {1, 2, 3, 0, 5, 6, 7, 4},  // next on the same level
    {3, 0, 1, 2, 7, 4, 5, 6},  // previous on the same level
    {4, 5, 6, 7, 0, 1, 2, 3},  // on the other level
};

bool IsCorner(std::int32_t corner) { return corner >= 0 && corner < kCorners; }

}  // namespace

bool GetBoxCorner(std::int32_t corner, const LocalTran& frame, const P3Vector& origin, double dx,
                  double dy, double dz, P3Vector* out) {
    if (!IsCorner(corner)) return false;
    const std::int32_t* steps = kCornerSteps[corner];
    const P3Vector local(origin.x + steps[0] * dx, origin.y + steps[1] * dy,
                         origin.z + steps[2] * dz);
    *out = frame.TransformPoint(local);
    return true;
}

bool GetBoxNeighbourCorner(std::int32_t corner, std::int32_t direction, const LocalTran& frame,
                           const P3Vector& origin, double dx, double dy, double dz, P3Vector* out) {
    // A corner outside the tables would read past them.
    if (!IsCorner(corner) || direction < 0 || direction >= kBoxNeighbourDirections) return false;
    return GetBoxCorner(kNeighbours[direction][corner], frame, origin, dx, dy, dz, out);
}
