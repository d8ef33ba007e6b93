// SpaceImport: an IfcSpace made into a host zone or a generated library-part object.
#include "exchange/drivers/SpaceImport.h"

#include <algorithm>
#include <cstring>

#include "addon/elements/ElementBuilders.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementUserData.h"
#include "addon/text/CXReportLog.h"
#include "addon/text/IFCXString.h"
#include "exchange/drivers/ElementCreation.h"
#include "exchange/identity/UserData.h"
#include "exchange/import/ImportDispatcher.h"
#include "exchange/registry/CXElementRegistry.h"
#include "step/values/IFC_AggrIter.h"

namespace {

// "Creation of Space element failed !" of the error list.
constexpr std::int16_t kSpaceCreationError = 23;
constexpr std::int32_t kProjectIdSize = 21;
constexpr std::int32_t kNoSpaceShape = -1;

// What the properties of a space give its zone: the last value read of each.
struct SpaceTexts {
    char name[kSpaceTextSize] = {};
    char number[kSpaceTextSize] = {};
};

// "SpaceName" and "SpaceNumber" of one property set named "CommonSpaceProperties".
void ReadCommonSpaceProperties(const xP& set, SpaceTexts& texts) {
    if (!set.GetDescriptor().EqualsIgnoringCase("CommonSpaceProperties")) return;
    for (IFC_IList<IFC_Property_Hnd> members(set.GetHasProperties()); members.HasCurrent();
         members.Next()) {
        IFC_Property_Hnd member;
        members.Current(member);
        if (!member.IsKindOf(IFC_SimpleProperty_Hnd::kEntityCode)) continue;
        const IFC_SimpleProperty_Hnd property(member.Instance());
        const IFC_String name = property.GetDescriptor();
        if (name.EqualsIgnoringCase("SpaceName")) {
            GetDescriptiveText(property, texts.name, sizeof texts.name);
        } else if (name.EqualsIgnoringCase("SpaceNumber")) {
            GetDescriptiveText(property, texts.number, sizeof texts.number);
        }
    }
}

// The members of a set that are property sets, each read as above.
void ReadMemberSets(const xP& set, SpaceTexts& texts) {
    for (IFC_IList<IFC_Property_Hnd> members(set.GetHasProperties()); members.HasCurrent();
         members.Next()) {
        IFC_Property_Hnd member;
        members.Current(member);
        if (member.IsKindOf(xP::kEntityCode))
            ReadCommonSpaceProperties(xP(member.Instance()), texts);
    }
}

void ReadTypeDefinitions(const IFC_Space_Hnd& space, SpaceTexts& texts) {
    for (IFC_IList<xPT> types(space.GetTypeDefinitions()); types.HasCurrent(); types.Next()) {
        xPT type;
        types.Current(type);
        if (!type.IsLive()) continue;
        for (IFC_IList<IFC_SharedPropertySet_Hnd> shared(type.GetSharedProperties());
             shared.HasCurrent(); shared.Next()) {
            IFC_SharedPropertySet_Hnd set;
            shared.Current(set);
            if (set.IsLive()) ReadMemberSets(set, texts);
        }
    }
}

void ReadOccurrences(const IFC_Space_Hnd& space, SpaceTexts& texts) {
    for (IFC_IList<xOP> sets(space.GetOccurrenceProperties()); sets.HasCurrent(); sets.Next()) {
        xOP set;
        sets.Current(set);
        if (set.IsLive()) ReadMemberSets(set, texts);
    }
}

// The host element of the prepared record, with the space's GlobalId and number as its user
// data, registered with the space; a refusal is reported.
void CreateSpaceHostElement(const IFC_Space_Hnd& space, ElemRecords records) {
    char globalId[kProjectIdSize];
    std::uint32_t instanceNumber = 0;
    GetProjectIdText(space, &instanceNumber, globalId, kProjectIdSize);
    if (CreateRecordElementWithUserData(records, 0, globalId, instanceNumber) != 0) {
        gReportLog.Append(IFCXString().AppendError(kSpaceCreationError).CStr());
        return;
    }
    ChangeRecordElement(records, 0);
    RegisterElement(records, 0, space);
}

void TranslateSpace(CXImportContext&, const IFC_Obj_Hnd& object) {
    ImportSpace(IFC_Space_Hnd(object.Instance()));
}

const bool kSpaceTranslatorInstalled =
    InstallImportTranslator(IFC_Space_Hnd::kEntityCode, &TranslateSpace);

}  // namespace

void ImportSpace(const IFC_Space_Hnd& space) {
    if (!space.IsLive()) return;
    ElemRecords records = AllocRecords(1);
    if (records == nullptr) return;
    AttachUserData(space, static_cast<std::uint32_t>(ZoneTypeId()), space.GetNumber());
    const std::int32_t prepared = CreateSpaceElement(space, records, 0);
    ReadSpaceProperties(space, records, 0);
    if (prepared == 0) CreateSpaceHostElement(space, records);
    FreeRecordMemo(records, 0);
    FreeRecords(&records);
}

std::int32_t CreateSpaceElement(const IFC_Space_Hnd& space, ElemRecords records, std::int32_t i) {
    const IFC_ProductShape_Hnd shape = space.GetProductShape();
    if (!shape.IsLive()) return kNoSpaceShape;
    for (IFC_IList<IFC_ShapeRep_Hnd> representations(shape.GetShapeRepresentations());
         representations.HasCurrent(); representations.Next()) {
        IFC_ShapeRep_Hnd representation;
        representations.Current(representation);
        if (!representation.IsLive()) continue;
        const std::uint32_t type = representation.GetRepresentationType();
        std::uint16_t answer = kCreationFailed;
        if (type == 2) {
            answer = CreateElementFromExtrusion(space, records, i, 2, "IFCSPACE_STANDARD", "SP");
        } else if (type == 3) {
            answer = CreateElementFromExtrusion(space, records, i, 3, "IFCSPACE_ADVANCED", "SP");
        } else if (type == 4) {
            answer = CreateLibPartElementFromBrep(space, records, i, "IFCSPACE_ARBITRARY", "SP");
        } else {
            continue;
        }
        return answer == kCreationDone ? 0 : kNoSpaceShape;
    }
    return kNoSpaceShape;
}

bool ReadSpaceProperties(const IFC_Space_Hnd& space, ElemRecords records, std::int32_t i) {
    SpaceTexts texts;
    ReadSpaceTexts(space, texts.name, texts.number);
    if (texts.name[0] != '\0') SetZoneNameParam(records, i, texts.name);
    if (texts.number[0] != '\0') SetZoneNumberParam(records, i, texts.number);
    return true;
}

void ReadSpaceTexts(const IFC_Space_Hnd& space, char* name, char* number) {
    SpaceTexts texts;
    ReadTypeDefinitions(space, texts);
    ReadOccurrences(space, texts);
    std::memcpy(name, texts.name, kSpaceTextSize);
    std::memcpy(number, texts.number, kSpaceTextSize);
}

bool GetDescriptiveText(const IFC_SimpleProperty_Hnd& property, char* text, std::size_t size) {
    if (text == nullptr || size == 0) return false;
    text[0] = '\0';
    const IFC_MeasureValue value = property.GetValueComponent();
    if (value.Kind() != IFC_MeasureValue::kDescriptiveMeasure) return false;
    const IFC_String measure = value.GetDescriptiveMeasure();
    if (measure.IsSet()) {
        const std::size_t length = std::min<std::size_t>(std::strlen(measure.Text()), size - 1);
        std::memcpy(text, measure.Text(), length);
        text[length] = '\0';
    }
    return true;
}
