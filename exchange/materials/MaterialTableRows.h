// MaterialTableRows: the surface-material and fill tables written as IfcTable rows, and IfcMaterial lookup by name.
#pragma once

#include "entities/IFC151Handles.gen.h"

class CXFillTable;
class CXMatTable;
class IFC_File;

// The first IfcMaterial of the model's first live IfcProjectMaterialRegistry whose name equals
// the text, letter case ignored; false, material untouched, when there is none. A null name on
// either side never matches.
bool FindIfcMaterialByName(IFC_File& model, const char* name, IFC_Mat_Hnd* material);

// Writes a data row (IsHeading FALSE) for every record whose row is not in the file yet, in
// record order, and appends the record's IfcMaterial to registered. The rows follow the rows of
// the existing table when one is given; otherwise a new IfcTable (a new GlobalId, the table's
// name) holds a heading row of the column names and then the data rows. Nothing is made when no
// record needs a row. Answers the table written into; null when nothing was written.
//   material row: IfcDescriptiveMeasure name, IfcParameterValue red, green, blue
//   fill row: IfcDescriptiveMeasure name, IfcInteger type, eight IfcInteger pattern bytes, each
//   taken as a signed 8-bit value
IFC_Table_Hnd WriteMaterialTable(IFC_File& file, const CXMatTable& table,
                                 const IFC_Table_Hnd& existing, xL<IFC_Mat_Hnd>* registered);
IFC_Table_Hnd WriteFillTable(IFC_File& file, const CXFillTable& table,
                             const IFC_Table_Hnd& existing, xL<IFC_Mat_Hnd>* registered);

