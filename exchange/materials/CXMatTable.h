// CXMatTable: the surface-material table of an export, one CXMaterialRec per host material.
#pragma once

#include "entities/IFC151Handles.gen.h"
#include "exchange/materials/CXMaterialRec.h"
#include "exchange/materials/CXTable.h"

class IFC_File;

// Valid once it has its four column names.
class CXMatTable : public CXTable<CXMaterialRec> {
public:
    bool IsValid() const override;

    // Adds a record, marked as in the file, for each data row of the table: the name, the host
    // material of that name (0 when none), the colour and the model's IfcMaterial of that name
    // (null when none). A colour cell the row leaves out is 0; a row without a name is skipped.
    void LoadFromTable(IFC_File& model, const IFC_Table_Hnd& table);
    // Loads the rows of the model's first IfcTable of that name; nothing when it has none.
    void LoadFromModel(IFC_File& model, const char* tableName);

    // The classification list of the table's IfcMaterial instances; null until it is set up.
    IFC_ClassificationList_Hnd classification;
};
