// CXFillTable: the fill table of an export, one CXFillRec per host fill.
#pragma once

#include "entities/IFC151Handles.gen.h"
#include "exchange/materials/CXFillRec.h"
#include "exchange/materials/CXTable.h"

class IFC_File;

// Valid once it has its ten column names.
class CXFillTable : public CXTable<CXFillRec> {
public:
    bool IsValid() const override;

    // Adds a record, marked as in the file, for each data row of the table: the name, the host
    // fill of that name (0 when none), the type, the pattern and the model's IfcMaterial of that
    // name (null when none). A type cell the row leaves out is the unset integer, a pattern cell
    // 0; a row without a name is skipped.
    void LoadFromTable(IFC_File& model, const IFC_Table_Hnd& table);
    // Loads the rows of the model's first IfcTable of that name; nothing when it has none.
    void LoadFromModel(IFC_File& model, const char* tableName);

    // The classification list of the table's IfcMaterial instances; null until it is set up.
    IFC_ClassificationList_Hnd classification;
};
