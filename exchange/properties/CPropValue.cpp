// CPropValue: one IfcSimpleProperty read back as a named integer, real or text value.
#include "exchange/properties/CPropValue.h"

#include <cstring>
#include <memory>
#include <new>

#include "addon/elements/Attributes.h"
#include "addon/elements/LibPartParams.h"
#include "platform/vxroot/ch03Manager.h"

namespace {

constexpr std::uint8_t kLengthMeasure = 1;
constexpr std::uint8_t kPositiveLengthMeasure = 17;
constexpr std::uint8_t kReal = 26;

template <class Value>
void StoreAt(void* record, std::uint32_t offset, Value value) {
    std::memcpy(static_cast<char*>(record) + offset, &value, sizeof value);
}

// The number into a destination of size bytes; false when it does not fit.
template <class Value>
bool StoreNumber(void* destination, std::uint32_t size, Value value) {
    if (size < sizeof value) return false;
    StoreAt(destination, 0, value);
    return true;
}

// The index of the attribute of the kind that the text names; 0 for none or another kind.
std::int16_t FindNamedAttribute(std::int16_t kind, const char* text) {
    switch (kind) {
        case kFieldPen:
            return FindPen(text);
        case kFieldLineType:
            return FindLineType(text);
        case kFieldMaterial:
            return FindMaterial(text);
        case kFieldFill:
            return FindFill(text);
        default:
            return 0;
    }
}

// A value of the class that reads the property, else null.
template <class Value>
CPropValue* TryRead(const IFC_SimpleProperty_Hnd& property) {
    std::unique_ptr<CPropValue> value(new (std::nothrow) Value());
    if (value == nullptr || !value->ReadFromIfc(property)) return nullptr;
    return value.release();
}

}  // namespace

CPropValue* CPropValue::Create(const IFC_SimpleProperty_Hnd& property) {
    if (CPropValue* value = TryRead<CPropInteger>(property)) return value;
    if (CPropValue* value = TryRead<CPropDouble>(property)) return value;
    return TryRead<CPropString>(property);
}

IFC_MeasureValue CPropValue::ReadNameAndValue(const IFC_SimpleProperty_Hnd& property) {
    IFC_MeasureValue value = property.GetValueComponent();
    name_ = property.GetDescriptor();
    return value;
}

bool CPropValue::IsNamed(const CXRecordField& field) const {
    return ch03Manager::Compare(NameText(), -1, field.name, -1, ch03Manager::kIgnoreCase, 0) == 0;
}

bool CPropInteger::ReadFromIfc(const IFC_SimpleProperty_Hnd& property) {
    const IFC_MeasureValue measure = ReadNameAndValue(property);
    if (measure.Kind() != IFC_MeasureValue::kInteger) return false;
    value = measure.GetCell()->integer_;
    return true;
}

bool CPropInteger::GetValue(void* destination, std::uint32_t size) const {
    return StoreNumber(destination, size, value);
}

bool CPropInteger::ToText(CXString& text) const {
    text.Format("%d", value);
    return true;
}

bool CPropInteger::WriteToRecord(void* record, const CXRecordField* table) const {
    for (const CXRecordField* field = table; field->kind != kFieldEnd; ++field) {
        if (field->kind < kFieldInt8 || field->kind > kFieldInt32 || !IsNamed(*field)) continue;
        if (field->kind == kFieldInt8)
            StoreAt(record, field->offset, static_cast<std::int8_t>(value));
        if (field->kind == kFieldInt16)
            StoreAt(record, field->offset, static_cast<std::int16_t>(value));
        if (field->kind == kFieldInt32) StoreAt(record, field->offset, value);
        return true;
    }
    return false;
}

bool CPropInteger::WriteToLibPartParam(ElemRecords records, std::int32_t index) const {
    return SetIfcNumParam(records, index, NameText(), static_cast<double>(value));
}

bool CPropDouble::ReadFromIfc(const IFC_SimpleProperty_Hnd& property) {
    const IFC_MeasureValue measure = ReadNameAndValue(property);
    switch (measure.Kind()) {
        case kReal:
        case kLengthMeasure:
        case kPositiveLengthMeasure:
            value = measure.GetCell()->real_;
            return true;
        case IFC_MeasureValue::kNumericMeasure: {
            const IFC_Number& number = measure.GetCell()->number_;
            value = number.type == IFC_Number::kReal    ? number.value.real
                    : number.type == IFC_Number::kUnset ? 0.0
                                                        : static_cast<double>(number.value.integer);
            return true;
        }
        default:
            return false;
    }
}

bool CPropDouble::GetValue(void* destination, std::uint32_t size) const {
    return StoreNumber(destination, size, value);
}

bool CPropDouble::ToText(CXString& text) const {
    text.Format("%f", value);
    return true;
}

bool CPropDouble::WriteToRecord(void* record, const CXRecordField* table) const {
    for (const CXRecordField* field = table; field->kind != kFieldEnd; ++field) {
        if (field->kind != kFieldReal || !IsNamed(*field)) continue;
        StoreAt(record, field->offset, value);
        return true;
    }
    return false;
}

bool CPropDouble::WriteToLibPartParam(ElemRecords records, std::int32_t index) const {
    return SetIfcNumParam(records, index, NameText(), value);
}

bool CPropString::ReadFromIfc(const IFC_SimpleProperty_Hnd& property) {
    const IFC_MeasureValue measure = ReadNameAndValue(property);
    if (measure.Kind() == IFC_MeasureValue::kDescriptiveMeasure) {
        text = measure.GetDescriptiveMeasure();
    } else if (measure.Kind() == IFC_MeasureValue::kString) {
        text = measure.GetString();
    } else {
        return false;
    }
    return true;
}

bool CPropString::GetValue(void* destination, std::uint32_t size) const {
    ch03Manager::CopyN(static_cast<char*>(destination), Text(), static_cast<std::int32_t>(size));
    return true;
}

bool CPropString::ToText(CXString& out) const {
    out.Assign(Text());
    return true;
}

bool CPropString::WriteToRecord(void* record, const CXRecordField* table) const {
    for (const CXRecordField* field = table; field->kind != kFieldEnd; ++field) {
        if (field->kind < kFieldText || !IsNamed(*field)) continue;
        if (field->kind == kFieldText) {
            ch03Manager::CopyN(static_cast<char*>(record) + field->offset, Text(),
                               static_cast<std::int32_t>(field->size));
            return true;
        }
        const std::int16_t index = FindNamedAttribute(field->kind, Text());
        if (index > 0) StoreAt(record, field->offset, index);
    }
    return false;
}

bool CPropString::WriteToLibPartParam(ElemRecords records, std::int32_t index) const {
    return SetIfcStrParam(records, index, NameText(), Text());
}

bool WritePropertyToRecord(const IFC_SimpleProperty_Hnd& property, const CXRecordField* table,
                           void* record) {
    if (record == nullptr) return false;
    const std::unique_ptr<CPropValue> value(CPropValue::Create(property));
    return value != nullptr && value->WriteToRecord(record, table);
}

bool WritePropertyToLibPart(const IFC_SimpleProperty_Hnd& property, ElemRecords records,
                            std::int32_t index) {
    if (records == nullptr) return false;
    const std::unique_ptr<CPropValue> value(CPropValue::Create(property));
    return value != nullptr && value->WriteToLibPartParam(records, index);
}
