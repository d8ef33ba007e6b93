// ImportReports: what an import does with the objects it does not turn into host elements.
#pragma once

#include "exchange/import/CXImportContext.h"

// Writes warning 28 of string list 132 with the object's instance number, leaf entity code and
// entity name, and creates nothing. A null or deleted handle, or one without a leaf entity, is
// reported as number 0 (a deleted one) and code 187 "IFC__NONE_PIT".
void ReportUnprocessedObject(const CXImportContext& context, const IFC_Obj_Hnd& object);

// A plain IfcProduct: nothing is created or reported.
void CountProduct();
