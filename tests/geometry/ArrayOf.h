// ArrayOf: a paged array filled from a list of values, for the geometry tests.
#pragma once

#include <initializer_list>

#include "addon/containers/PagedArray.h"

template <class T>
PagedArray<T> ArrayOf(std::initializer_list<T> values) {
    PagedArray<T> array;
    for (const T& value : values) array.Append(value);
    return array;
}
