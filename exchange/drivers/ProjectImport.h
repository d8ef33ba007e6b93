// ProjectImport: the import of the project and of its sites, the top of the import walk.
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"
#include "exchange/import/CXImportContext.h"

// Imports the context's site: its UserData (kind 50), its identity, the host element of its
// geometry, then the buildings and other objects it contains.
void ProcessIFCSite(CXImportContext& context);
// Prepares record i as the host element of the site's B-rep: the element its parameter sets
// describe (an object when there are none), a mesh when the record is one and the solid fits,
// else an object of a generated library part. False when the site has no B-rep or the element
// cannot be prepared; then no element is to be created.
bool SiteGeometryToElement(const IFC_Site_Hnd& site, ElemRecords records, std::int32_t i);

// Imports the context's project: identity, UserData (kind 52), units, team, and the objects
// its project containers hold.
void ImportProject(CXImportContext& context);
