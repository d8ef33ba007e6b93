// SpareOpenings: the openings of an IfcWall read before that nothing claims or fills, for a door
// or window the file lost to take again in place of cutting a second hole beside them.
#include "openings/SpareOpenings.h"

#include <cmath>

#include "exchange/import/SpatialImport.h"
#include "exchange/registry/CXElementRegistry.h"
#include "step/values/IFC_AggrIter.h"
#include "step/values/Tolerances.h"

namespace {

bool IsClaimed(const IFC_Root_Hnd& handle) {
    std::int32_t type = 0;
    std::uint32_t key = 0;
    return FindElementKeyAnyType(handle, &type, &key);
}

bool IsFilled(const IFC_OpeningElement_Hnd& opening) {
    for (IFC_IBag<IFC_RelFillsElement_Hnd> it(opening.GetHasFillings()); it.HasCurrent();
         it.Next()) {
        IFC_RelFillsElement_Hnd fills;
        it.Current(fills);
        if (!fills.IsLive()) continue;
        const IFC_BuildingElement_Hnd filling = fills.GetRelatedBuildingElement();
        if (filling.IsLive() && !IsDeletedObject(IFC_Obj_Hnd(filling.Instance()))) return true;
    }
    return false;
}

}  // namespace

SpareOpenings::SpareOpenings(const IFC_Wall_Hnd& wall,
                             const std::unordered_set<const IFC_Instance*>& skipped) {
    for (IFC_IBag<IFC_RelVoidsElem_Hnd> it(wall.GetHasOpenings()); it.HasCurrent(); it.Next()) {
        IFC_RelVoidsElem_Hnd voids;
        it.Current(voids);
        if (!voids.IsLive()) continue;
        const IFC_OpeningElement_Hnd opening = voids.GetRelatedOpeningElement();
        if (!opening.IsLive() || skipped.count(opening.Instance()) != 0) continue;
        if (IsDeletedObject(IFC_Obj_Hnd(opening.Instance())) || IsClaimed(opening)) continue;
        if (!IsFilled(opening)) openings_.push_back(opening);
    }
}

void SpareOpenings::Measure(const CXOpening& filling, const OpeningWallLine& wallLine) {
    isMeasured_ = true;
    OpeningWallLine line = wallLine;
    line.thickness = filling.wallThickness;
    for (const IFC_OpeningElement_Hnd& opening : openings_) {
        const CXOpening readBack(opening, IFC_LocalPlacement_Hnd(), line, 0.0, 0.0,
                                 filling.lengthFactor, filling.angleFactor);
        if (readBack.valid != 1) continue;
        byMiddle_.emplace(readBack.position.x + readBack.width / 2.0, measured_.size());
        measured_.push_back(
            Measured{opening, readBack.width, readBack.height, readBack.position.z, false});
    }
}

IFC_OpeningElement_Hnd SpareOpenings::Take(const CXOpening& filling,
                                           const OpeningWallLine& wallLine, bool sizeFromSet,
                                           double* holeWidth) {
    if (openings_.empty()) return IFC_OpeningElement_Hnd();
    if (!isMeasured_) Measure(filling, wallLine);
    const auto fits = [&](double filled, double spare) {
        return sizeFromSet ? filled <= spare + kLengthTolerance
                           : std::fabs(filled - spare) <= kLengthTolerance;
    };
    const double middle = filling.position.x + filling.width / 2.0;
    const auto last = byMiddle_.upper_bound(middle + kLengthTolerance);
    for (auto it = byMiddle_.lower_bound(middle - kLengthTolerance); it != last; ++it) {
        Measured& spare = measured_[it->second];
        if (spare.taken || !fits(filling.width, spare.width) ||
            !fits(filling.height, spare.height) ||
            std::fabs(filling.position.z - spare.lowerEdge) > kLengthTolerance) {
            continue;
        }
        spare.taken = true;
        if (holeWidth != nullptr) *holeWidth = spare.width;
        return spare.opening;
    }
    return IFC_OpeningElement_Hnd();
}
