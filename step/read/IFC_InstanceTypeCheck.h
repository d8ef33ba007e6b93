// The check of an instance type's entity set against the schema's supertype rules.
#pragma once

#include <cstdint>

struct IFC_EntityDesc;
struct IFC_InstanceType;

// Checks that every entity of `type` comes with its supertypes (20017), that no two subtypes of
// one ONEOF list are present (20018), that supertype expressions hold (20021, 20022), that no
// abstract entity stands without one of its subtypes (20019) and that all entities are related
// (20020, reported once). Messages name the instance being read ("Reading instance #n: ") and
// every violation found. A failing type gets the leaf "none" and the answer is false; a valid
// type whose leaf is undetermined gets its leaf. `order` is the schema order, null-terminated.
// The check keeps its state in the one type-check context and is not reentrant.
bool IFC_ValidateInstanceType(IFC_InstanceType& type, IFC_EntityDesc* const* order,
                              std::uint32_t instanceNumber);
