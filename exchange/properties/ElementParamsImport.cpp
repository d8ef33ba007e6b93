// ElementParamsImport: the element-parameter sets of an IFC object read back into an element
// record's working view, library part and side materials.
#include <cstring>

#include "addon/elements/Attributes.h"
#include "addon/elements/ElementBuilders.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "addon/elements/LibPartParams.h"
#include "addon/elements/LibPartRecords.h"
#include "exchange/properties/CPropValue.h"
#include "exchange/properties/ElementParamTables.h"
#include "exchange/properties/ElementParams.h"
#include "exchange/properties/PropertySetWalk.h"
#include "step/values/IFC_AggrIter.h"

namespace {

// Calls visit(outer, member) for every member IfcPropertySet of every outer element-parameter
// set of the list, in order.
template <class Visit>
void ForEachMemberSet(const xL<xP>& propertySets, Visit&& visit) {
    const IFC_String fixText = ElementParamDescriptor();
    for (IFC_IList<xP> sets(propertySets); sets.HasCurrent(); sets.Next()) {
        xP outer;
        sets.Current(outer);
        if (!IsElementParamDescriptor(outer.GetDescriptor(), fixText)) continue;
        for (IFC_IList<IFC_Property_Hnd> members(outer.GetHasProperties()); members.HasCurrent();
             members.Next()) {
            IFC_Property_Hnd member;
            members.Current(member);
            if (member.IsKindOf(xP::kEntityCode)) visit(outer, xP(member.Instance()));
        }
    }
}

// Record i filled with the host's default element of the type, converted into its working view
// at factor 1.0 and marked as filled, so that the builders carry the view over (a zone takes its
// level and stamp from its outline); null when the host has no default or the view cannot be
// made.
void* DefaultView(ElemRecords records, std::int32_t i, std::int32_t type) {
    if (!GetElementDefaults(records, i, type, false)) return nullptr;
    void* view = nullptr;
    if (type == MeshTypeId()) view = GetMeshRecord(records, i);
    if (type == ObjectTypeId() || type == LampTypeId()) view = GetObjectRecord(records, i);
    if (type == SlabTypeId()) view = GetSlabRecord(records, i, 1.0);
    if (type == RoofTypeId()) view = GetRoofRecord(records, i, 1.0);
    if (type == BeamTypeId()) view = GetBeamRecord(records, i, 1.0);
    if (type == ColumnTypeId()) view = GetColumnRecord(records, i, 1.0);
    if (type == WallTypeId()) view = GetWallRecord(records, i, 1.0, 1.0);
    if (type == ZoneTypeId()) view = GetZoneRecord(records, i, 1.0);
    if (view == nullptr) return nullptr;
    if (std::uint8_t* keep = GetViewKeepFlag(records, i)) *keep = 1;
    if (std::uint8_t* changed = GetObjectChangedFlags(records, i)) changed[0] = 1;
    if (std::uint8_t* zone = GetZoneViewFlags(records, i)) zone[0] = 1;
    return view;
}

bool IsOpeningSet(const ElementParamSet& set) {
    return set.type == DoorTypeId() || set.type == WindowTypeId();
}

// The library part of that name, of the kind of record i's type, becomes its part with the
// part's parameters; false, record unchanged, when the host has no such part.
bool TakeNamedLibPart(ElemRecords records, std::int32_t i, const char* name) {
    const std::int32_t type = GetRecordType(records, i);
    std::int32_t libPartType = 0;
    if (type == ZoneTypeId() || !LibPartTypeOfElement(type, &libPartType)) return false;
    if (FindLibPartIndex(libPartType, name) < 1) return false;
    return PrepareLibPartParams(records, i, name);
}

// The value of a numeric or text member set as the library-part parameter of its name.
void SetLibParamFromProperty(ElemRecords records, std::int32_t i,
                             const IFC_SimpleProperty_Hnd& property) {
    const IFC_String name = property.GetDescriptor();
    const IFC_MeasureValue value = property.GetValueComponent();
    if (!name.IsSet()) return;
    if (value.Kind() == IFC_MeasureValue::kNumericMeasure) {
        const double real = value.GetCell()->number_.AsReal();
        SetParamValue(records, i, name.Text(), 1, &real);
    } else if (value.Kind() == IFC_MeasureValue::kString) {
        const IFC_String text = value.GetString();
        SetParamValue(records, i, name.Text(), 2, text.IsSet() ? text.Text() : "");
    }
}

// A "LIBPARAM" set: its first simple property names the library part ("API_LIBNAME", a
// string); when the part is found, the later ones set its parameters. True when found.
bool ApplyLibParamSet(const xP& set, ElemRecords records, std::int32_t i) {
    std::int32_t position = 0;
    bool found = false;
    ForEachSimpleProperty(set, [&](const IFC_SimpleProperty_Hnd& property) {
        ++position;
        if (position == 1) {
            const IFC_MeasureValue value = property.GetValueComponent();
            const IFC_String name = value.GetString();
            found = property.GetDescriptor().EqualsIgnoringCase("API_LIBNAME") &&
                    value.Kind() == IFC_MeasureValue::kString && name.IsSet() &&
                    TakeNamedLibPart(records, i, name.Text());
        } else if (found) {
            SetLibParamFromProperty(records, i, property);
        }
    });
    return found;
}

// Every simple property of the set stored through the rows (or, without rows, into the
// library-part parameters); the answer of the last one, true for a set without any.
bool StoreSetProperties(const xP& set, const CXRecordField* rows, void* view, ElemRecords records,
                        std::int32_t i) {
    bool answer = true;
    ForEachSimpleProperty(set, [&](const IFC_SimpleProperty_Hnd& property) {
        answer = rows != nullptr ? WritePropertyToRecord(property, rows, view)
                                 : WritePropertyToLibPart(property, records, i);
    });
    return answer;
}

}  // namespace

bool ImportElementParamsPset(const xL<xP>& propertySets, ElemRecords records, std::int32_t i) {
    CXElemRecord* record = GetRecordPtr(records, i);
    if (propertySets.Count() == 0 || record == nullptr) return false;
    bool answer = false;
    bool openingSeen = false;
    IFC_Hnd currentOuter;
    ForEachMemberSet(propertySets, [&](const xP& outer, const xP& member) {
        // A door or window set counts for the rest of its own outer set only.
        if (!(outer == currentOuter)) openingSeen = false;
        currentOuter = outer;
        const IFC_String name = member.GetDescriptor();
        const ElementParamSet* set = name.IsSet() ? ElementParamSetNamed(name.Text()) : nullptr;
        if (set != nullptr) {
            openingSeen = openingSeen || IsOpeningSet(*set);
            void* view = IsOpeningSet(*set) ? record->view : DefaultView(records, i, set->type);
            if (view != nullptr) answer = StoreSetProperties(member, set->rows, view, records, i);
        } else if (openingSeen && name.EqualsIgnoringCase(kLibParamSetName)) {
            answer = StoreSetProperties(member, nullptr, nullptr, records, i);
        }
    });
    return answer;
}

bool ImportLibPartParamsPset(const xL<xP>& propertySets, ElemRecords records, std::int32_t i) {
    if (GetRecordPtr(records, i) == nullptr) return false;
    bool found = false;
    ForEachMemberSet(propertySets, [&](const xP&, const xP& member) {
        const IFC_String name = member.GetDescriptor();
        if (name.EqualsIgnoringCase("LAMP") && GetRecordType(records, i) == ObjectTypeId()) {
            SetRecordType(records, i, LampTypeId());
        } else if (name.EqualsIgnoringCase(kLibParamSetName)) {
            found = ApplyLibParamSet(member, records, i) || found;
        }
    });
    return found;
}

bool HasLibPartParamsPset(const xL<xP>& propertySets) {
    bool found = false;
    ForEachMemberSet(propertySets, [&](const xP&, const xP& member) {
        found = found || member.GetDescriptor().EqualsIgnoringCase(kLibParamSetName);
    });
    return found;
}

bool ImportSideMaterials(const xL<xP>& propertySets, std::int32_t* referenceSide,
                         std::int32_t* side, std::int32_t* oppositeSide) {
    const struct {
        const char* name;
        std::int32_t* output;
    } kOutputs[] = {
        {"REFMATNAME", referenceSide},
        {"SIDEMATNAME", side},
        {"OPPMATNAME", oppositeSide},
    };
    bool stored = false;
    ForEachMemberSet(propertySets, [&](const xP&, const xP& member) {
        ForEachSimpleProperty(member, [&](const IFC_SimpleProperty_Hnd& property) {
            const IFC_MeasureValue value = property.GetValueComponent();
            if (value.Kind() != IFC_MeasureValue::kDescriptiveMeasure) return;
            const IFC_String name = property.GetDescriptor();
            for (const auto& entry : kOutputs) {
                if (entry.output == nullptr || !name.EqualsIgnoringCase(entry.name)) continue;
                const IFC_String text = value.GetDescriptiveMeasure();
                *entry.output = FindMaterial(text.IsSet() ? text.Text() : "");
                stored = true;
            }
        });
    });
    return stored;
}
