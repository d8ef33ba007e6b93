// Typed access to a field of a partial record by its address inside a data block.
#pragma once

#include <new>

// The field of type T that lives at `field`. Partial records are laid out by the descriptors, so
// a field is reached through its byte address; std::launder makes the object there the one the
// reference designates.
template <class T>
T& IFC_FieldAt(void* field) {
    return *std::launder(static_cast<T*>(field));
}

template <class T>
const T& IFC_FieldAt(const void* field) {
    return *std::launder(static_cast<const T*>(field));
}
