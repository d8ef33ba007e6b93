// The explicit attributes that subtypes redeclare as derived, and how their derived values are
// checked.
#pragma once

#include <cstdint>

struct IFC_Instance;

// How the derived value of a redeclaration is checked.
enum class IFC_DerivedCheckKind : std::uint8_t {
    NotChecked,      // the value is not examined
    RequiredSelect,  // required; the instance must be a member of the select in `type`
    RequiredEntity,  // required; the instance must hold the entity in `type`
    PresentEntity,   // only when a value is present: the instance must hold the entity in `type`
};

// One redeclaration: entity `redeclaring` redeclares attribute `attribute` (0-based among the
// own attributes of `owner`) as derived. `type` is an entity index or an IFC_SelectType value.
struct IFC_DerivedRedeclaration {
    std::uint32_t redeclaring;
    std::uint32_t owner;
    std::uint32_t attribute;
    IFC_DerivedCheckKind check;
    std::uint32_t type;
};

// The redeclarations of the schema, by redeclaring entity index.
const IFC_DerivedRedeclaration* IFC_DerivedRedeclarations(std::uint32_t& count) noexcept;

// The value of a derived attribute as validation sees it: whether one is derived, and the
// instance it refers to (for a select, the selected instance). A present value without an
// instance is one that is built on demand, always of the declared type.
struct IFC_DerivedValue {
    bool present = false;
    IFC_Instance* instance = nullptr;
};

// Reads the derived value of attribute `attribute` (0-based among the own attributes of `owner`).
using IFC_DerivedValueReader = IFC_DerivedValue (*)(IFC_Instance& instance, std::uint32_t owner,
                                                    std::uint32_t attribute);

// Installs the reader of derived values that validation asks; null removes it. Without a reader
// the derived values are not checked.
void IFC_InstallDerivedValueReader(IFC_DerivedValueReader reader) noexcept;
IFC_DerivedValueReader IFC_GetDerivedValueReader() noexcept;
