// Host walls, doors and windows made for the tests of doors and windows built from the host.
#pragma once

#include <cstdint>
#include <cstring>

#include "addon/elements/CXElemRecord.h"
#include "addon/elements/ElementBuilders.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementMemo.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementUserData.h"
#include "addon/elements/ElementViews.h"

// A door or window as the host holds it: its part (null: none, an empty hole), sizes, left edge,
// sill and reveal, and the three flag bytes: mirrored (door only), opening side, reference side.
struct HostFillingSpec {
    const char* part = "IFC_SimpleDoor";
    double width = 0.9;
    double height = 2.1;
    double leftEdge = 1.0;
    double sill = 0.0;
    double reveal = 0.1;
    std::uint8_t mirrored = 0;
    std::uint8_t openingSide = 0;
    std::uint8_t referenceSide = 0;
    // Written over the library-part index after the build when not 0: a part that is missing.
    std::int32_t libIndex = 0;
    // The user data the element is created with, when given.
    const char* globalId = nullptr;
    std::uint32_t instanceNumber = 0;
};

// Creates a straight wall from (0, 0) to (length, 0); answers its index.
inline std::int32_t CreateHostWall(double length) {
    ElemRecords records = AllocRecords(1);
    GetElementDefaults(records, 0, WallTypeId(), false);
    std::uint8_t* wall = GetRecordPtr(records, 0)->element;
    const double line[4] = {0.0, 0.0, length, 0.0};
    std::memcpy(wall + 208, line, sizeof line);
    const std::int32_t index =
        CreateRecordElement(records, 0) == 0 ? GetRecordIndex(records, 0) : -1;
    FreeRecords(&records);
    return index;
}

// Creates the door (type DoorTypeId()) or window in the wall; answers its index (-1 on failure).
inline std::int32_t CreateHostFilling(std::int32_t type, std::int32_t wall,
                                      const HostFillingSpec& spec) {
    ElemRecords records = AllocRecords(1);
    GetElementDefaults(records, 0, type, false);
    CXElemRecord* record = GetRecordPtr(records, 0);
    if (type == DoorTypeId()) {
        reinterpret_cast<DoorView*>(record->view)->referenceSide = spec.referenceSide;
        *GetDoorMirrorFlag(records, 0) = spec.mirrored;
        BuildDoor(records, 0, spec.part, "D", 0, spec.leftEdge, 0.0, spec.sill, spec.width,
                  spec.height, spec.reveal, spec.openingSide, false);
    } else {
        reinterpret_cast<WindowView*>(record->view)->referenceSide = spec.referenceSide;
        BuildWindow(records, 0, spec.part, "W", 0, spec.leftEdge, 0.0, spec.sill, spec.width,
                    spec.height, spec.reveal, spec.openingSide, false);
    }
    if (spec.part == nullptr) std::memset(record->element + 208, 0, 4);
    if (spec.libIndex != 0) std::memcpy(record->element + 208, &spec.libIndex, 4);
    SetRecordOwnerIndex(records, 0, wall);
    const std::int32_t code =
        spec.globalId != nullptr
            ? CreateRecordElementWithUserData(records, 0, spec.globalId, spec.instanceNumber)
            : CreateRecordElement(records, 0);
    const std::int32_t index = code == 0 ? GetRecordIndex(records, 0) : -1;
    FreeRecordMemo(records, 0);
    FreeRecords(&records);
    return index;
}
