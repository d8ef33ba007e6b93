// CXFilling: what a door and a window that fill an opening of a wall have in common.
#pragma once

#include <cstdint>
#include <memory>

#include "addon/elements/CXElemRecord.h"
#include "addon/elements/ElementBuilders.h"
#include "entities/IFC151Handles.gen.h"
#include "openings/CXOpening.h"
#include "openings/Pset_OpeningCommon.h"

// The opening part (CXOpening) holds the opening element's identity, its size and position in
// the wall, the frame sizes, the reveal and the side flag; the filling adds its own IFC element,
// identity and property-set object. CXDoor and CXWindow add what only they have.
class CXFilling : public CXOpening {
public:
    CXFilling(const CXFilling&) = delete;
    CXFilling& operator=(const CXFilling&) = delete;
    ~CXFilling() override = default;

    // Copies the opening part of source and, when source is of this object's kind, the
    // filling's own fields (AssignKindFields), the property set as a clone of source's (none when
    // source has none).
    void AssignFrom(const CXOpening& source);

    // Sets the reveal and the side flag from where the filling placement puts the leaf in the
    // opening's extrusion: its distance (host units) from the extrusion's start face, or, in a
    // straight wall, from the face where the extrusion enters the wall when the opening begins
    // before the wall or inside it and the leaf lies in the wall; measured from the other face,
    // with the side flag set, when the leaf's X axis runs against the face's. A distance above
    // 1e-5 and below the wall's thickness becomes the reveal, one within 1e-5 of the thickness
    // the thickness; any other leaves the reveal as it is. The wall line's frames, when given,
    // stand for the opening's and the filling's placements.
    void LocateLeafInWall(const IFC_OpeningElement_Hnd& opening,
                          const IFC_LocalPlacement_Hnd& fillingPlacement,
                          const OpeningWallLine& wall);
    // In a curved wall whose faces are known, the distance is measured along the radius through
    // the middle of the opening, from the outer face to the leaf's plane, and the leaf is turned
    // when its X axis runs clockwise round the arc's centre; a leaf out of the wall counts at
    // the nearer face. False, nothing set, in any other wall.
    bool LocateLeafInCurvedWall(const LocalTran& leafTran, const OpeningWallLine& wall);
    // Takes a leaf's distance from the first face (host units) as the reveal, from the other face
    // with the side flag set when the leaf is turned, within the limits LocateLeafInWall gives.
    void TakeLeafDistance(double distance, bool turned, double thickness);

    // Walks the shared sets of the element's type definitions (each type definition also enters
    // PropertyTypeDefCache) and answers whether a set was recognised or typeSetName was met. At
    // typeSetName (letter case ignored) the walk stops and nameBuffer (kPsetNameSize bytes)
    // receives typeSetName. A set PsetFromName knows replaces the property set (an earlier one
    // is deleted) and the library-part name, fills the new one from the shared set and then from
    // the occurrence set of its type definition, turns the side flag over when it opens outward,
    // and leaves its name in nameBuffer. Unknown sets are skipped and the walk goes on.
    bool ReadPropertySets(const char* typeSetName, char* nameBuffer);

    // Whether the import makes the host element, when it takes no part from its set (bySet
    // false), of a part generated from its B-rep body (PlanHostRecord): its element is usable,
    // names no library part by its parameter sets and has a valid B-rep body with faces (a body
    // of extruded solids alone gives none). Where the leaf's plane is known such a part stands in
    // it and the host element keeps the leaf's reveal and side; elsewhere the part holds the leaf
    // where it stands, and the host element has no reveal and no side.
    bool TakesBrepWallHolePart(bool bySet) const;

    // The IfcDoor or IfcWindow registered for the host element on export; null after import.
    IFC_Root_Hnd registeredHandle;
    // The instance number and GlobalId of the IfcDoor or IfcWindow.
    std::uint32_t fillingNumber = 0;
    char fillingGlobalId[28] = {};
    // The IfcDoor or IfcWindow read; null for one built from a host element.
    IFC_BuildingElement_Hnd element;
    // On export, the host index of the next filling of the same kind in the wall.
    std::uint32_t hostAuxWord = 0;
    // On export, the host element index when the body is to be written.
    std::uint32_t hostIndex = 0;
    std::uint32_t libPartCode = 0;
    std::unique_ptr<Pset_OpeningCommon> pset;
    std::uint32_t typeCode = 1;
    // On export, the host element stands, with its wall, as the open made it of the file's
    // element: its FillingDigest is the one the open noted for its GlobalId.
    bool asOpened = false;
    // On export, the GlobalId the host element carries from the file it was read from, by which
    // the open noted its digests; empty without.
    char openedGlobalId[28] = {};

protected:
    // How the host record of a filling is made: with its property set's part, with the part its
    // element parameters name, with a part generated from its B-rep body and the opening's wall
    // hole, or as the simple part.
    enum class HostPartKind { PropertySet, ElementParameters, WallHole, Simple };
    struct HostRecordPlan {
        HostPartKind part;
        double reveal;
    };
    using FillingBuilder = decltype(&BuildDoor);

    // The fields only a door or only a window has, from a source of the same kind.
    virtual void AssignKindFields(const CXFilling& source) = 0;
    // ReadPropertySets, answering whether the type set is to be read as well: when no set was
    // recognised or typeSetName was met.
    bool NeedsTypeSet(const char* typeSetName);

    // An empty filling with the given library-part code for "no known part".
    explicit CXFilling(std::uint32_t noPartCode);
    // The opening part from the opening element with the filling placement as its own frame
    // (CXOpening), the element and its identity, the reveal and side flag (LocateLeafInWall);
    // the layer index 0 keeps the host's default layer.
    CXFilling(const IFC_OpeningElement_Hnd& opening, const IFC_BuildingElement_Hnd& filling,
              const IFC_LocalPlacement_Hnd& fillingPlacement, const OpeningWallLine& wall,
              double originX, double originY, double lengthFactor, double angleFactor,
              std::uint32_t noPartCode);

    // Applies the element's own parameter sets to record i and chooses its part: the property
    // set's when bySet, else the part named by its parameter sets, else a generated B-rep part
    // (the view's reference side then 0 unless the part stands in the leaf's plane), else the
    // simple part; a null or deleted element takes the simple part. With the set's or the named
    // part, a view whose reference side differs from the side flag takes the reveal from the
    // other face.
    HostRecordPlan PlanHostRecord(ElemRecords records, std::int32_t i, bool bySet,
                                  std::uint8_t& referenceSide) const;
    // Builds record i by the plan with build (BuildDoor or BuildWindow), then sets the property
    // set's values into its parameters when it takes the set's part, and gives it the filling's
    // instance number and GlobalId.
    void BuildHostRecord(ElemRecords records, std::int32_t i, const HostRecordPlan& plan,
                         const char* simplePartName, FillingBuilder build) const;
    // The element when it is live and not deleted; null otherwise.
    IFC_BuildingElement_Hnd UsableElement() const;
};
