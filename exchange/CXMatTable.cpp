// CXMatTable: the surface-material table of an export, one CXMaterialRec per host material.
#include "exchange/CXMatTable.h"

#include "exchange/TableVocabulary.h"

bool CXMatTable::IsValid() const {
    return IsMarkedValid() && GetColumnCount() == kMaterialColumnCount;
}
