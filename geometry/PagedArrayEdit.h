// PagedArrayEdit: shortening a paged array and removing a run of its elements in place, shared by
// the face-stream algorithms of the geometry.
#pragma once

#include <cstdint>

#include "addon/containers/PagedArray.h"

// Drops the elements from count on; the pages stay allocated for reuse.
template <typename T>
void CutArray(PagedArray<T>& array, std::int32_t count) {
    if (count < 0) count = 0;
    while (array.Count() > count) array.Pop(nullptr);
}

// Removes the n elements from position from on: the rest moves down by n.
template <typename T>
void RemoveElements(PagedArray<T>& array, std::int32_t from, std::int32_t n) {
    const std::int32_t count = array.Count();
    if (from < 0 || n <= 0 || from >= count) return;
    if (n > count - from) n = count - from;
    for (std::int32_t i = from + n; i < count; ++i) array.GetAt(i - n) = array.GetAt(i);
    CutArray(array, count - n);
}
