// CXDoor: a door that fills an opening of a wall, read from an IfcDoor and made a host door.
#pragma once

#include <cstdint>

#include "openings/CXFilling.h"

// The library-part code of a door without a known part.
constexpr std::uint32_t kNoDoorPartCode = 7;

class CXDoor final : public CXFilling {
public:
    // An empty door: library-part code 7, hinge at start, swinging to the interior.
    CXDoor();
    // The door of the opening: the opening part and the door's identity, reveal and side flag
    // (CXFilling), its property set (ReadPropertySets) and, when no set was recognised or
    // "Pset_DoorType" was met, the values of its type property set: frame sizes (divided by
    // lengthFactor), HingeAtStart, SwingToInterior and RefSide; a value the file lacks keeps its
    // default.
    CXDoor(const IFC_OpeningElement_Hnd& opening, const IFC_Door_Hnd& door,
           const IFC_LocalPlacement_Hnd& doorPlacement, const OpeningWallLine& wall, double originX,
           double originY, double lengthFactor, double angleFactor);
    // Construction from the host (FillingFromHost.cpp).
    // The host door of that index in a wall of the given thickness (host units): its size,
    // position, reveal and side in the wall, GlobalId, registered IFC instance and the
    // property-set object of its library part; valid only when it and its part could be read.
    CXDoor(std::int32_t hostIndex, double wallThickness, double lengthFactor, double angleFactor);
    CXDoor(const CXDoor& other);
    CXDoor& operator=(const CXDoor& other);

    std::int32_t GetKind() const override { return 2; }

    // Makes record i a host door from the host's default door: by its property set's part with
    // the set's values in its parameters, the left-handed flag from the set; or, without a set,
    // by the part its element parameters name (left-handed when hinge and swing differ), by a
    // generated part of its B-rep body that holds the opening's wall hole, or as
    // "IFC_SimpleDoor". The record gets the door's instance number and GlobalId. Answers true.
    bool CreateHostDoor(ElemRecords records, std::int32_t i) const;

    // Back to the defaults of a door list's elements: hinge at start, swinging to the interior,
    // no chain word, host index or property set, library-part code 7, type code 1, and the
    // door when one is given; RefSide stays.
    void InitListElement(const IFC_Door_Hnd& door);

    std::uint8_t HingeAtStart = 1;
    std::uint8_t SwingToInterior = 1;
    std::uint8_t RefSide = 0;

private:
    void AssignKindFields(const CXFilling& source) override;
    void ReadTypeSet();
};
