// The one creation engine behind every creator: a new instance of one leaf entity from values.
#pragma once

#include <cstdint>

class xIF;
struct IFC_Instance;

// Makes a new instance of leaf entity `leaf` in `file` and answers its record. `args` holds
// one pointer per explicit attribute of the leaf's supertype chain, root first, in declaration
// order: IFC_Hnd for references, IFC_Select or IFC_MeasureValue for selects, IFC_AnyAggr for
// aggregates, IFC_String, or the 32-bit, REAL or NUMBER value; a null pointer leaves the field
// unset (attributes redeclared as derived). Values are shared, not copied. The record gets the
// next number, becomes the file's current instance, registers the back-references of its
// forward attributes, gets its footprint and joins the list at its recent end; swapping may
// follow. Nothing is checked or reported. Null only for an entity without a type.
IFC_Instance* IFC_CreateInstance(xIF& file, std::uint32_t leaf, const void* const* args);
