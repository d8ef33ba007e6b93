// ImportDispatcher: hands each object met by an import walk to the translator of its entity code.
#pragma once

#include <cstdint>

#include "exchange/import/CXImportContext.h"

// A translator turns one object into host elements.
using ImportTranslator = void (*)(CXImportContext& context, const IFC_Obj_Hnd& object);

// Entity codes that the dispatcher hands on; every other code is skipped.
constexpr std::uint32_t kFirstDispatchedCode = 19;
constexpr std::uint32_t kLastDispatchedCode = 185;

// Makes `translator` the one of an entity code, replacing the one there; the translators fill
// the table at start-up (a namespace-scope constant holds the answer). False, and nothing
// installed, for a code outside kFirstDispatchedCode to kLastDispatchedCode or a null
// translator.
bool InstallImportTranslator(std::uint32_t entityCode, ImportTranslator translator);

// Calls the translator of the object's leaf entity (not of a supertype) with the context. A null
// handle, an instance without a leaf entity and a code without translator do nothing. The object
// kinds that an import does not process (projects, sites, buildings, storeys, zones, groups,
// processes and the like) are reported as such; a plain IfcProduct is counted.
void DispatchImportObject(const IFC_Obj_Hnd& object, CXImportContext& context);
