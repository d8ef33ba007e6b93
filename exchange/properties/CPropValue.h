// CPropValue: one IfcSimpleProperty read back as a named integer, real or text value.
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"
#include "addon/text/CXString.h"
#include "entities/IFC151Handles.gen.h"

// Kinds of the entries of a field table.
//   kind 1 8-bit, 2 16-bit, 3 32-bit integer (written by integers, truncated to the width)
//   kind 4 64-bit real (written by reals)
//   kind 5 NUL-terminated text of size bytes (written by texts, cut to size - 1 characters)
//   kinds 6, 7, 8, 9 16-bit index of the pen, line type, material or fill the text names
enum CXFieldKind : std::int16_t {
    kFieldEnd = 0,
    kFieldInt8 = 1,
    kFieldInt16 = 2,
    kFieldInt32 = 3,
    kFieldReal = 4,
    kFieldText = 5,
    kFieldPen = 6,
    kFieldLineType = 7,
    kFieldMaterial = 8,
    kFieldFill = 9,
};

// One entry of a field table: the record field that the property of that name writes. A table
// ends with an entry of kind kFieldEnd.
struct CXRecordField {
    std::int16_t kind = 0;
    const char* name = nullptr;
    std::uint32_t offset = 0;  // byte offset of the field in the record
    std::uint32_t size = 0;    // byte size of a kind 5 field
};

// The value of an IfcSimpleProperty: its Descriptor as the name (unset when the Descriptor is)
// and the value of its ValueComponent. Names are compared ignoring ASCII letter case; an unset
// name compares as the empty text.
class CPropValue {
public:
    static constexpr std::int32_t kInteger = 1;
    static constexpr std::int32_t kDouble = 2;
    static constexpr std::int32_t kString = 3;

    // A new integer, real or text value (tried in that order) owned by the caller; null when no
    // kind reads the property.
    static CPropValue* Create(const IFC_SimpleProperty_Hnd& property);

    CPropValue() = default;
    CPropValue(const CPropValue&) = delete;
    CPropValue& operator=(const CPropValue&) = delete;
    virtual ~CPropValue() = default;

    // Takes the Descriptor as the name whatever the value; false when the ValueComponent is
    // unset or of a kind this class does not read.
    virtual bool ReadFromIfc(const IFC_SimpleProperty_Hnd& property) = 0;
    // The value into destination of size bytes: a 32-bit integer, a 64-bit real, or the text
    // cut to size - 1 characters and a NUL (empty when unset). False, nothing written, when a
    // number does not fit.
    virtual bool GetValue(void* destination, std::uint32_t size) const = 0;
    // "%d", "%f" or the text (empty when unset). Always true.
    virtual bool ToText(CXString& text) const = 0;
    // Writes the value into the fields of the record that the table names; false when no field
    // of the value's kind matches (for texts: when no kind 5 field matches).
    virtual bool WriteToRecord(void* record, const CXRecordField* table) const = 0;
    virtual std::int32_t GetKind() const = 0;
    // Sets the "IFC_" parameter of the name in element record index; false when it has none.
    virtual bool WriteToLibPartParam(ElemRecords records, std::int32_t index) const = 0;

    const IFC_String& Name() const { return name_; }

protected:
    // Reads the Descriptor into the name and answers the ValueComponent.
    IFC_MeasureValue ReadNameAndValue(const IFC_SimpleProperty_Hnd& property);
    // Whether the entry's name equals the value's name.
    bool IsNamed(const CXRecordField& field) const;
    const char* NameText() const { return name_.IsSet() ? name_.Text() : ""; }

    IFC_String name_;
};

class CPropInteger : public CPropValue {
public:
    bool ReadFromIfc(const IFC_SimpleProperty_Hnd& property) override;
    bool GetValue(void* destination, std::uint32_t size) const override;
    bool ToText(CXString& text) const override;
    // The first kind 1, 2 or 3 field of the name receives the value in its width.
    bool WriteToRecord(void* record, const CXRecordField* table) const override;
    std::int32_t GetKind() const override { return kInteger; }
    bool WriteToLibPartParam(ElemRecords records, std::int32_t index) const override;

    std::int32_t value = 0;
};

class CPropDouble : public CPropValue {
public:
    bool ReadFromIfc(const IFC_SimpleProperty_Hnd& property) override;
    bool GetValue(void* destination, std::uint32_t size) const override;
    bool ToText(CXString& text) const override;
    // The first kind 4 field of the name receives the value.
    bool WriteToRecord(void* record, const CXRecordField* table) const override;
    std::int32_t GetKind() const override { return kDouble; }
    bool WriteToLibPartParam(ElemRecords records, std::int32_t index) const override;

    double value = 0.0;
};

class CPropString : public CPropValue {
public:
    bool ReadFromIfc(const IFC_SimpleProperty_Hnd& property) override;
    bool GetValue(void* destination, std::uint32_t size) const override;
    bool ToText(CXString& text) const override;
    // A kind 5 field of the name receives the text and ends the scan with true; before it, every
    // kind 6 to 9 field of the name receives the index of the attribute the text names (an
    // index of 0 writes nothing).
    bool WriteToRecord(void* record, const CXRecordField* table) const override;
    std::int32_t GetKind() const override { return kString; }
    bool WriteToLibPartParam(ElemRecords records, std::int32_t index) const override;

    IFC_String text;

private:
    const char* Text() const { return text.IsSet() ? text.Text() : ""; }
};

// The property's value written into the record through the table; false when the record is null
// or no value is read.
bool WritePropertyToRecord(const IFC_SimpleProperty_Hnd& property, const CXRecordField* table,
                           void* record);
// The property's value written into the "IFC_" parameter of its name in element record index;
// false when the records are null, no value is read or the record has no such parameter.
bool WritePropertyToLibPart(const IFC_SimpleProperty_Hnd& property, ElemRecords records,
                            std::int32_t index);
