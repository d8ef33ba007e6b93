// CXOpenedLeaves: the frames the file last opened gave the leaves of its doors and windows.
#include "exchange/identity/CXOpenedLeaves.h"

void CXOpenedLeaves::Note(const char* id, const CXLeafPlace& place) {
    if (id == nullptr || id[0] == '\0') return;
    places_.insert_or_assign(GlobalIdKeyOf(id), place);
}

bool CXOpenedLeaves::Find(const char* id, CXLeafPlace* place) const {
    if (id == nullptr || id[0] == '\0') return false;
    const auto found = places_.find(GlobalIdKeyOf(id));
    if (found == places_.end()) return false;
    *place = found->second;
    return true;
}
