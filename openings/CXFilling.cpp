// CXFilling: reading a door or window that fills an opening, and making its host record.
#include "openings/CXFilling.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "brep/CManSolBRep.h"
#include "exchange/file/FileRaster.h"
#include "exchange/file/ImportFile.h"
#include "exchange/import/SpatialImport.h"
#include "exchange/properties/ElementParams.h"
#include "exchange/registry/CXElementRegistry.h"
#include "geometry/IfcPlacementChain.h"
#include "geometry/LocalPlace.h"
#include "openings/PsetReader.h"
#include "openings/PsetTable.h"
#include "platform/vxroot/ch03Manager.h"
#include "step/values/IFC_AggrIter.h"
#include "step/values/Tolerances.h"

namespace {

const char* TextOf(const IFC_String& text) { return text.IsSet() ? text.Text() : nullptr; }

}  // namespace

CXFilling::CXFilling(std::uint32_t noPartCode) : libPartCode(noPartCode) {}

CXFilling::CXFilling(const IFC_OpeningElement_Hnd& opening, const IFC_BuildingElement_Hnd& filling,
                     const IFC_LocalPlacement_Hnd& fillingPlacement, const OpeningWallLine& wall,
                     double originX, double originY, double lengthFactor, double angleFactor,
                     std::uint32_t noPartCode)
    : CXOpening(opening, fillingPlacement, wall, originX, originY, lengthFactor, angleFactor),
      element(filling),
      libPartCode(noPartCode) {
    LocateLeafInWall(opening, fillingPlacement, wall);
    layerIndex = 0;
    GetProjectIdText(filling, &fillingNumber, fillingGlobalId, sizeof fillingGlobalId);
}

void CXFilling::AssignFrom(const CXOpening& source) {
    Assign(source);
    if (source.GetKind() != GetKind()) return;
    const auto& filling = static_cast<const CXFilling&>(source);
    registeredHandle = filling.registeredHandle;
    fillingNumber = filling.fillingNumber;
    std::memcpy(fillingGlobalId, filling.fillingGlobalId, sizeof fillingGlobalId);
    element = filling.element;
    hostAuxWord = filling.hostAuxWord;
    hostIndex = filling.hostIndex;
    libPartCode = filling.libPartCode;
    pset = filling.pset != nullptr ? filling.pset->Clone() : nullptr;
    typeCode = filling.typeCode;
    asOpened = filling.asOpened;
    std::memcpy(openedGlobalId, filling.openedGlobalId, sizeof openedGlobalId);
    AssignKindFields(filling);
}

bool CXFilling::NeedsTypeSet(const char* typeSetName) {
    char setName[kPsetNameSize];
    return !ReadPropertySets(typeSetName, setName) || IsSameNoCase(setName, typeSetName);
}

void CXFilling::LocateLeafInWall(const IFC_OpeningElement_Hnd& opening,
                                 const IFC_LocalPlacement_Hnd& fillingPlacement,
                                 const OpeningWallLine& wall) {
    // The extrusion's start face: a point of it, Z up and X across the extrusion, so that Y
    // runs along the extrusion through the wall. The shape as read holds both, its extrusion
    // running forward from that face; without a shape read, the segment's frame.
    P3Vector faceOrigin = placement.centre;
    P3Vector along = placement.extrusion;
    if (along.Length() < kLengthTolerance) {
        const LocalTran openingTran = wall.openingFrame
                                          ? *wall.openingFrame
                                          : PlacementToLocalTran(opening.GetLocalPlacement());
        const LocalPlace segment(placement.segmentOrigin * lengthFactor, placement.segmentAxis,
                                 placement.segmentReference);
        const LocalTran extrusionTran = openingTran.Combined(&segment);
        faceOrigin = extrusionTran.Origin();
        along = extrusionTran.TransformDirection(P3Vector::ZAxis);
    }
    const LocalPlace startFace(faceOrigin, P3Vector::ZAxis, Cross(along, P3Vector::ZAxis));
    LocalTran faceTran(&startFace);

    const LocalTran leafTran =
        wall.leafFrame ? *wall.leafFrame : PlacementToLocalTran(fillingPlacement);
    if (LocateLeafInCurvedWall(leafTran, wall)) return;
    P3Vector leafOrigin, leafX;
    faceTran.InverseTransformPoint(leafTran.Origin(), &leafOrigin);
    faceTran.InverseTransformDirection(leafTran.TransformDirection(P3Vector::XAxis), &leafX);
    double distance = leafOrigin.y / lengthFactor;
    // The host measures the reveal from the wall's face. An opening that begins before the
    // wall, as one deeper than the wall does, or inside it, has its start face elsewhere: the
    // leaf is measured from the face where the extrusion, through the middle of its profile,
    // enters the wall, when that lies within the extrusion's depth and the leaf in the wall.
    double entry = 0.0;
    bool turned = leafX.x < 0.0;
    // The face the leaf is measured from, as a distance along the extrusion from its start face
    // (host units), and whether the host's first face is the other one.
    double measuredFrom = 0.0;
    bool fromSecondFace = false;
    const P3Vector throughWall = faceTran.TransformDirection(P3Vector::YAxis);
    if (WallEntryAlong(placement.centre, throughWall, wall, lengthFactor, &entry)) {
        if (std::fabs(entry) > kLengthTolerance * lengthFactor &&
            std::fabs(entry) <= placement.depth * lengthFactor) {
            const double fromFace = (leafOrigin.y - entry) / lengthFactor;
            const double touch = CurrentTouchRaster().length;
            if (fromFace > -touch && fromFace < wall.thickness + touch) {
                distance = fromFace;
                measuredFrom = entry / lengthFactor;
            }
        }
        // The host cuts its openings from the first face towards the second, along the wall's
        // direction. An opening cut from the second face has its start face turned half round
        // against that: the leaf is measured from the first face, and its X axis against the
        // wall's direction, as for the same opening cut from the first face.
        if (Dot(Cross(P3Vector::ZAxis, wall.direction), throughWall) < 0.0) {
            distance = wall.thickness - distance;
            turned = !turned;
            fromSecondFace = true;
        }
    }
    TakeLeafDistance(distance, turned, wall.thickness);
    // The plane the host's leaf stands in, the reveal from the face the side names, and the way
    // its frame looks across the wall.
    const double fromFirstFace = sideFlag != 0 ? wall.thickness - reveal : reveal;
    leafPlaneDepth = fromSecondFace ? measuredFrom + wall.thickness - fromFirstFace
                                    : measuredFrom + fromFirstFace;
    leafFacesBack = fromSecondFace != (sideFlag != 0);
    leafPlaneKnown = true;
}

bool CXFilling::LocateLeafInCurvedWall(const LocalTran& leafTran, const OpeningWallLine& wall) {
    double outer = 0.0;
    if (!CurvedOuterFaceRadius(wall, lengthFactor, &outer)) return false;
    // The arc's centre lies the radius to the left of the wall's start (to the right for a wall
    // that turns clockwise, whose radius is negative). The leaf's plane is measured along the
    // radius through the middle of the opening, wherever the opening's extrusion begins.
    const P3Vector left = Cross(P3Vector::ZAxis, wall.direction).Normalized();
    const P3Vector centre = wall.start + left * wall.radius;
    P3Vector radial = placement.centre - centre;
    radial.z = 0.0;
    if (radial.Length() < kLengthTolerance * lengthFactor) return false;
    radial = radial.Normalized();
    // The host cuts a curved wall's openings from its outer face towards the centre, their X
    // axis running counterclockwise round it whichever way the wall turns: the reveal is the
    // leaf's distance from that face, and a leaf whose X axis runs the other way is turned.
    // A leaf that stands out of the wall is taken at the nearer face.
    const double distance = std::clamp(
        (outer - Dot(leafTran.Origin() - centre, radial)) / lengthFactor, 0.0, wall.thickness);
    const bool turned =
        Dot(leafTran.TransformDirection(P3Vector::XAxis), Cross(P3Vector::ZAxis, radial)) < 0.0;
    TakeLeafDistance(distance, turned, wall.thickness);
    // The plane the host's leaf stands in, at the reveal from the face the side names, as a
    // distance along the opening's extrusion, which runs along the radius; the host's leaf looks
    // towards the centre, or away from it when turned.
    const double fromOuterFace = sideFlag != 0 ? wall.thickness - reveal : reveal;
    const double leafRadius = outer / lengthFactor - fromOuterFace;
    const double startRadius = Dot(placement.centre - centre, radial) / lengthFactor;
    const double outward = Dot(placement.extrusion, radial) < 0.0 ? -1.0 : 1.0;
    leafPlaneDepth = outward * (leafRadius - startRadius);
    leafFacesBack = (outward > 0.0) == (sideFlag == 0);
    leafPlaneKnown = true;
    return true;
}

void CXFilling::TakeLeafDistance(double distance, bool turned, double thickness) {
    if (turned) {
        distance = thickness - distance;
        sideFlag = 1;
    }
    // A leaf on a face, or out of the wall by the rounding of its file or further, stands at
    // the nearer face.
    const double touch = CurrentTouchRaster().length;
    if (distance > touch && distance < thickness) {
        reveal = distance;
    } else if (distance >= thickness) {
        reveal = thickness;
    }
}

bool CXFilling::ReadPropertySets(const char* typeSetName, char* nameBuffer) {
    nameBuffer[0] = '\0';
    if (!element.IsLive()) return false;
    const xL<xPT> typeDefinitions = element.GetTypeDefinitions();
    const xL<xOP> occurrenceSets = element.GetOccurrenceProperties();
    for (IFC_IList<xPT> defs(typeDefinitions); defs.HasCurrent(); defs.Next()) {
        xPT typeDefinition;
        defs.Current(typeDefinition);
        if (typeDefinition.IsLive()) PropertyTypeDefCache().Add(typeDefinition);
    }
    bool found = false;
    for (IFC_IList<xPT> defs(typeDefinitions); defs.HasCurrent(); defs.Next()) {
        xPT typeDefinition;
        defs.Current(typeDefinition);
        if (!typeDefinition.IsLive()) continue;
        for (IFC_IList<IFC_SharedPropertySet_Hnd> sets(typeDefinition.GetSharedProperties());
             sets.HasCurrent(); sets.Next()) {
            IFC_SharedPropertySet_Hnd set;
            sets.Current(set);
            if (!set.IsLive()) continue;
            const IFC_String name = set.GetDescriptor();
            if (IsSameNoCase(TextOf(name), typeSetName)) {
                ch03Manager::CopyN(nameBuffer, typeSetName, kPsetNameSize);
                return true;
            }
            const PsetTableRow* table = nullptr;
            CXString partName;
            std::unique_ptr<Pset_OpeningCommon> object = PsetFromName(
                TextOf(name), &table, lengthFactor, angleFactor, nameBuffer, &partName);
            // A set of a kind the reader does not know keeps what earlier sets gave.
            if (object == nullptr) continue;
            ReadPsetProperties(set, *object, table, lengthFactor, angleFactor);
            ReadOccurrencePset(occurrenceSets, typeDefinition, *object, table, lengthFactor,
                               angleFactor);
            // A leaf that opens outward has its side turned over. The host measures the reveal
            // from the face the side names, so the leaf, which stays where the file has it, is
            // measured from the other face.
            if (object->OpensOutward()) {
                sideFlag = sideFlag == 0 ? 1 : 0;
                reveal = std::max(0.0, placement.thickness - reveal);
            }
            pset = std::move(object);
            libPartName = partName;
            found = true;
        }
    }
    return found;
}

IFC_BuildingElement_Hnd CXFilling::UsableElement() const {
    if (!element.IsLive() || IsDeletedObject(IFC_Obj_Hnd(element.Instance()))) {
        return IFC_BuildingElement_Hnd();
    }
    return element;
}

CXFilling::HostRecordPlan CXFilling::PlanHostRecord(ElemRecords records, std::int32_t i, bool bySet,
                                                    std::uint8_t& referenceSide) const {
    const double otherFaceReveal = placement.thickness - reveal;
    HostRecordPlan plan{bySet ? HostPartKind::PropertySet : HostPartKind::Simple, reveal};
    const IFC_BuildingElement_Hnd usable = UsableElement();
    if (!usable.IsSet()) return plan;
    const xL<xP> parameterSets = usable.GetExtendedProperties();
    ImportElementParamsPset(parameterSets, records, i);
    if (!bySet) {
        if (ImportLibPartParamsPset(parameterSets, records, i)) {
            plan.part = HostPartKind::ElementParameters;
        } else if (WriteBrepWallHolePart(records, i, usable)) {
            if (!BrepPartInLeafPlane()) referenceSide = 0;
            plan.part = HostPartKind::WallHole;
            return plan;
        } else {
            return plan;
        }
    }
    if (referenceSide != sideFlag) plan.reveal = otherFaceReveal;
    return plan;
}

bool CXFilling::TakesBrepWallHolePart(bool bySet) const {
    if (bySet) return false;
    const IFC_BuildingElement_Hnd usable = UsableElement();
    if (!usable.IsSet() || HasLibPartParamsPset(usable.GetExtendedProperties())) return false;
    // A body of extruded solids alone reads as a valid B-rep without faces, from which no part
    // is generated: the import makes the simple part, which keeps the reveal.
    const CManSolBRep brep(usable, lengthFactor, 1);
    return brep.valid != 0 && brep.faceStream.Count() > 0;
}

void CXFilling::BuildHostRecord(ElemRecords records, std::int32_t i, const HostRecordPlan& plan,
                                const char* simplePartName, FillingBuilder build) const {
    const char* partName = nullptr;
    if (plan.part == HostPartKind::PropertySet) partName = libPartName.CStr();
    if (plan.part == HostPartKind::Simple) partName = simplePartName;
    build(records, i, partName, fillingGlobalId, static_cast<std::int16_t>(layerIndex), position.x,
          position.y, position.z, width, height, plan.reveal, sideFlag,
          plan.part == HostPartKind::WallHole && !BrepPartInLeafPlane());
    if (plan.part == HostPartKind::PropertySet) pset->WriteToLibPart(records, i);
    SetRecordInstNum(records, i, fillingNumber);
    SetRecordGlobalId(records, i, fillingGlobalId);
}
