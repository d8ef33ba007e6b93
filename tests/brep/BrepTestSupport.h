// BrepTestSupport: B-reps built by hand for the B-rep tests; fixtures of tests/brep/fixtures are
// read with FixtureModel(name, "brep").
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "brep/CManSolBRep.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/geometry/PagedArrayBuild.h"

// A B-rep of the given vertices and face stream, with a face start per face and a solid end per
// -3, valid.
inline void FillBrep(CManSolBRep& brep, std::initializer_list<P3Vector> points,
                     std::initializer_list<std::int32_t> stream) {
    for (const P3Vector& p : points) brep.vertices.Append(p);
    bool newFace = true;
    for (std::int32_t entry : stream) {
        if (newFace && entry != -3) brep.faceStarts.Append(brep.faceStream.Count());
        newFace = entry <= -2;
        if (entry == -3) brep.solidEnds.Append(brep.faceStream.Count());
        brep.faceStream.Append(entry);
    }
    brep.valid = 1;
}

// The unit cube as the host-wall builder writes it.
inline void FillUnitCube(CManSolBRep& brep) {
    FillBrep(brep,
             {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1},
              {0, 1, 1}},
             {0, 3, 2, 1, -1, -2, 4, 5, 6, 7, -1, -2, 0, 1, 5, 4, -1, -2,
              1, 2, 6, 5, -1, -2, 2, 3, 7, 6, -1, -2, 3, 0, 4, 7, -1, -2, -3});
}

// A vertical prism over the bottom polygon (counterclockwise seen from above): bottom vertices
// 0 to n-1, top vertices n to 2n-1, faces ending in -2 as read from IFC. The bottom face comes
// first, or the top face when topFirst is set.
inline void FillPrism(CManSolBRep& brep, const std::vector<P3Vector>& bottom, double height,
                      bool topFirst) {
    const auto n = static_cast<std::int32_t>(bottom.size());
    for (const P3Vector& p : bottom) brep.vertices.Append(p);
    for (const P3Vector& p : bottom) brep.vertices.Append({p.x, p.y, p.z + height});
    auto face = [&brep](std::initializer_list<std::int32_t> loop) {
        brep.faceStarts.Append(brep.faceStream.Count());
        for (std::int32_t v : loop) brep.faceStream.Append(v);
        brep.faceStream.Append(-2);
    };
    auto bottomFace = [&] {
        brep.faceStarts.Append(brep.faceStream.Count());
        for (std::int32_t k = n - 1; k >= 0; --k) brep.faceStream.Append(k);
        brep.faceStream.Append(-2);
    };
    auto topFace = [&] {
        brep.faceStarts.Append(brep.faceStream.Count());
        for (std::int32_t k = 0; k < n; ++k) brep.faceStream.Append(n + k);
        brep.faceStream.Append(-2);
    };
    if (topFirst) {
        topFace();
        bottomFace();
    } else {
        bottomFace();
        topFace();
    }
    for (std::int32_t k = 0; k < n; ++k) {
        const std::int32_t next = (k + 1) % n;
        face({k, next, n + next, n + k});
    }
    brep.solidEnds.Append(brep.faceStream.Count());
    brep.faceStream.Append(-3);
    brep.valid = 1;
}
