// ElementParamsExport: an element's working view and library-part parameters written as the
// nested property sets of its element-parameter set.
#include <cstring>
#include <string_view>

#include "addon/elements/Attributes.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "addon/elements/LibPartParams.h"
#include "addon/elements/LibPartRecords.h"
#include "addon/ui/CXOptions.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/identity/GlobalId.h"
#include "exchange/properties/ElementParamTables.h"
#include "exchange/properties/ElementParams.h"
#include "platform/vxroot/ch03Manager.h"
#include "step/file/IFC_File.h"
#include "step/values/IFC_AggrIter.h"

namespace {

template <class Value>
Value FieldAt(const void* view, std::uint32_t offset) {
    Value value;
    std::memcpy(&value, static_cast<const char*>(view) + offset, sizeof value);
    return value;
}

IFC_MeasureValue IntegerMeasure(std::int32_t value) {
    IFC_MeasureValue measure;
    measure.InitIntegerCell(value);
    return measure;
}

IFC_MeasureValue NumericMeasure(double value) {
    IFC_Number number;
    number.type = IFC_Number::kReal;
    number.value.real = value;
    IFC_MeasureValue measure;
    measure.InitNumericMeasureCell(number);
    return measure;
}

IFC_MeasureValue DescriptiveMeasure(std::string_view text) {
    IFC_MeasureValue measure;
    measure.InitDescriptiveMeasureCell(IFC_String(text));
    return measure;
}

IFC_MeasureValue StringMeasure(const char* text) {
    IFC_MeasureValue measure;
    measure.InitStringCell(IFC_String(std::string_view(text)));
    return measure;
}

// The name of the attribute an index row holds: the pen's or line type's (or their fallback
// text), the material's (empty when none), the fill's or composite's.
IFC_MeasureValue AttributeNameMeasure(std::int16_t kind, std::int16_t index) {
    char name[kAttributeNameSize] = {};
    switch (kind) {
        case kFieldPen:
            GetPenName(index, name);
            break;
        case kFieldLineType:
            GetLineTypeName(index, name);
            break;
        case kFieldMaterial:
            GetMaterialName(index, name);
            break;
        default:
            GetCompositeOrFillName(index, name);
            break;
    }
    return DescriptiveMeasure(std::string_view(name, strnlen(name, sizeof name)));
}

// The value of one row read from the view.
IFC_MeasureValue RowMeasure(const CXRecordField& row, const void* view) {
    switch (row.kind) {
        case kFieldInt8:
            return IntegerMeasure(FieldAt<std::uint8_t>(view, row.offset));
        case kFieldInt16:
            return IntegerMeasure(FieldAt<std::int16_t>(view, row.offset));
        case kFieldInt32:
            return IntegerMeasure(FieldAt<std::int32_t>(view, row.offset));
        case kFieldReal:
            return NumericMeasure(FieldAt<double>(view, row.offset));
        case kFieldText: {
            const char* text = static_cast<const char*>(view) + row.offset;
            return DescriptiveMeasure(std::string_view(text, strnlen(text, row.size)));
        }
        default:
            return AttributeNameMeasure(row.kind, FieldAt<std::int16_t>(view, row.offset));
    }
}

// The library-part index that the view of an object, lamp, door or window names; 0 for others.
std::int32_t ViewLibPartIndex(const void* view, std::int32_t type) {
    if (type == ObjectTypeId() || type == LampTypeId()) {
        return static_cast<const ObjectView*>(view)->libPartIndex;
    }
    if (type == DoorTypeId() || type == WindowTypeId()) {
        return static_cast<const OpeningView*>(view)->libPartIndex;
    }
    return 0;
}

// The "LIBPARAM" set of record i: the part's name, A and B, then one property per numeric or
// text parameter. An unset handle when the part's name and size cannot be had.
xP NewLibParamSet(IFC_File& file, ElemRecords records, std::int32_t i) {
    char partName[kLibPartNameSize] = {};
    double a = 0.0;
    double b = 0.0;
    if (!GetElementLibPartInfo(records, i, partName, &a, &b)) return xP();
    xL<IFC_Property_Hnd> members;
    members.Add(NewSimpleProperty(file, IFC_String("API_LIBNAME"), StringMeasure(partName)));
    members.Add(NewSimpleProperty(file, IFC_String("A"), NumericMeasure(a)));
    members.Add(NewSimpleProperty(file, IFC_String("B"), NumericMeasure(b)));
    char name[kParamNameSize];
    // A numeric parameter's value arrives as a double at the start of the text buffer.
    alignas(double) char text[sizeof tectora::LibPartParam{}.value.text];
    std::int32_t kind = 0;
    for (std::int32_t k = 0; GetParamByIndex(records, i, k, name, &kind, text); ++k) {
        IFC_MeasureValue value;
        if (kind == 1) {
            double real = 0.0;
            std::memcpy(&real, text, sizeof real);
            value = NumericMeasure(real);
        } else if (kind == 2) {
            value = StringMeasure(text);
        } else {
            continue;
        }
        members.Add(NewSimpleProperty(file, IFC_String(std::string_view(name)), value));
    }
    return NewPropertySet(file, NewGlobalId(), IFC_String(kLibParamSetName), members);
}

}  // namespace

void ExportElementParamsIfEnabled(IFC_File& file, xL<xP>& extendedProperties, ElemRecords records,
                                  std::int32_t i) {
    if (!GetOptionExtendedProperties()) return;
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr) return;
    ExportElementParamsPset(file, extendedProperties, record->view, GetRecordType(records, i));
}

void ExportElementParamsPset(IFC_File& file, xL<xP>& extendedProperties, const void* view,
                             std::int32_t type) {
    if (!GetOptionExtendedProperties() || view == nullptr) return;
    const ElementParamSet* set = ElementParamSetOfType(type);
    if (set == nullptr) return;
    xL<IFC_Property_Hnd> properties;
    for (const CXRecordField* row = set->rows; row->kind != kFieldEnd; ++row) {
        properties.Add(NewSimpleProperty(file, IFC_String(row->name), RowMeasure(*row, view)));
    }
    const xP typeSet = NewPropertySet(file, NewGlobalId(), IFC_String(set->name), properties);
    extendedProperties.Add(NewPropertySet(file, NewGlobalId(), ElementParamDescriptor(),
                                          xL<IFC_Property_Hnd>{typeSet}));
}

void ExportLibPartParamsPset(IFC_File& file, ElemRecords records, std::int32_t i,
                             const xL<xP>& propertySets, const void* view, std::int32_t type) {
    if (view == nullptr || GetRecordPtr(records, i) == nullptr) return;
    if (ViewLibPartIndex(view, type) <= 0) return;
    const bool loadedHere = LoadRecordMemoIfNoParams(records, i);
    const IFC_String fixText = ElementParamDescriptor();
    for (IFC_IList<xP> sets(propertySets); sets.HasCurrent(); sets.Next()) {
        xP outer;
        sets.Current(outer);
        if (!IsElementParamDescriptor(outer.GetDescriptor(), fixText)) continue;
        const xP libParams = NewLibParamSet(file, records, i);
        if (!libParams.IsSet()) break;
        xL<IFC_Property_Hnd> members = outer.GetHasProperties();
        members.Add(libParams);
        outer.SetHasProperties(members);
    }
    if (loadedHere) FreeRecordMemo(records, i);
}
