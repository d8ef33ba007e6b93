// CXFillTable: the fill table of an export, one CXFillRec per host fill.
#include "exchange/CXFillTable.h"

#include "exchange/TableVocabulary.h"

bool CXFillTable::IsValid() const {
    return IsMarkedValid() && GetColumnCount() == kFillColumnCount;
}
