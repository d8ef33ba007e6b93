// SpaceExport: a host zone, or an object that stands for a space, written as an IfcSpace.
#include "exchange/drivers/SpaceExport.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <vector>

#include "addon/elements/ElementBuilders.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "addon/text/MessageLists.h"
#include "addon/text/OwnResources.h"
#include "addon/ui/OptionUnitFactors.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/drivers/SpaceImport.h"
#include "exchange/drivers/SpatialExport.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/export/ExportIdentity.h"
#include "exchange/export/ExportRelations.h"
#include "exchange/file/FI2File.h"
#include "exchange/identity/GlobalId.h"
#include "exchange/properties/ElementParams.h"
#include "exchange/registry/CXElementRegistry.h"
#include "exchange/shapes/ProductExtrusion.h"
#include "exchange/shapes/SpaceBoundaries.h"
#include "step/values/IFC_AggrIter.h"

namespace {

// IfcSpace's GenericType and the TypeDomainView of its type definition as written.
constexpr std::uint32_t kSpaceGenericType = 1;
constexpr std::uint32_t kTypeDomainView = 1;
constexpr std::uint32_t kStandardRepresentation = 2;
constexpr std::uint32_t kAdvancedRepresentation = 3;

template <class Handle>
xL<Handle> NewList() {
    xL<Handle> list;
    list.MakeEmpty();
    return list;
}

IFC_Property_Hnd DescriptiveProperty(IFC_File& file, const char* name, const char* text) {
    IFC_MeasureValue value;
    value.InitDescriptiveMeasureCell(IFC_String(text));
    return NewSimpleProperty(file, IFC_String(name), value);
}

IFC_Property_Hnd IntegerProperty(IFC_File& file, const char* name, std::int32_t integer) {
    IFC_MeasureValue value;
    value.InitIntegerCell(integer);
    return NewSimpleProperty(file, IFC_String(name), value);
}

double PositiveOrUnset(double value) { return value > 0.0 ? value : IFC_Real::kUnset; }

// The representation type the imported space's extrusion was read with: the first standard or
// advanced representation's, standard when there is none.
std::int32_t ImportedRepresentationType(const IFC_ProductShape_Hnd& shape) {
    for (IFC_IList<IFC_ShapeRep_Hnd> representations(shape.GetShapeRepresentations());
         representations.HasCurrent(); representations.Next()) {
        IFC_ShapeRep_Hnd representation;
        representations.Current(representation);
        if (!representation.IsLive()) continue;
        const std::uint32_t type = representation.GetRepresentationType();
        if (type == kStandardRepresentation || type == kAdvancedRepresentation) {
            return static_cast<std::int32_t>(type);
        }
    }
    return kStandardRepresentation;
}

// The element's working view filled at factor 1.0 and the frame of its model: for a zone the
// upright frame (its reader takes the outline's own), for an object its placement's. False when
// an object's placement cannot be read.
bool ReadSpaceElement(ElemRecords records, std::int32_t i, std::int32_t type,
                      CXSpaceQuantities* measures, P3Vector* origin, P3Vector* axis,
                      P3Vector* refDirection) {
    *measures = {0.0, 0.0, 0.0, 0.0};
    *origin = P3Vector::Origin;
    *axis = P3Vector::ZAxis;
    *refDirection = P3Vector::XAxis;
    if (type == ZoneTypeId()) {
        if (GetZoneRecord(records, i, 1.0) == nullptr) return false;
        GetZoneMeasures(records, i, &measures->perimeter, &measures->area, &measures->volume,
                        &measures->height);
        return true;
    }
    CXElemRecord* record = GetRecordPtr(records, i);
    Matrix3x4 placement;
    if (record == nullptr || !GetLibPartPlacement(reinterpret_cast<ObjectView*>(record->view),
                                                  GetRecordIndex(records, i), type, &placement)) {
        return false;
    }
    placement.GetOriginZX(origin, axis, refDirection);
    return true;
}

// The imported space keeps its shape when the host element still has it; a moved element gives
// it a new placement. False when its shape is to be written anew.
bool KeepImportedShape(CXExportBuilder& builder, const IFC_Space_Hnd& imported,
                       CXProductExtrusion& current,
                       const IFC_ObjectWithPlacementSelect& placementRelTo) {
    const IFC_ProductShape_Hnd shape = imported.GetProductShape();
    std::unique_ptr<CXProductExtrusion> read =
        MakeProductExtrusion(shape, imported.GetLocalPlacement(), LengthUnitFactor, AngleUnitFactor,
                             ImportedRepresentationType(shape));
    if (read == nullptr) return false;
    read->LowerToStorey(builder.storeyLevel);
    if (!read->IsSameProductOutline(current)) return false;
    bool unchanged = false;
    read->AdoptPlacement(current, &unchanged);
    if (!unchanged) {
        IFC_LocalPlacement_Hnd placement;
        read->WritePlacement(builder, placementRelTo, &placement);
        imported.SetLocalPlacement(placement);
    }
    return true;
}

// As many characters of a text as a zone's name or number keeps.
constexpr std::size_t kZoneTextKept = 24;
// The name of a zone made without one: "Undefined Space Name" of the information list.
constexpr std::int16_t kUndefinedSpaceName = 25;

// Whether the zone's text is what the zone read from the file's text would hold: the text cut
// to what a zone keeps, or, where the file gives none, the zone's text when it was made.
bool SameZoneText(const char* fileText, const char* zoneText, const char* madeText) {
    if (fileText[0] == '\0') fileText = madeText;
    return std::strncmp(fileText, zoneText, kZoneTextKept) == 0 &&
           std::strlen(zoneText) == std::min(std::strlen(fileText), kZoneTextKept);
}

// Gives every "SpaceName" (when setName) and "SpaceNumber" (when setNumber) of the
// "CommonSpaceProperties" sets of the space's occurrence sets the zone's text; answers which of
// the two it met (bit 0 a name, bit 1 a number).
unsigned SetOccurrenceTexts(const IFC_Space_Hnd& space, bool setName, const char* name,
                            bool setNumber, const char* number) {
    unsigned met = 0;
    IFC_MeasureValue nameValue;
    nameValue.InitDescriptiveMeasureCell(IFC_String(name));
    IFC_MeasureValue numberValue;
    numberValue.InitDescriptiveMeasureCell(IFC_String(number));
    for (IFC_IList<xOP> sets(space.GetOccurrenceProperties()); sets.HasCurrent(); sets.Next()) {
        xOP set;
        sets.Current(set);
        if (!set.IsLive()) continue;
        for (IFC_IList<IFC_Property_Hnd> members(set.GetHasProperties()); members.HasCurrent();
             members.Next()) {
            IFC_Property_Hnd member;
            members.Current(member);
            if (!member.IsKindOf(xP::kEntityCode)) continue;
            const xP common(member.Instance());
            if (!common.GetDescriptor().EqualsIgnoringCase("CommonSpaceProperties")) continue;
            for (IFC_IList<IFC_Property_Hnd> values(common.GetHasProperties());
                 values.HasCurrent(); values.Next()) {
                IFC_Property_Hnd value;
                values.Current(value);
                if (!value.IsKindOf(IFC_SimpleProperty_Hnd::kEntityCode)) continue;
                const IFC_SimpleProperty_Hnd property(value.Instance());
                const IFC_String descriptor = property.GetDescriptor();
                if (descriptor.EqualsIgnoringCase("SpaceName")) {
                    met |= 1u;
                    if (setName) property.SetValueComponent(nameValue);
                } else if (descriptor.EqualsIgnoringCase("SpaceNumber")) {
                    met |= 2u;
                    if (setNumber) property.SetValueComponent(numberValue);
                }
            }
        }
    }
    return met;
}

// A kept space takes a renamed or renumbered zone's texts: its occurrence sets' values change
// in place; a space whose occurrence sets hold no such value gets an occurrence set of its own
// with both. Nothing changes while the file's texts give the zone's.
void UpdateKeptSpaceTexts(CXExportBuilder& builder, const IFC_Space_Hnd& space, const char* name,
                          const char* number) {
    char fileName[kSpaceTextSize];
    char fileNumber[kSpaceTextSize];
    ReadSpaceTexts(space, fileName, fileNumber);
    // A zone made without a name takes its space's owner-history descriptor, else the
    // undefined-space name.
    char madeName[kResourceStringSize];
    GetLocString(madeName, kInfoList, kUndefinedSpaceName);
    const IFC_OwnerHistory_Hnd history = space.GetOwnerHistory();
    const IFC_String descriptor = history.IsLive() ? history.GetOwnerDescriptor() : IFC_String();
    const char* made = descriptor.IsSet() && descriptor.Text() != nullptr &&
                               descriptor.Text()[0] != '\0'
                           ? descriptor.Text()
                           : madeName;
    const bool setName = !SameZoneText(fileName, name, made);
    const bool setNumber = !SameZoneText(fileNumber, number, "");
    if (!setName && !setNumber) return;
    const unsigned met = SetOccurrenceTexts(space, setName, name, setNumber, number);
    if ((!setName || (met & 1u) != 0) && (!setNumber || (met & 2u) != 0)) return;
    xL<xPT> typeDefinitions;
    typeDefinitions.MakeEmpty();
    xL<xOP> occurrences = space.GetOccurrenceProperties();
    ExportSpaceProperties(builder, typeDefinitions, occurrences, name, number);
    space.SetOccurrenceProperties(occurrences);
}

// Whether a live space other than space is bounded by the boundary.
bool BoundsAnotherSpace(const IFC_SpaceBoundary_Hnd& boundary, const IFC_Space_Hnd& space) {
    for (IFC_ISet<IFC_Space_Hnd> bounds(boundary.GetBounds()); bounds.HasCurrent();
         bounds.Next()) {
        IFC_Space_Hnd other;
        bounds.Current(other);
        if (other.IsLive() && other.Instance() != space.Instance()) return true;
    }
    return false;
}

// Takes the doomed boundaries out of the relation; a relation left without boundaries is
// deleted.
void DropProvidedBoundaries(const IFC_RelSeparatesSpaces_Hnd& provider,
                            const std::unordered_set<const IFC_Instance*>& doomed) {
    xL<IFC_SpaceBoundary_Hnd> kept;
    kept.MakeEmpty();
    bool dropped = false;
    for (IFC_IList<IFC_SpaceBoundary_Hnd> list(provider.GetRelatedSpaceBoundaries());
         list.HasCurrent(); list.Next()) {
        IFC_SpaceBoundary_Hnd boundary;
        list.Current(boundary);
        if (doomed.count(boundary.Instance()) != 0) {
            dropped = true;
            continue;
        }
        kept.Add(boundary);
    }
    if (kept.Count() == 0) {
        IFC_Hnd(provider).MarkDeleted();
    } else if (dropped) {
        provider.SetRelatedSpaceBoundaries(kept);
    }
}

}  // namespace

CXSpaceQuantities SpaceQuantities(double perimeter, double area, double height, double lengthFactor,
                                  double areaFactor, double volumeFactor) {
    return {PositiveOrUnset(perimeter * lengthFactor), PositiveOrUnset(area * areaFactor),
            PositiveOrUnset(area * height * volumeFactor), PositiveOrUnset(height * lengthFactor)};
}

std::int16_t ExportSpaceEntry(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                              const IFC_BldgStorey_Hnd& storey, xL<IFC_Obj_Hnd>& storeyObjects) {
    const IFC_LocalPlacement_Hnd storeyPlacement =
        storey.IsLive() ? storey.GetLocalPlacement() : IFC_LocalPlacement_Hnd();
    const IFC_ObjectWithPlacementSelect placementRelTo =
        storeyPlacement.IsLive() ? IFC_ObjectWithPlacementSelect(storeyPlacement)
                                 : IFC_ObjectWithPlacementSelect();
    // A space of which nothing was written is not passed off as saved.
    return ExportSpace(builder, records, i, placementRelTo, storeyObjects);
}

std::int16_t ExportSpace(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                         const IFC_ObjectWithPlacementSelect& placementRelTo,
                         xL<IFC_Obj_Hnd>& storeyObjects) {
    const std::int32_t type = GetRecordType(records, i);
    const IFC_Root_Hnd registered = FindElementHandle(type, GetRecordElemId(records, i));
    CXSpaceWrite write;
    if (registered.IsKindOf(IFC_Space_Hnd::kEntityCode)) {
        write.imported = IFC_Space_Hnd(registered.Instance());
    }

    CXSpaceQuantities measures;
    P3Vector origin;
    P3Vector axis;
    P3Vector refDirection;
    if (!ReadSpaceElement(records, i, type, &measures, &origin, &axis, &refDirection)) {
        return kSpaceNotExported;
    }
    std::unique_ptr<CXProductExtrusion> model = MakeHostExtrusion(
        records, i, LengthUnitFactor, AngleUnitFactor, origin, axis, refDirection);
    if (model == nullptr) return kSpaceNotExported;
    if (write.imported.IsLive() &&
        KeepImportedShape(builder, write.imported, *model, placementRelTo)) {
        if (type == ZoneTypeId()) {
            const char* name = GetZoneNameField(records, i);
            const char* number = GetZoneNumberField(records, i);
            UpdateKeptSpaceTexts(builder, write.imported, name != nullptr ? name : "",
                                 number != nullptr ? number : "");
        }
        return kSpaceExported;
    }

    xL<IFC_AttDrivenExtrudedSegment_Hnd> segments = NewList<IFC_AttDrivenExtrudedSegment_Hnd>();
    if (!model->WriteSegments(builder, segments) || segments.Count() == 0) {
        return kSpaceNotExported;
    }
    std::uint32_t representationType = kStandardRepresentation;
    IFC_AttDrivenExtrudedSolid_Hnd solid;
    model->WriteSolid(&solid, builder, segments, &representationType);
    P3Vector corner;
    P3Vector size;
    model->ComputeExtent(&corner, &size, P3Vector::XAxis);
    const IFC_Set<IFC_GeometricRepItem_Hnd> items{IFC_GeometricRepItem_Hnd(solid.Instance())};
    write.shape = model->WriteProductShape(builder, "Space", items, representationType);
    write.placement = model->WriteElementPlacement(builder, placementRelTo);

    if (write.imported.IsLive()) DeleteSpaceBoundaries(write.imported);
    write.boundaries = NewList<IFC_SpaceBoundary_Hnd>();
    if (type == ZoneTypeId()) {
        WriteZoneSpaceBoundaries(model->ZoneBoundaries(), builder, write.placement,
                                 write.boundaries);
    }
    write.quantities = SpaceQuantities(measures.perimeter, measures.area, measures.height,
                                       LengthUnitFactor, AreaUnitFactor, VolumeUnitFactor);
    ExportSpaceEntity(builder, type, records, i, storeyObjects, write);
    return kSpaceExported;
}

void ExportSpaceEntity(CXExportBuilder& builder, std::int32_t type, ElemRecords records,
                       std::int32_t i, xL<IFC_Obj_Hnd>& storeyObjects, const CXSpaceWrite& write) {
    FI2File& file = *builder.GetFile();
    const bool zone = type == ZoneTypeId();
    const char* name = zone ? GetZoneNameField(records, i) : nullptr;
    const char* number = zone ? GetZoneNumberField(records, i) : nullptr;
    if (name == nullptr) name = "";
    if (number == nullptr) number = "";

    const IFC_OwnerHistory_Hnd history = SpaceOwnerHistory(builder, write.imported, name);
    xL<xPT> typeDefinitions = NewList<xPT>();
    xL<xOP> occurrences = NewList<xOP>();
    xL<xP> extended = NewList<xP>();
    ExportSpaceProperties(builder, typeDefinitions, occurrences, name, number);
    if (zone || type == ObjectTypeId()) ExportElementParamsIfEnabled(file, extended, records, i);

    const CXSpaceQuantities& q = write.quantities;
    if (!write.imported.IsLive()) {
        const IFC_Space_Hnd space =
            NewSpace(file, GetNewInstanceGlobalId(builder, records, i, IFC_Space_Hnd::kEntityCode),
                     history, typeDefinitions, occurrences, extended, write.placement, write.shape,
                     IFC_Cost_Hnd(), IFC_ClassificationList_Hnd(), kSpaceGenericType,
                     write.boundaries, q.perimeter, q.area, q.volume, q.height);
        storeyObjects.Add(IFC_Obj_Hnd(space.Instance()));
        RegisterElement(records, i, space);
        builder.globalIds.Add(space);
        return;
    }
    const IFC_Space_Hnd& space = write.imported;
    space.SetOwnerHistory(history);
    space.SetOccurrenceProperties(occurrences);
    space.SetExtendedProperties(extended);
    space.SetLocalPlacement(write.placement);
    space.SetProductShape(write.shape);
    space.SetCalcTotalPerimeter(q.perimeter);
    space.SetCalcTotalArea(q.area);
    space.SetCalcTotalVolume(q.volume);
    space.SetCalcAverageHeight(q.height);
    space.SetBoundedBy(write.boundaries);
}

IFC_OwnerHistory_Hnd SpaceOwnerHistory(CXExportBuilder& builder, const IFC_Space_Hnd& imported,
                                       const char* name) {
    if (imported.IsLive()) {
        const IFC_OwnerHistory_Hnd kept = imported.GetOwnerHistory();
        if (kept.IsLive() && kept.GetOwnerDescriptor().EqualsIgnoringCase(name)) {
            return kept;
        }
    }
    // A fresh owner history of the export, described by the name.
    const IFC_OwnerHistory_Hnd exportHistory = builder.OwnerHistory();
    const bool known = exportHistory.IsLive();
    return NewOwnerHistory(
        *builder.GetFile(), known ? exportHistory.GetOwningActor() : IFC_Int::kUnset,
        builder.applicationNumber, known ? exportHistory.GetApplicationId() : IFC_String(),
        IFC_String(name), NewAuditTrail(builder));
}

void ExportSpaceProperties(CXExportBuilder& builder, xL<xPT>& typeDefinitions,
                           xL<xOP>& occurrenceProperties, const char* name, const char* number) {
    FI2File& file = *builder.GetFile();
    const xPT typeDefinition = NewPropertyTypeDef(
        file, NewGlobalId(), builder.OwnerHistory(), IFC_String("Pset_SpaceOccupied"),
        IFC_String("IfcSpace"), IFC_String("OCCUPIED"), IFC_String(), kTypeDomainView,
        NewList<IFC_SharedPropertySet_Hnd>(), xPT());
    typeDefinitions.Add(typeDefinition);

    const IFC_Property_Hnd spaceName = DescriptiveProperty(file, "SpaceName", name);
    const IFC_Property_Hnd spaceNumber = DescriptiveProperty(file, "SpaceNumber", number);
    const xP common = NewPropertySet(file, NewGlobalId(), IFC_String("CommonSpaceProperties"),
                                     xL<IFC_Property_Hnd>{spaceName, spaceNumber});
    const IFC_Property_Hnd codeUseType = DescriptiveProperty(file, "CodeUseType", "");
    const IFC_Property_Hnd occupants = IntegerProperty(file, "Occupants", 0);
    const xOP occurrence = NewOccurrencePropertySet(
        file, NewGlobalId(), IFC_String("Pset_SpaceOccupied"),
        xL<IFC_Property_Hnd>{IFC_Property_Hnd(common.Instance()), codeUseType, occupants},
        typeDefinition);
    occurrenceProperties.Add(occurrence);
}

bool DeleteSpaceBoundaries(const IFC_Space_Hnd& space) {
    // A boundary that also bounds another space stays for that space; the others go.
    std::unordered_set<const IFC_Instance*> doomed;
    std::vector<IFC_SpaceBoundary_Hnd> boundaries;
    for (IFC_IList<IFC_SpaceBoundary_Hnd> list(space.GetBoundedBy()); list.HasCurrent();
         list.Next()) {
        IFC_SpaceBoundary_Hnd boundary;
        list.Current(boundary);
        if (!boundary.IsLive() || BoundsAnotherSpace(boundary, space)) continue;
        if (doomed.insert(boundary.Instance()).second) boundaries.push_back(boundary);
    }
    // A relation that provides boundaries of other spaces too keeps those.
    std::unordered_set<const IFC_Instance*> seen;
    for (const IFC_SpaceBoundary_Hnd& boundary : boundaries) {
        for (IFC_ISet<IFC_RelSeparatesSpaces_Hnd> providers(boundary.GetProvidedBy());
             providers.HasCurrent(); providers.Next()) {
            IFC_RelSeparatesSpaces_Hnd provider;
            providers.Current(provider);
            if (provider.IsLive() && seen.insert(provider.Instance()).second) {
                DropProvidedBoundaries(provider, doomed);
            }
        }
    }
    for (const IFC_SpaceBoundary_Hnd& boundary : boundaries) IFC_Hnd(boundary).MarkDeleted();
    return true;
}

namespace {

const bool kSpaceExporterInstalled = [] {
    InstallElementExporter(ZoneTypeId(), &ExportSpaceEntry);
    return true;
}();

}  // namespace
