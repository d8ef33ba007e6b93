// CXFillTable: the fill table of an export, one CXFillRec per host fill.
#pragma once

#include "entities/IFC151Handles.gen.h"
#include "exchange/CXFillRec.h"
#include "exchange/CXTable.h"

// Valid once it has its ten column names.
class CXFillTable : public CXTable<CXFillRec> {
public:
    bool IsValid() const override;

    // The classification list of the table's IfcMaterial instances; null until it is set up.
    IFC_ClassificationList_Hnd classification;
};
