// The unset construction of one partial-record field, shared by the engines that build records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include "entities/IFC_PartialEngineTables.h"
#include "entities/IFC_PartialValueTypes.h"
#include "step/schema/IFC_EntityDesc.h"

namespace ifc_fields {

inline constexpr std::uint32_t kUnsetInteger = 0x7FFFFFFFu;
inline constexpr std::uint32_t kUnsetCode = 0xFFFFFFFFu;  // BOOLEAN and LOGICAL
inline constexpr std::uint64_t kUnsetRealBits = 0x7FEFFFFFFFFFFFFFull;
inline constexpr std::uint32_t kUnsetNumberType = 2;
inline constexpr std::size_t kNumberTypeOffset = 8;  // the type word follows the 8-byte value
static_assert(offsetof(IFC_Number, type) == kNumberTypeOffset, "NUMBER type word at byte 8");
static_assert(sizeof(IFC_Number) == 16, "NUMBER takes 16 bytes");

// Fields may sit at any address the layout gives, so plain words are copied, not assigned.
template <class T>
void StoreUnset(unsigned char* field, T value) {
    std::memcpy(field, &value, sizeof value);
}

}  // namespace ifc_fields

// Constructs the field of attribute `a` at `field` unset: null references, strings and selects,
// enumeration 0, INTEGER 0x7FFFFFFF, BOOLEAN and LOGICAL 0xFFFFFFFF, REAL bit pattern
// 0x7FEFFFFFFFFFFFFF, NUMBER type word 2 (value bytes untouched), an aggregate of its class
// without a body.
inline void IFC_ConstructFieldAt(const IFC_AttributeDesc& a, unsigned char* field) {
    using namespace ifc_fields;
    switch (a.kind) {
        case IFC_AttrKind::Reference:
            new (field) IFC_Hnd();
            break;
        case IFC_AttrKind::String:
            new (field) IFC_String();
            break;
        case IFC_AttrKind::Select:
            if (a.typeIndex == static_cast<std::int16_t>(IFC_SelectType::MeasureValue)) {
                new (field) IFC_MeasureValue();
            } else {
                new (field) IFC_Select();
            }
            break;
        case IFC_AttrKind::Enumeration:
            StoreUnset<std::uint32_t>(field, 0);
            break;
        case IFC_AttrKind::Integer:
            StoreUnset(field, kUnsetInteger);
            break;
        case IFC_AttrKind::Boolean:
        case IFC_AttrKind::Logical:
            StoreUnset(field, kUnsetCode);
            break;
        case IFC_AttrKind::Real:
            StoreUnset(field, kUnsetRealBits);
            break;
        case IFC_AttrKind::Number:
            StoreUnset(field + kNumberTypeOffset, kUnsetNumberType);
            break;
        case IFC_AttrKind::Aggregate:
            kAggregateMakers[a.aggregateClass](field);
            break;
    }
}
