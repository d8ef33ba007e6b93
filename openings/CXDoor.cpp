// CXDoor: a door read from an IfcDoor, copied into its wall and made a host door.
#include "openings/CXDoor.h"

#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "exchange/properties/TypePsets.h"

namespace {

constexpr const char* kDoorTypeSetName = "Pset_DoorType";

}  // namespace

CXDoor::CXDoor() : CXFilling(kNoDoorPartCode) {}

CXDoor::CXDoor(const IFC_OpeningElement_Hnd& opening, const IFC_Door_Hnd& door,
               const IFC_LocalPlacement_Hnd& doorPlacement, const OpeningWallLine& wall,
               double originX, double originY, double lengthFactor, double angleFactor)
    : CXFilling(opening, door, doorPlacement, wall, originX, originY, lengthFactor, angleFactor,
                kNoDoorPartCode) {
    if (NeedsTypeSet(kDoorTypeSetName)) ReadTypeSet();
}

CXDoor::CXDoor(const CXDoor& other) : CXDoor() { AssignFrom(other); }

CXDoor& CXDoor::operator=(const CXDoor& other) {
    if (this != &other) AssignFrom(other);
    return *this;
}

void CXDoor::AssignKindFields(const CXFilling& source) {
    const auto& door = static_cast<const CXDoor&>(source);
    HingeAtStart = door.HingeAtStart;
    SwingToInterior = door.SwingToInterior;
    RefSide = door.RefSide;
}

void CXDoor::ReadTypeSet() {
    bool hingeAtStart = HingeAtStart != 0;
    bool swingToInterior = SwingToInterior != 0;
    bool refSide = RefSide != 0;
    ReadDoorTypePset(IFC_Door_Hnd(element.Instance()), nullptr, &frameWidth, &frameDepth,
                     &hingeAtStart, &swingToInterior, &refSide);
    HingeAtStart = hingeAtStart ? 1 : 0;
    SwingToInterior = swingToInterior ? 1 : 0;
    RefSide = refSide ? 1 : 0;
    frameWidth /= lengthFactor;
    frameDepth /= lengthFactor;
}

bool CXDoor::CreateHostDoor(ElemRecords records, std::int32_t i) const {
    ClearRecord(records, i);
    GetElementDefaults(records, i, DoorTypeId(), false);
    DoorView* view = GetDoorRecord(records, i, 1.0);
    std::uint8_t* leftHanded = GetDoorMirrorFlag(records, i);
    if (view == nullptr || leftHanded == nullptr) return true;
    view->reveal = 0;
    view->hingeAtStart = 1;
    view->swingToInterior = 1;
    view->referenceSide = sideFlag;
    *leftHanded = 0;
    const bool bySet = libPartName.Length() > 0 && pset != nullptr;
    if (bySet) *leftHanded = pset->IsLeftHanded() ? 1 : 0;
    const HostRecordPlan plan = PlanHostRecord(records, i, bySet, view->referenceSide);
    if (plan.part == HostPartKind::ElementParameters) {
        *leftHanded = view->hingeAtStart != view->swingToInterior ? 1 : 0;
    }
    BuildHostRecord(records, i, plan, "IFC_SimpleDoor", &BuildDoor);
    return true;
}
