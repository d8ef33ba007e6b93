// The members of the ten entity-only select types: entity codes and the text of message 20047.
#include <iterator>

#include "step/values/IFC_Select.h"

namespace {

// Entity codes are the positions of the entities' upper-case names in the schema's
// alphabetical entity list.
constexpr std::uint32_t kOrganization = 104;
constexpr std::uint32_t kPerson = 106;
constexpr std::uint32_t kPersonAndOrganization = 107;
constexpr std::uint32_t kAxis2Placement2D = 17;
constexpr std::uint32_t kAxis2Placement3D = 18;
constexpr std::uint32_t kSolidModel = 164;
constexpr std::uint32_t kHalfSpaceSolid = 85;
constexpr std::uint32_t kBooleanResult = 20;
constexpr std::uint32_t kCalendarDate = 28;
constexpr std::uint32_t kLocalTime = 89;
constexpr std::uint32_t kDateAndTime = 56;
constexpr std::uint32_t kMaterial = 91;
constexpr std::uint32_t kMaterialLayerSet = 94;
constexpr std::uint32_t kMaterialComposite = 92;
constexpr std::uint32_t kProduct = 116;
constexpr std::uint32_t kModelingAid = 97;
constexpr std::uint32_t kProject = 118;
constexpr std::uint32_t kReferenceCurve = 128;
constexpr std::uint32_t kGridAxis = 81;
constexpr std::uint32_t kGridIntersection = 82;
constexpr std::uint32_t kReferencePoint = 130;
constexpr std::uint32_t kDerivedUnit = 57;
constexpr std::uint32_t kNamedUnit = 98;

constexpr std::uint32_t kActorSelectCodes[] = {kOrganization, kPerson, kPersonAndOrganization};
constexpr std::uint32_t kAxis2PlacementCodes[] = {kAxis2Placement2D, kAxis2Placement3D};
constexpr std::uint32_t kBooleanOperandCodes[] = {kSolidModel, kHalfSpaceSolid, kBooleanResult};
constexpr std::uint32_t kCsgSelectCodes[] = {kBooleanResult};
constexpr std::uint32_t kDateTimeSelectCodes[] = {kCalendarDate, kLocalTime, kDateAndTime};
constexpr std::uint32_t kMaterialSelectCodes[] = {kMaterial, kMaterialLayerSet, kMaterialComposite};
constexpr std::uint32_t kObjectWithPlacementSelectCodes[] = {kProduct, kModelingAid, kProject};
constexpr std::uint32_t kReferenceCurveSelectCodes[] = {kReferenceCurve, kGridAxis};
constexpr std::uint32_t kReferencePointSelectCodes[] = {kGridIntersection, kReferencePoint};
constexpr std::uint32_t kUnitCodes[] = {kDerivedUnit, kNamedUnit};

}  // namespace

const IFC_SelectMembers kActorSelectMembers{kActorSelectCodes, std::size(kActorSelectCodes),
                                            "IfcOrganization, IfcPerson, IfcPersonAndOrganization"};
const IFC_SelectMembers kAxis2PlacementMembers{kAxis2PlacementCodes,
                                               std::size(kAxis2PlacementCodes),
                                               "IfcAxis2Placement2D, IfcAxis2Placement3D"};
const IFC_SelectMembers kBooleanOperandMembers{
    kBooleanOperandCodes, std::size(kBooleanOperandCodes),
    "IfcSolidModel, IfcHalfSpaceSolid, IfcBooleanResult"};
const IFC_SelectMembers kCsgSelectMembers{kCsgSelectCodes, std::size(kCsgSelectCodes),
                                          "IfcBooleanResult"};
const IFC_SelectMembers kDateTimeSelectMembers{kDateTimeSelectCodes,
                                               std::size(kDateTimeSelectCodes),
                                               "IfcCalendarDate, IfcLocalTime, IfcDateAndTime"};
const IFC_SelectMembers kMaterialSelectMembers{
    kMaterialSelectCodes, std::size(kMaterialSelectCodes),
    "IfcMaterial, IfcMaterialLayerSet, IfcMaterialComposite"};
const IFC_SelectMembers kObjectWithPlacementSelectMembers{
    kObjectWithPlacementSelectCodes, std::size(kObjectWithPlacementSelectCodes),
    "IfcProduct, IfcModelingAid, IfcProject"};
const IFC_SelectMembers kReferenceCurveSelectMembers{kReferenceCurveSelectCodes,
                                                     std::size(kReferenceCurveSelectCodes),
                                                     "IfcReferenceCurve, IfcGridAxis"};
const IFC_SelectMembers kReferencePointSelectMembers{kReferencePointSelectCodes,
                                                     std::size(kReferencePointSelectCodes),
                                                     "IfcGridIntersection, IfcReferencePoint"};
const IFC_SelectMembers kUnitMembers{kUnitCodes, std::size(kUnitCodes),
                                     "IfcDerivedUnit, IfcNamedUnit"};
