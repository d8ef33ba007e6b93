// PagedArrayBuild: paged arrays of points and face-stream entries built from lists and read back
// as vectors, with the face stream of a box, for the geometry tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "addon/containers/PagedArray.h"
#include "geometry/P3Vector.h"

inline PagedArray<P3Vector> Points(std::initializer_list<P3Vector> points) {
    PagedArray<P3Vector> array;
    for (const P3Vector& p : points) array.Append(p);
    return array;
}

inline PagedArray<std::int32_t> Stream(std::initializer_list<std::int32_t> entries) {
    PagedArray<std::int32_t> array;
    for (std::int32_t e : entries) array.Append(e);
    return array;
}

template <typename T>
std::vector<T> Entries(const PagedArray<T>& array) {
    std::vector<T> entries;
    for (std::int32_t i = 0; i < array.Count(); ++i) entries.push_back(array.GetAt(i));
    return entries;
}

// The faces of a box whose vertices 0-3 run counterclockwise round the bottom (seen from above)
// and 4-7 above them, each face counterclockwise seen from outside and ending in -1 -2 as the
// host-wall builder writes it: bottom at 0, top at 6, then the sides at 12, 18, 24 and 30.
inline PagedArray<std::int32_t> BoxFaces() {
    return Stream({0, 3, 2, 1,  -1, -2, 4, 5, 6, 7,  -1, -2, 0, 1, 5, 4,  -1, -2, 1,
                   2, 6, 5, -1, -2, 2,  3, 7, 6, -1, -2, 3,  0, 4, 7, -1, -2, -3});
}
