// CXFillTable: the fill table of an export, one CXFillRec per host fill.
#include "exchange/materials/CXFillTable.h"

#include "addon/elements/Attributes.h"
#include "exchange/materials/MaterialTableRows.h"
#include "exchange/materials/TableRowReader.h"
#include "exchange/materials/TableVocabulary.h"
#include "step/file/IFC_File.h"
#include "step/values/IFC_Primitives.h"

bool CXFillTable::IsValid() const {
    return IsMarkedValid() && GetColumnCount() == kFillColumnCount;
}

void CXFillTable::LoadFromTable(IFC_File& model, const IFC_Table_Hnd& table) {
    // Reading the rows would otherwise move the table, and another could become the first.
    const IFC_ReorderSuspension keepOrder(model);
    TableRowValues start;
    start.fillType = IFC_Int::kUnset;
    ForEachTableRow(table, TableRowKind::kFill, TableRowStart::kDefaults, start,
                    [&](const TableRowValues& values) {
                        CXFillRec record;
                        FindIfcMaterialByName(model, values.name, &record.material);
                        record.fillIndex = static_cast<std::uint16_t>(FindFill(values.name));
                        record.name = values.name;
                        record.fillType = static_cast<std::uint32_t>(values.fillType);
                        record.SetPatterns(values.pattern);
                        record.inFile = 1;
                        AddRecord(record);
                    });
}

void CXFillTable::LoadFromModel(IFC_File& model, const char* tableName) {
    IFC_Table_Hnd table;
    if (FindIfcTable(model, tableName, &table) != 0) LoadFromTable(model, table);
}
