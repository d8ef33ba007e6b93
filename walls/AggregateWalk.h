// AggregateWalk: the walk over the first elements of an IFC aggregate that the wall readers share.
#pragma once

#include <cstdint>

#include "step/values/IFC_AggrIter.h"
#include "step/values/IFC_Bag.h"

// Calls read(element, k) for the elements k = 0 .. count - 1 of the aggregate, in its order;
// stops early when the aggregate holds fewer.
template <class T, class Read>
void ForEachElement(const IFC_Bag<T>& aggregate, std::int32_t count, Read read) {
    std::int32_t k = 0;
    for (IFC_IBag<T> it(aggregate); it.HasCurrent() && k < count; it.Next(), ++k) {
        T element;
        it.Current(element);
        read(element, k);
    }
}
