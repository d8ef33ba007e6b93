// CXWallFillings: the doors and windows that fill the openings of a wall: each filling counts as
// met, and makes no host record of its own.
#include "walls/CXWall.h"

void CXWall::ReadFilling(const IFC_OpeningElement_Hnd&, const IFC_BuildingElement_Hnd&,
                         std::int32_t, double, std::int32_t&) {}

std::int32_t CXWall::FillingRecordCount() const { return 0; }

std::int32_t CXWall::MakeFillingRecords(ElemRecords, std::int32_t, std::uint16_t) const {
    return 0;
}
