// CXMatTable: the surface-material table of an export, one CXMaterialRec per host material.
#include "exchange/materials/CXMatTable.h"

#include "addon/elements/Attributes.h"
#include "exchange/materials/MaterialTableRows.h"
#include "exchange/materials/TableRowReader.h"
#include "exchange/materials/TableVocabulary.h"
#include "step/file/IFC_File.h"

bool CXMatTable::IsValid() const {
    return IsMarkedValid() && GetColumnCount() == kMaterialColumnCount;
}

void CXMatTable::LoadFromTable(IFC_File& model, const IFC_Table_Hnd& table) {
    // Reading the rows would otherwise move the table, and another could become the first.
    const IFC_ReorderSuspension keepOrder(model);
    ForEachTableRow(table, TableRowKind::kMaterial, TableRowStart::kDefaults, TableRowValues{},
                    [&](const TableRowValues& values) {
                        CXMaterialRec record;
                        FindIfcMaterialByName(model, values.name, &record.material);
                        record.hostIndex = static_cast<std::uint16_t>(FindMaterial(values.name));
                        record.name = values.name;
                        record.red = values.colour[0];
                        record.green = values.colour[1];
                        record.blue = values.colour[2];
                        record.inFile = 1;
                        AddRecord(record);
                    });
}

void CXMatTable::LoadFromModel(IFC_File& model, const char* tableName) {
    IFC_Table_Hnd table;
    if (FindIfcTable(model, tableName, &table) != 0) LoadFromTable(model, table);
}
