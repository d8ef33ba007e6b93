// TableRowReader: the reader of one row of the surface-material and fill tables.
#pragma once

#include <cstdint>

#include "addon/elements/Attributes.h"
#include "entities/IFC151Handles.gen.h"
#include "exchange/materials/TableVocabulary.h"
#include "step/values/IFC_AggrIter.h"

class IFC_File;

enum class TableRowKind { kMaterial, kFill };

// The values of one data row. The reader overwrites only what a row holds, so a cell that is
// missing or of another measure type keeps the value the reader was given.
struct TableRowValues {
    char name[kAttributeNameSize] = {};
    double colour[3] = {};
    std::int32_t fillType = 0;
    std::uint8_t pattern[8] = {};
};

// Reads a data row into the values: the name from the first cell, an IfcDescriptiveMeasure cut
// to 31 characters; for a material row cells 2 to 4 that are IfcParameterValue give red, green
// and blue; for a fill row cell 2 that is an IfcInteger gives the fill type and cells 3 to 10
// that are IfcInteger give the low 8 bits of the pattern bytes. False, values untouched, for a
// heading row (IsHeading set and not FALSE) and for a row without a non-empty name.
bool ReadTableRow(const IFC_TableRow_Hnd& row, TableRowKind kind, TableRowValues* values);

// How the rows of one table share their values.
enum class TableRowStart {
    kPreviousRow,  // a cell a row leaves out keeps the previous row's value (zero before the first)
    kDefaults,     // every row starts from the given values
};

// Calls onRow(values) for each data row of the table, in row order, with the values ReadTableRow
// made of it; start gives the values before the first row, or before every row.
template <typename OnRow>
void ForEachTableRow(const IFC_Table_Hnd& table, TableRowKind kind, TableRowStart mode,
                     const TableRowValues& start, OnRow&& onRow) {
    TableRowValues values = start;
    IFC_TableRow_Hnd row;
    for (IFC_IList<IFC_TableRow_Hnd> rows(table.GetRows()); rows.HasCurrent(); rows.Next()) {
        rows.Current(row);
        if (mode == TableRowStart::kDefaults) values = start;
        if (ReadTableRow(row, kind, &values)) onRow(static_cast<const TableRowValues&>(values));
    }
}

// Finds the first IfcTable of the model (in instance order) whose Name equals the name, ASCII
// case ignored: answers 2 and stores it in *table, else 0 with *table untouched.
std::int32_t FindIfcTable(IFC_File& model, const char* name, IFC_Table_Hnd* table);
