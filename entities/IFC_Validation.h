// The one engine that validates instances against the attribute descriptions of their entities.
#pragma once

#include <cstdint>

struct IFC_Instance;

// Validates an instance of a single leaf: the own-attribute checks of every entity of the leaf's
// supertype chain, root first, all of them even after one has failed. Answers true when no error
// was reported (warnings do not count); a user-defined instance answers true without a message.
bool IFC_ValidateAs(IFC_Instance& instance);

// Validates an instance of several leaves: every entity its type holds, in ascending entity
// index, once each. A type that holds no partial record reports 20055 and answers false.
bool IFC_ValidateComplex(IFC_Instance& instance);

// Checks the own explicit attributes of entity `entity` of an instance that holds it: presence
// of required values, the type of references and select values, aggregate sizes and elements,
// string widths, then the attributes the entity redeclares as derived and its bounded inverse
// attributes. Every finding is reported with the instance number and the attribute's 1-based
// position in the entity's full attribute list; the checks go on after a failure. Attributes
// whose description is unconfirmed (marked inferred or UNKNOWN in the schema) are not checked.
bool IFC_ValidatePartial(IFC_Instance& instance, std::uint32_t entity);
