// The derived values that validation checks, read through the derived-aware getters of the handles.
#pragma once

#include <cstdint>

#include "entities/IFC_DerivedRedeclarations.h"

// The derived value of attribute `attribute` (0-based among the own attributes of entity
// `owner`) for `instance`. The dimensional exponents of an SI unit are not made for validation:
// exponents already kept with the unit are answered, otherwise the value is present, to be
// built on demand, whenever the unit belongs to a file that can hold it. Attributes that are
// not redeclared as derived answer no value.
IFC_DerivedValue IFC_ReadDerivedValue(IFC_Instance& instance, std::uint32_t owner,
                                      std::uint32_t attribute);
