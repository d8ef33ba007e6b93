// CXImportContext: the state of an import walk that every import translator receives.
#pragma once

#include "entities/IFC151Handles.gen.h"

// The spatial containers the walk is in, filled by the walks before they dispatch an object.
// The import driver's own fields follow these four handles.
struct CXImportContext {
    IFC_Project_Hnd project;
    IFC_Site_Hnd site;
    IFC_Bldg_Hnd building;
    IFC_BldgStorey_Hnd storey;
};
