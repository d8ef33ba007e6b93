// FillingKinds: what the save of a door and of a window does differently (DoorKind, WindowKind),
// with what the save of fillings and openings shares among its files: the small helpers and the
// element read back as the import reads it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "addon/elements/ElementTypeIds.h"
#include "entities/IFC151Creators.gen.h"
#include "entities/IFC151EntityConstants.gen.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/file/FI2File.h"
#include "exchange/properties/TypePsets.h"
#include "geometry/IfcPlacementChain.h"
#include "geometry/LocalTran.h"
#include "geometry/SameValue.h"
#include "openings/CXDoor.h"
#include "openings/CXWindow.h"
#include "openings/FillingExport.h"
#include "openings/Pset_OpeningCommon.h"
#include "step/values/Tolerances.h"

namespace filling_export {

inline constexpr std::uint32_t kOpeningType = 1;  // IfcOpeningTypeEnum OPENING
inline constexpr const char* kNoTypeDescriptor = "No TypeDescriptor";
inline constexpr std::uint32_t kFixedOperatingType = 1;

inline bool IsKind(const IFC_Hnd& handle, std::uint32_t entity) {
    return handle.IsLive() && handle.IsKindOf(entity);
}

inline bool Differs(double a, double b) { return std::fabs(a - b) > kLengthTolerance; }

// The largest magnitude a measure of the door, window or opening is made from (host units): the
// start of its wall in the world, and its own place and size along the wall.
inline double FillingReach(const CXOpening& filling) {
    const double f = filling.lengthFactor > 0.0 ? filling.lengthFactor : 1.0;
    return filling.placement.wallStart.Length() / f + std::fabs(filling.position.x) +
           std::fabs(filling.position.z) + filling.width + filling.height;
}

// Is it the same value? Whether the host's measure of the filling and the one read back from
// the file differ, by the rule of the same value. The read-back is measured from the file's
// world frames, the host's from the host's: the larger reach of the two holds.
inline bool Changed(const CXOpening& filling, const CXOpening& readBack, double host, double read) {
    return !IsSameValue(host, read, std::max(FillingReach(filling), FillingReach(readBack)));
}

// The host element's body as a faceted B-rep appended to shape, in the leaf's frame (world, file
// units); see ExportDoorBody.
bool ExportBody(const CXFilling& filling, std::int32_t type, bool bodyFlag,
                CXExportBuilder& builder, IFC_ProductShape_Hnd& shape, const LocalTran& leafFrame,
                const IFC_OpeningElement_Hnd& opening);

// What a door and a window export differently.
struct DoorKind {
    using Filling = CXDoor;
    using Element = IFC_Door_Hnd;
    static constexpr const char* kDescriptor = "DOOR";
    static constexpr int kShapeFlag = 0;
    static constexpr int kBodyFlag = 1;
    static constexpr std::uint32_t kEntity = kIfcDoor;
    static std::int32_t Type() { return DoorTypeId(); }
    static const PsetTableRow* CommonTable() { return Pset_DoorDblSwing::Table(); }
    // Whether the import makes the host door of the property set's part (CreateHostDoor).
    static bool TakesPartFromSet(const CXDoor& door) {
        return door.libPartName.Length() > 0 && door.pset != nullptr;
    }
    // Whether the host door is written with the property set that a later import takes its
    // size from.
    static bool WritesSizeInSet(const CXDoor& door) { return door.pset != nullptr; }
    static void WriteTypeSet(const CXDoor& door, CXExportBuilder& builder,
                             xL<xPT>& typeDefinitions) {
        const double f = door.lengthFactor;
        WriteDoorTypePset(*builder.GetFile(), builder.OwnerHistory(), typeDefinitions,
                          kNoTypeDescriptor, door.frameWidth * f, door.frameDepth * f,
                          door.HingeAtStart != 0, door.SwingToInterior != 0, door.RefSide != 0);
    }
    static Element NewElement(CXExportBuilder& builder, const CXDoor& door,
                              const xL<xPT>& typeDefinitions, const xL<xOP>& occurrenceSets,
                              const xL<xP>& extendedSets, const IFC_LocalPlacement_Hnd& placement,
                              const IFC_ProductShape_Hnd& shape) {
        return NewDoor(*builder.GetFile(), IFC_StringOf(door.fillingGlobalId), builder.OwnerHistory(),
                       typeDefinitions, occurrenceSets, extendedSets, placement, shape,
                       IFC_Cost_Hnd(), IFC_ClassificationList_Hnd(), IFC_MaterialSelect(),
                       door.typeCode);
    }
    static void Update(CXDoor& door, CXExportBuilder& builder, const IFC_Product_Hnd& relativeTo,
                       const IFC_OpeningElement_Hnd& opening, const IFC_Door_Hnd& element,
                       const FillingDecision& decision) {
        UpdateExistingDoor(door, builder, relativeTo, opening, element, decision);
    }
};

struct WindowKind {
    using Filling = CXWindow;
    using Element = IFC_Window_Hnd;
    static constexpr const char* kDescriptor = "WINDOW";
    static constexpr int kShapeFlag = 2;
    static constexpr int kBodyFlag = 3;
    static constexpr std::uint32_t kEntity = kIfcWindow;
    static std::int32_t Type() { return WindowTypeId(); }
    static const PsetTableRow* CommonTable() { return Pset_WindowAwning::Table(); }
    // Whether the import makes the host window of the property set's part (CreateHostWindow).
    static bool TakesPartFromSet(const CXWindow& window) {
        return window.libPartName.Length() > 0 && window.pset != nullptr &&
               !window.pset->ShapeFromIfcGeometry();
    }
    static bool WritesSizeInSet(const CXWindow& window) {
        return window.pset != nullptr && !window.pset->ShapeFromIfcGeometry();
    }
    static void WriteTypeSet(const CXWindow& window, CXExportBuilder& builder,
                             xL<xPT>& typeDefinitions) {
        const double f = window.lengthFactor;
        WriteWindowTypePset(*builder.GetFile(), builder.OwnerHistory(), typeDefinitions,
                            kNoTypeDescriptor, window.frameWidth * f, window.frameDepth * f,
                            window.SashWidth * f, window.SashDepth * f, kFixedOperatingType);
    }
    static Element NewElement(CXExportBuilder& builder, const CXWindow& window,
                              const xL<xPT>& typeDefinitions, const xL<xOP>& occurrenceSets,
                              const xL<xP>& extendedSets, const IFC_LocalPlacement_Hnd& placement,
                              const IFC_ProductShape_Hnd& shape) {
        return NewWindow(*builder.GetFile(), IFC_StringOf(window.fillingGlobalId), builder.OwnerHistory(),
                         typeDefinitions, occurrenceSets, extendedSets, placement, shape,
                         IFC_Cost_Hnd(), IFC_ClassificationList_Hnd(), IFC_MaterialSelect(),
                         window.typeCode);
    }
    static void Update(CXWindow& window, CXExportBuilder& builder,
                       const IFC_Product_Hnd& relativeTo, const IFC_OpeningElement_Hnd& opening,
                       const IFC_Window_Hnd& element, const FillingDecision& decision) {
        UpdateExistingWindow(window, builder, relativeTo, opening, element, decision);
    }
};

// The builder's two flags of a kind, restored when the export of one element ends.
class SavedFlags {
public:
    SavedFlags(CXExportBuilder& builder, int shape, int body)
        : builder_(builder),
          shape_(shape),
          body_(body),
          shapeValue_(builder.flags[shape]),
          bodyValue_(builder.flags[body]) {}
    ~SavedFlags() {
        builder_.flags[shape_] = shapeValue_;
        builder_.flags[body_] = bodyValue_;
    }
    SavedFlags(const SavedFlags&) = delete;
    SavedFlags& operator=(const SavedFlags&) = delete;

private:
    CXExportBuilder& builder_;
    int shape_;
    int body_;
    std::uint8_t shapeValue_;
    std::uint8_t bodyValue_;
};

// The property sets of the element: those of its property-set object or its type set.
template <class Kind>
void WriteFillingSets(typename Kind::Filling& filling, CXExportBuilder& builder,
                      xL<xPT>& typeDefinitions, xL<xOP>& occurrenceSets) {
    if (filling.pset != nullptr) {
        filling.pset->WriteToIfc(builder, typeDefinitions, occurrenceSets);
    } else {
        Kind::WriteTypeSet(filling, builder, typeDefinitions);
    }
}

// The library part the door or window is written as: the general and unknown parts count as
// the simple one, since a general set is not read back, and so does a window whose set takes
// its shape from the IFC geometry, which the import makes a simple window.
std::uint32_t ComparablePartCode(const CXFilling& filling);

// How far a leaf the file frames at the edge of a hole wider than its property set makes it
// stands from its own edge (host units): the host stands such a filling in the middle of its
// hole, half the difference from either edge; 0 for a filling whose size is the hole's.
template <class Kind>
double LeafEdgeInHole(const typename Kind::Filling& filling,
                      const typename Kind::Filling& readBack) {
    if (!Kind::TakesPartFromSet(readBack)) return 0.0;
    return std::max(0.0, (readBack.placement.width - filling.width) / 2.0);
}

// The read-back element's size, left edge, reveal and side as the import gives them to the host
// element: a host element that takes its part from the property set takes the set's nominal
// width and height over the opening's, about the middle of the opening; one whose part is made
// from its B-rep body, outside the leaf's plane, holds its leaf in that part, without reveal or
// side.
template <class Kind>
void TakeHostSizes(typename Kind::Filling& readBack) {
    const bool bySet = Kind::TakesPartFromSet(readBack);
    if (readBack.TakesBrepWallHolePart(bySet) && !readBack.BrepPartInLeafPlane()) {
        readBack.reveal = 0.0;
        readBack.sideFlag = 0;
    }
    if (!bySet) return;
    double value = 0.0;
    if (readBack.pset->LibPartLength("A", &value)) {
        readBack.position.x += (readBack.width - value) / 2.0;
        readBack.width = value;
    }
    if (readBack.pset->LibPartLength("B", &value)) readBack.height = value;
}

// The element as the import reads it from its opening, on the wall's line (whose frames, when
// given, stand for the opening's and the leaf's placements). Nothing changes while it is read,
// so the chains of the opening's and the element's placements, each walked twice, are resolved
// once.
template <class Kind>
typename Kind::Filling ReadBack(const typename Kind::Filling& filling,
                                const IFC_OpeningElement_Hnd& opening,
                                const typename Kind::Element& element,
                                const OpeningWallLine& line) {
    const PlacementChainMemo memo;
    typename Kind::Filling readBack(opening, element, element.GetLocalPlacement(), line, 0.0, 0.0,
                                    filling.lengthFactor, filling.angleFactor);
    TakeHostSizes<Kind>(readBack);
    return readBack;
}

}  // namespace filling_export
