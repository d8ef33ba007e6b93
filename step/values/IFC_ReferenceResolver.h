// The seam through which value readers turn an instance number into an instance record.
#pragma once

#include <cstdint>

struct IFC_Instance;

// Implemented by the exchange file that reads instances (next to its reader base): answers the
// instance with the given number when it has been built, otherwise the forward-reference
// placeholder of that number, made on first use. The value readers find it by a cross-cast from
// the reader they are given; a reader that is not a resolver resolves no reference.
class IFC_ReferenceResolver {
public:
    virtual IFC_Instance* GetReferencedInstance(std::uint32_t number) = 0;

protected:
    ~IFC_ReferenceResolver() = default;
};
