// CXMatTable: the surface-material table of an export, one CXMaterialRec per host material.
#pragma once

#include "entities/IFC151Handles.gen.h"
#include "exchange/CXMaterialRec.h"
#include "exchange/CXTable.h"

// Valid once it has its four column names.
class CXMatTable : public CXTable<CXMaterialRec> {
public:
    bool IsValid() const override;

    // The classification list of the table's IfcMaterial instances; null until it is set up.
    IFC_ClassificationList_Hnd classification;
};
