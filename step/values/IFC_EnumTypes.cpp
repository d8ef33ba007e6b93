// Name tables of the 46 enumeration types, in the order of each type's ENUMERATION OF list.
#include "step/values/IFC_EnumTypes.h"

#include <iterator>

namespace {

constexpr const char* kBeamTypeEnumText[] = {"SIMPLEBEAM", "COMPOUNDBEAM", "TRUSS"};
constexpr const char* kBooleanOperatorText[] = {"UNION", "INTERSECTION", "DIFFERENCE"};
constexpr const char* kBuildingStoreyTypeEnumText[] = {"BUILDINGSTOREY"};
constexpr const char* kBuildingTypeEnumText[] = {"BUILDING"};
constexpr const char* kBuiltInTypeEnumText[] = {"CABINET", "COUNTERTOP", "RAILING"};
constexpr const char* kColumnTypeEnumText[] = {"SIMPLECOLUMN", "COMPOUNDCOLUMN", "TRUSS"};
constexpr const char* kConnectionTypeEnumText[] = {"ATPATH", "START", "ATEND", "NOTKNOWN"};
constexpr const char* kContainmentTypeEnumText[] = {"PROJECTCONTAINER", "SITECONTAINER",
                                                    "BUILDINGCONTAINER", "BUILDINGSTOREYCONTAINER",
                                                    "SPACECONTAINER"};
constexpr const char* kCostOperatorEnumText[] = {"ADDVALUE",         "SUBSTRACTVALUE",
                                                 "MULTIPLYVALUE",    "ADDPERCENT",
                                                 "SUBSTRACTPERCENT", "MULTIPLYPERCENT"};
constexpr const char* kCostTypeEnumText[] = {
    "LABORCOST",         "PLANTCOST", "MATERIALCOST",        "SUBCONTRACTCOST",
    "PRELIMINARIESCOST", "PRIMECOST", "BILLOFMATERIALSCOST", "PROVISIONALCOST"};
constexpr const char* kCoveringTypeEnumText[] = {"CEILING", "FLOORING", "WALLCOVERING"};
constexpr const char* kCurrencyTypeEnumText[] = {
    "AED", "AES", "ATS", "AUD", "BBD", "BEG", "BGL", "BHD", "BMD", "BND", "BRL", "BSD",
    "BWP", "BZD", "CAD", "CBD", "CHF", "CLP", "CNY", "CYS", "CZK", "DDP", "DEM", "DKK",
    "EGL", "EST", "FAK", "FIM", "FJD", "FKP", "FRF", "GBP", "GIP", "GMD", "GRX", "HKD",
    "HUF", "ICK", "IDR", "ILS", "INR", "IRP", "ITL", "JMD", "JOD", "JPY", "KES", "KRW",
    "KWD", "KYD", "LKR", "LUF", "MTL", "MUR", "MXN", "MYR", "NLG", "NZD", "OMR", "PGK",
    "PHP", "PKR", "PLN", "PTN", "QAR", "RUR", "SAR", "SCR", "SEK", "SGD", "SKP", "THB",
    "TRL", "TTD", "TWD", "USD", "VEB", "VND", "XEU", "ZAR", "ZWD"};
constexpr const char* kDerivedUnitTypeEnumText[] = {"VOLUMETRICFLOWRATEUNIT",
                                                    "MASSFLOWRATEUNIT",
                                                    "PRESSUREUNIT",
                                                    "ENERGYUNIT",
                                                    "POWERUNIT",
                                                    "ANGULARVELOCITYUNIT",
                                                    "LINEARVELOCITYUNIT",
                                                    "ROTATIONALFREQUENCYUNIT",
                                                    "HEATFLUXDENSITYUNIT",
                                                    "MASSDENSITYUNIT",
                                                    "THERMALRESISTANCEUNIT",
                                                    "THERMALTRANSMITTANCEUNIT",
                                                    "VOLTAGEUNIT",
                                                    "DYNAMICVISCOSITYUNIT",
                                                    "KINEMATICVISCOSITYUNIT",
                                                    "UNSPECIFIED"};
constexpr const char* kDiscreteElementTypeEnumText[] = {"INSULATION"};
constexpr const char* kDistributionElementTypeEnumText[] = {"NOTYETDEFINED"};
constexpr const char* kDoorTypeEnumText[] = {"SINGLESWING", "DOUBLESWING", "SLIDE", "ROLLUP",
                                             "REVOLVING"};
constexpr const char* kElectricalApplianceTypeEnumText[] = {"COMPUTER", "COPIER", "FACSIMILE",
                                                            "PRINTER", "TELEPHONE"};
constexpr const char* kEquipmentTypeEnumText[] = {
    "AIRFILTER",  "AIRHANDLER",     "BOILER",       "CHILLER",    "COIL",
    "COMPRESSOR", "CONVECTOR",      "COOLINGTOWER", "FAN",        "HEATEXCHANGER",
    "MOTOR",      "PACKAGEDACUNIT", "PUMP",         "TUBEBUNDLE", "UNITHEATER"};
constexpr const char* kFixtureTypeEnumText[] = {"ELECTRICAL", "PLUMBING"};
constexpr const char* kFloorTypeEnumText[] = {"SOLIDFLOOR", "LAYEREDFLOOR", "ELEMENTEDFLOOR"};
constexpr const char* kFurnitureTypeEnumText[] = {"TABLE", "CHAIR", "DESK", "FILECABINET"};
constexpr const char* kModifierBasisEnumText[] = {"RUNNING", "STATIC"};
constexpr const char* kOpeningTypeEnumText[] = {"OPENING", "PASSAGE", "RECESS", "CHASE"};
constexpr const char* kProfileTypeEnumText[] = {"CURVE", "AREA"};
constexpr const char* kProxyTypeEnumText[] = {"PRODUCT", "PROCESS", "CONTROL", "DOCUMENT",
                                              "RESOURCE"};
constexpr const char* kRepDetailTypeEnumText[] = {"SKETCH", "OUTLINE", "DESIGN", "DETAIL",
                                                  "UNDEFINED"};
constexpr const char* kRepViewTypeEnumText[] = {"PLAN",      "SECTION",      "ELEVATION",
                                                "ISOMETRIC", "DIAGRAMMATIC", "UNDEFINED"};
constexpr const char* kResourceTypeEnumText[] = {"LABOR", "EQUIPMENT", "MATERIAL"};
constexpr const char* kRoleTypeEnumText[] = {
    "SUPPLIER",  "MANUFACTURER",       "CONTRACTOR",       "SUBCONTRACTOR",
    "ARCHITECT", "STRUCTURALENGINEER", "SERVICESENGINEER", "COSTENGINEER",
    "CLIENT",    "BUILDINGOWNER",      "BUILDINGOPERATOR", "OTHER"};
constexpr const char* kRoofSlabTypeEnumText[] = {"SOLIDSLAB", "LAYEREDSLAB", "ELEMENTEDSLAB"};
constexpr const char* kSequenceTypeEnumText[] = {"START_START", "START_FINISH", "FINISH_START",
                                                 "FINISH_FINISH"};
constexpr const char* kShapeRepTypeEnumText[] = {"BOUNDINGBOX", "STANDARD", "ADVANCED",
                                                 "ARBITRARY"};
constexpr const char* kSiPrefixText[] = {"EXA",   "PETA", "TERA",  "GIGA",  "MEGA",  "KILO",
                                         "HECTO", "DECA", "DECI",  "CENTI", "MILLI", "MICRO",
                                         "NANO",  "PICO", "FEMTO", "ATTO"};
constexpr const char* kSiteTypeEnumText[] = {"BUILDINGSITE"};
constexpr const char* kSiUnitNameText[] = {
    "METRE",          "SQUARE_METRE", "CUBIC_METRE", "GRAM",      "SECOND",    "AMPERE",
    "KELVIN",         "MOLE",         "CANDELA",     "RADIAN",    "STERADIAN", "HERTZ",
    "NEWTON",         "PASCAL",       "JOULE",       "WATT",      "COULOMB",   "VOLT",
    "FARAD",          "OHM",          "SIEMENS",     "WEBER",     "TESLA",     "HENRY",
    "DEGREE_CELSIUS", "LUMEN",        "LUX",         "BECQUEREL", "GRAY",      "SIEVERT"};
constexpr const char* kSpaceProgramTypeEnumText[] = {"SPACESTANDARD", "SPACEUNIQUE"};
constexpr const char* kSpaceTypeEnumText[] = {"OCCUPIED", "TECHNICAL", "CIRCULATION"};
constexpr const char* kSystemTypeEnumText[] = {"ELECTRICALSYSTEM", "HVACSYSTEM", "LIGHTINGSYSTEM",
                                               "PLUMBINGSYSTEM", "STRUCTURALSYSTEM"};
constexpr const char* kTaskStatusEnumText[] = {"COMPLETED", "STARTED", "NOTYETSTARTED"};
constexpr const char* kTransitionCodeText[] = {"DISCONTINUOUS", "CONTINUOUS", "CONTSAMEGRADIENT",
                                               "CONTSAMEGRADIENTSAMECURVATURE"};
constexpr const char* kTrimmingPreferenceText[] = {"CARTESIAN", "PARAMETER", "UNSPECIFIED"};
constexpr const char* kTypeDefDomainViewEnumText[] = {"CROSSDOMAIN", "ARCHITECTURE", "HVAC",
                                                      "FACMGMT"};
constexpr const char* kUnitTypeEnumText[] = {"LENGTHUNIT",
                                             "MASSUNIT",
                                             "TIMEUNIT",
                                             "DURATIONUNIT",
                                             "ELECTRICCURRENTUNIT",
                                             "THERMODYNAMICTEMPERATUREUNIT",
                                             "AMOUNTOFSUBSTANCEUNIT",
                                             "LUMINOUSINTENSITYUNIT",
                                             "PLANEANGLEUNIT",
                                             "SOLIDANGLEUNIT",
                                             "AREAUNIT",
                                             "VOLUMEUNIT",
                                             "RATIOUNIT",
                                             "UNSPECIFIED"};
constexpr const char* kWallTypeEnumText[] = {"SOLIDWALL", "LAYEREDWALL", "ELEMENTEDWALL"};
constexpr const char* kWindowTypeEnumText[] = {"FIXEDCASEMENT", "SLIDING",  "AWNING",
                                               "DOUPLEHUNG",    "CASEMENT", "PIVOTING"};
constexpr const char* kZoneTypeEnumText[] = {"THERMAL", "DAYLIGHTING", "EQUIPMENT"};

}  // namespace

const IFC_EnumTable kBeamTypeEnumNames{"IfcBeamTypeEnum", kBeamTypeEnumText,
                                       std::size(kBeamTypeEnumText)};
const IFC_EnumTable kBooleanOperatorNames{"IfcBooleanOperator", kBooleanOperatorText,
                                          std::size(kBooleanOperatorText)};
const IFC_EnumTable kBuildingStoreyTypeEnumNames{"IfcBuildingStoreyTypeEnum",
                                                 kBuildingStoreyTypeEnumText,
                                                 std::size(kBuildingStoreyTypeEnumText)};
const IFC_EnumTable kBuildingTypeEnumNames{"IfcBuildingTypeEnum", kBuildingTypeEnumText,
                                           std::size(kBuildingTypeEnumText)};
const IFC_EnumTable kBuiltInTypeEnumNames{"IfcBuiltInTypeEnum", kBuiltInTypeEnumText,
                                          std::size(kBuiltInTypeEnumText)};
const IFC_EnumTable kColumnTypeEnumNames{"IfcColumnTypeEnum", kColumnTypeEnumText,
                                         std::size(kColumnTypeEnumText)};
const IFC_EnumTable kConnectionTypeEnumNames{"IfcConnectionTypeEnum", kConnectionTypeEnumText,
                                             std::size(kConnectionTypeEnumText)};
const IFC_EnumTable kContainmentTypeEnumNames{"IfcContainmentTypeEnum", kContainmentTypeEnumText,
                                              std::size(kContainmentTypeEnumText)};
const IFC_EnumTable kCostOperatorEnumNames{"IfcCostOperatorEnum", kCostOperatorEnumText,
                                           std::size(kCostOperatorEnumText)};
const IFC_EnumTable kCostTypeEnumNames{"IfcCostTypeEnum", kCostTypeEnumText,
                                       std::size(kCostTypeEnumText)};
const IFC_EnumTable kCoveringTypeEnumNames{"IfcCoveringTypeEnum", kCoveringTypeEnumText,
                                           std::size(kCoveringTypeEnumText)};
const IFC_EnumTable kCurrencyTypeEnumNames{"IfcCurrencyTypeEnum", kCurrencyTypeEnumText,
                                           std::size(kCurrencyTypeEnumText)};
const IFC_EnumTable kDerivedUnitTypeEnumNames{"IfcDerivedUnitTypeEnum", kDerivedUnitTypeEnumText,
                                              std::size(kDerivedUnitTypeEnumText)};
const IFC_EnumTable kDiscreteElementTypeEnumNames{"IfcDiscreteElementTypeEnum",
                                                  kDiscreteElementTypeEnumText,
                                                  std::size(kDiscreteElementTypeEnumText)};
const IFC_EnumTable kDistributionElementTypeEnumNames{"IfcDistributionElementTypeEnum",
                                                      kDistributionElementTypeEnumText,
                                                      std::size(kDistributionElementTypeEnumText)};
const IFC_EnumTable kDoorTypeEnumNames{"IfcDoorTypeEnum", kDoorTypeEnumText,
                                       std::size(kDoorTypeEnumText)};
const IFC_EnumTable kElectricalApplianceTypeEnumNames{"IfcElectricalApplianceTypeEnum",
                                                      kElectricalApplianceTypeEnumText,
                                                      std::size(kElectricalApplianceTypeEnumText)};
const IFC_EnumTable kEquipmentTypeEnumNames{"IfcEquipmentTypeEnum", kEquipmentTypeEnumText,
                                            std::size(kEquipmentTypeEnumText)};
const IFC_EnumTable kFixtureTypeEnumNames{"IfcFixtureTypeEnum", kFixtureTypeEnumText,
                                          std::size(kFixtureTypeEnumText)};
const IFC_EnumTable kFloorTypeEnumNames{"IfcFloorTypeEnum", kFloorTypeEnumText,
                                        std::size(kFloorTypeEnumText)};
const IFC_EnumTable kFurnitureTypeEnumNames{"IfcFurnitureTypeEnum", kFurnitureTypeEnumText,
                                            std::size(kFurnitureTypeEnumText)};
const IFC_EnumTable kModifierBasisEnumNames{"IfcModifierBasisEnum", kModifierBasisEnumText,
                                            std::size(kModifierBasisEnumText)};
const IFC_EnumTable kOpeningTypeEnumNames{"IfcOpeningTypeEnum", kOpeningTypeEnumText,
                                          std::size(kOpeningTypeEnumText)};
const IFC_EnumTable kProfileTypeEnumNames{"IfcProfileTypeEnum", kProfileTypeEnumText,
                                          std::size(kProfileTypeEnumText)};
const IFC_EnumTable kProxyTypeEnumNames{"IfcProxyTypeEnum", kProxyTypeEnumText,
                                        std::size(kProxyTypeEnumText)};
const IFC_EnumTable kRepDetailTypeEnumNames{"IfcRepDetailTypeEnum", kRepDetailTypeEnumText,
                                            std::size(kRepDetailTypeEnumText)};
const IFC_EnumTable kRepViewTypeEnumNames{"IfcRepViewTypeEnum", kRepViewTypeEnumText,
                                          std::size(kRepViewTypeEnumText)};
const IFC_EnumTable kResourceTypeEnumNames{"IfcResourceTypeEnum", kResourceTypeEnumText,
                                           std::size(kResourceTypeEnumText)};
const IFC_EnumTable kRoleTypeEnumNames{"IfcRoleTypeEnum", kRoleTypeEnumText,
                                       std::size(kRoleTypeEnumText)};
const IFC_EnumTable kRoofSlabTypeEnumNames{"IfcRoofSlabTypeEnum", kRoofSlabTypeEnumText,
                                           std::size(kRoofSlabTypeEnumText)};
const IFC_EnumTable kSequenceTypeEnumNames{"IfcSequenceTypeEnum", kSequenceTypeEnumText,
                                           std::size(kSequenceTypeEnumText)};
const IFC_EnumTable kShapeRepTypeEnumNames{"IfcShapeRepTypeEnum", kShapeRepTypeEnumText,
                                           std::size(kShapeRepTypeEnumText)};
const IFC_EnumTable kSiPrefixNames{"IfcSiPrefix", kSiPrefixText, std::size(kSiPrefixText)};
const IFC_EnumTable kSiteTypeEnumNames{"IfcSiteTypeEnum", kSiteTypeEnumText,
                                       std::size(kSiteTypeEnumText)};
const IFC_EnumTable kSiUnitNameNames{"IfcSiUnitName", kSiUnitNameText, std::size(kSiUnitNameText)};
const IFC_EnumTable kSpaceProgramTypeEnumNames{"IfcSpaceProgramTypeEnum", kSpaceProgramTypeEnumText,
                                               std::size(kSpaceProgramTypeEnumText)};
const IFC_EnumTable kSpaceTypeEnumNames{"IfcSpaceTypeEnum", kSpaceTypeEnumText,
                                        std::size(kSpaceTypeEnumText)};
const IFC_EnumTable kSystemTypeEnumNames{"IfcSystemTypeEnum", kSystemTypeEnumText,
                                         std::size(kSystemTypeEnumText)};
const IFC_EnumTable kTaskStatusEnumNames{"IfcTaskStatusEnum", kTaskStatusEnumText,
                                         std::size(kTaskStatusEnumText)};
const IFC_EnumTable kTransitionCodeNames{"IfcTransitionCode", kTransitionCodeText,
                                         std::size(kTransitionCodeText)};
const IFC_EnumTable kTrimmingPreferenceNames{"IfcTrimmingPreference", kTrimmingPreferenceText,
                                             std::size(kTrimmingPreferenceText)};
const IFC_EnumTable kTypeDefDomainViewEnumNames{
    "IfcTypeDefDomainViewEnum", kTypeDefDomainViewEnumText, std::size(kTypeDefDomainViewEnumText)};
const IFC_EnumTable kUnitTypeEnumNames{"IfcUnitTypeEnum", kUnitTypeEnumText,
                                       std::size(kUnitTypeEnumText)};
const IFC_EnumTable kWallTypeEnumNames{"IfcWallTypeEnum", kWallTypeEnumText,
                                       std::size(kWallTypeEnumText)};
const IFC_EnumTable kWindowTypeEnumNames{"IfcWindowTypeEnum", kWindowTypeEnumText,
                                         std::size(kWindowTypeEnumText)};
const IFC_EnumTable kZoneTypeEnumNames{"IfcZoneTypeEnum", kZoneTypeEnumText,
                                       std::size(kZoneTypeEnumText)};
