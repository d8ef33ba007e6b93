// CXWallFillings: the doors and windows that fill the openings of a wall, read into the wall and
// made host doors and windows.
#include <cstdint>

#include "addon/elements/ElementTypeIds.h"
#include "exchange/identity/UserData.h"
#include "exchange/projectdata/CXProjectData.h"
#include "openings/OpeningMessages.h"
#include "walls/CXWall.h"
#include "walls/WallMessages.h"

namespace {

// Notes the frame the filling's leaf was read in, by which a save tells whether a file still
// holds the leaf the host element was read from. A filling without a placement is not noted.
void NoteOpenedLeaf(const CXFilling& filling, const IFC_LocalPlacement_Hnd& placement) {
    CXProjectData* data = FindProjectData();
    if (data == nullptr || !placement.IsLive()) return;
    const LocalTran& leaf = filling.transform;
    data->openedLeaves.Note(filling.fillingGlobalId,
                            CXLeafPlace{leaf.Origin(), leaf.TransformDirection(P3Vector::ZAxis),
                                        leaf.TransformDirection(P3Vector::XAxis)});
}

}  // namespace

void CXWall::ReadFilling(const IFC_OpeningElement_Hnd& opening,
                         const IFC_BuildingElement_Hnd& filling, std::int32_t usableCount,
                         double thickness, std::int32_t& placed) {
    const bool isDoor = filling.IsKindOf(IFC_Door_Hnd::kEntityCode);
    if (!isDoor && !filling.IsKindOf(IFC_Window_Hnd::kEntityCode)) {
        ReportUnknownFiller(filling.GetNumber());
        return;
    }
    if (placed >= usableCount) {
        ReportWallErrorNumbers(kSuperfluousOpeningError, opening.GetNumber(), wall.GetNumber());
        return;
    }
    const OpeningWallLine line = OpeningLine(thickness);
    const IFC_LocalPlacement_Hnd fillingPlacement = filling.GetLocalPlacement();
    if (isDoor) {
        AttachUserData(filling, static_cast<std::uint32_t>(WallOpeningKindId()),
                       filling.GetNumber());
        const CXDoor door(opening, IFC_Door_Hnd(filling.Instance()), fillingPlacement, line, 0.0,
                          0.0, lengthFactor, angleFactor);
        if (door.valid != 1) return;
        NoteOpenedLeaf(door, fillingPlacement);
        doors.Append(door);
    } else {
        AttachUserData(filling, static_cast<std::uint32_t>(WallFillingKindId()),
                       filling.GetNumber());
        const CXWindow window(opening, IFC_Window_Hnd(filling.Instance()), fillingPlacement, line,
                              0.0, 0.0, lengthFactor, angleFactor);
        if (window.valid != 1) return;
        NoteOpenedLeaf(window, fillingPlacement);
        windows.Append(window);
    }
    ++placed;
}

std::int32_t CXWall::FillingRecordCount() const { return doors.Count() + windows.Count(); }

std::int32_t CXWall::MakeFillingRecords(ElemRecords records, std::int32_t first,
                                        std::uint16_t layer) {
    std::int32_t next = first;
    for (std::int32_t k = 0; k < doors.Count(); ++k) {
        CXDoor& door = doors.GetAt(k);
        door.layerIndex = layer;
        door.CreateHostDoor(records, next++);
    }
    for (std::int32_t k = 0; k < windows.Count(); ++k) {
        CXWindow& window = windows.GetAt(k);
        window.layerIndex = layer;
        window.CreateHostWindow(records, next++);
    }
    return next - first;
}
