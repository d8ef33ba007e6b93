// CXWallOpenings: the openings of an IfcWall read into the wall, each as a hole or through its
// fillings.
#include <cmath>
#include <cstdint>
#include <vector>

#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "exchange/identity/UserData.h"
#include "exchange/import/SpatialImport.h"
#include "step/values/IFC_AggrIter.h"
#include "walls/CXWall.h"
#include "walls/WallMessages.h"

namespace {

// The opening of a voids relation when it is a live IfcOpeningElement whose owner history
// records no deletion; null otherwise.
IFC_OpeningElement_Hnd UsableOpening(const IFC_RelVoidsElem_Hnd& relation) {
    if (!relation.IsLive()) return IFC_OpeningElement_Hnd();
    const IFC_OpeningElement_Hnd opening = relation.GetRelatedOpeningElement();
    if (!opening.IsKindOf(IFC_OpeningElement_Hnd::kEntityCode) ||
        IsDeletedObject(IFC_Obj_Hnd(opening.Instance()))) {
        return IFC_OpeningElement_Hnd();
    }
    return opening;
}

template <class Visit>
void ForEachUsableOpening(const IFC_Wall_Hnd& wall, Visit&& visit) {
    for (IFC_IBag<IFC_RelVoidsElem_Hnd> it(wall.GetHasOpenings()); it.HasCurrent(); it.Next()) {
        IFC_RelVoidsElem_Hnd relation;
        it.Current(relation);
        const IFC_OpeningElement_Hnd opening = UsableOpening(relation);
        if (opening.IsSet()) visit(opening);
    }
}

// Calls visit(filling) for each live element that fills the opening and is not marked deleted.
template <class Visit>
void ForEachLiveFilling(const IFC_OpeningElement_Hnd& opening, Visit&& visit) {
    for (IFC_IBag<IFC_RelFillsElement_Hnd> it(opening.GetHasFillings()); it.HasCurrent();
         it.Next()) {
        IFC_RelFillsElement_Hnd relation;
        it.Current(relation);
        if (!relation.IsLive()) continue;
        const IFC_BuildingElement_Hnd filling = relation.GetRelatedBuildingElement();
        if (!filling.IsLive() || IsDeletedObject(IFC_Obj_Hnd(filling.Instance()))) continue;
        visit(filling);
    }
}

}  // namespace

OpeningWallLine CXWall::OpeningLine(double thickness) const {
    OpeningWallLine line;
    line.radius = WallRadius;
    line.thickness = thickness;
    line.start = WallOrigin;
    line.direction = WallDirection;
    // The openings are measured from where the host wall starts, on its reference line, as the
    // export places them. A piece read without a height has no start of its own: its shift
    // onto the reference line moves the wall's origin.
    const WallParams* first = FirstPiece();
    if (WallBegin.has_value()) {
        line.start = P3Vector(WallBegin->x, WallBegin->y, WallOrigin.z);
    } else if (first != nullptr) {
        line.start = line.start + P3Vector(first->ShiftX, first->ShiftY, 0.0) * lengthFactor;
    }
    if (first != nullptr) {
        line.facesKnown = true;
        line.firstFace = WallFirstFace(first->Thickness, first->RefOffset, first->Kind);
        line.bodyThickness = first->Thickness;
    }
    // Lower edges are measured from the wall's bottom, which the profile or a segment hanging
    // from its origin may hold apart from the wall's origin.
    if (!std::isnan(WallBottom)) line.start.z = WallBottom;
    return line;
}

bool CXWall::ReadOpenings() {
    std::int32_t usableCount = 0;
    ForEachUsableOpening(wall, [&](const IFC_OpeningElement_Hnd&) { ++usableCount; });
    const WallParams* first = FirstPiece();
    const double thickness = first != nullptr ? first->Thickness : 0.0;
    std::int32_t placed = 0, filled = 0;
    ForEachUsableOpening(wall, [&](const IFC_OpeningElement_Hnd& opening) {
        ReadOpening(opening, usableCount, thickness, placed, filled);
    });
    return true;
}

void CXWall::ReadOpening(const IFC_OpeningElement_Hnd& opening, std::int32_t usableCount,
                         double thickness, std::int32_t& placed, std::int32_t& filled) {
    if (placed >= usableCount) {
        ReportWallErrorNumbers(kSuperfluousOpeningError, opening.GetNumber(), wall.GetNumber());
        return;
    }
    AttachUserData(opening, static_cast<std::uint32_t>(OpeningTypeId()), opening.GetNumber());
    const std::int32_t filledBefore = filled;
    ForEachLiveFilling(opening, [&](const IFC_BuildingElement_Hnd& filling) {
        ++filled;
        ReadFilling(opening, filling, usableCount, thickness, placed);
    });
    if (filled != filledBefore) return;
    if (placed >= usableCount) {
        ReportWallErrorNumbers(kSuperfluousOpeningError, opening.GetNumber(), wall.GetNumber());
        return;
    }
    CXOpening hole(opening, IFC_LocalPlacement_Hnd(), OpeningLine(thickness), 0.0, 0.0,
                   lengthFactor, angleFactor);
    if (hole.valid != 1) return;
    hole.openingHandle = opening;
    openings.Append(hole);
    ++placed;
}

std::vector<const IFC_Instance*> OpeningsReadingSkips(const IFC_Wall_Hnd& wall) {
    // The count of ReadOpenings: every door and window placed, and every opening without usable
    // fillings, takes a place; what comes beyond the usable openings is skipped.
    std::vector<const IFC_Instance*> skipped;
    std::int32_t usableCount = 0;
    ForEachUsableOpening(wall, [&](const IFC_OpeningElement_Hnd&) { ++usableCount; });
    std::int32_t placed = 0;
    ForEachUsableOpening(wall, [&](const IFC_OpeningElement_Hnd& opening) {
        if (placed >= usableCount) {
            skipped.push_back(opening.Instance());
            return;
        }
        bool filled = false;
        bool made = false;
        ForEachLiveFilling(opening, [&](const IFC_BuildingElement_Hnd& filling) {
            filled = true;
            const bool known = filling.IsKindOf(IFC_Door_Hnd::kEntityCode) ||
                               filling.IsKindOf(IFC_Window_Hnd::kEntityCode);
            if (!known || placed >= usableCount) return;
            ++placed;
            made = true;
        });
        if (filled) {
            if (!made) skipped.push_back(opening.Instance());
            return;
        }
        if (placed >= usableCount) {
            skipped.push_back(opening.Instance());
            return;
        }
        ++placed;
    });
    return skipped;
}
