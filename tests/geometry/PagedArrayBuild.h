// PagedArrayBuild: paged arrays of points and face-stream entries built from lists, and read
// back as vectors, for the geometry tests.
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
