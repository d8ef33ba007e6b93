// Values of user-defined ("!" keyword) instances: untyped parameters, records and the slot-186
// partial.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "step/values/IFC_String.h"

struct IFC_Instance;
struct IFC_Param;
class IFC_ReadFileBase;
class IFC_WriteFileBase;

// One parameter of a user-defined record, kept as read so that it can be written back: an
// enumeration name, integer, real, string, binary, typed parameter with its inner value, list of
// values, instance reference, unset "$" or omitted "*". A new parameter is unset (tag 8). Every
// integer and real read is kept, also one equal to the unset pattern of attribute values.
class IFC_UDParam {
public:
    enum Tag : std::uint32_t {
        kTyped = 0,
        kEnumeration = 1,
        kInteger = 2,
        kReal = 3,
        kString = 4,
        kBinary = 5,
        kList = 6,
        kInstance = 7,
        kUnset = 8,
        kOmitted = 9,
    };

    IFC_UDParam() noexcept {}
    // An independent copy: texts shared, nested values copied.
    IFC_UDParam(const IFC_UDParam& other);
    IFC_UDParam& operator=(const IFC_UDParam& other);
    IFC_UDParam(IFC_UDParam&&) noexcept = default;
    IFC_UDParam& operator=(IFC_UDParam&&) noexcept = default;
    ~IFC_UDParam() = default;

    std::uint32_t GetTag() const noexcept { return tag_; }
    // The name of a typed parameter or enumeration, or the text of a string or binary.
    const IFC_String& Text() const noexcept { return text_; }
    std::int32_t Integer() const noexcept { return integer_; }
    double Real() const noexcept { return real_; }
    IFC_Instance* Instance() const noexcept { return instance_; }
    // The elements of a list, or the one inner value of a typed parameter.
    const std::vector<IFC_UDParam>& Children() const noexcept { return children_; }

    // Takes one parsed parameter. A reference is resolved through the reader when it is an
    // exchange file (else it stays unset); an enumeration without a name becomes "UNDEFINED".
    // An empty list stays an empty list.
    // Nesting deeper than the parser allows cannot arrive here.
    void ParseStep(const IFC_Param& param, IFC_ReadFileBase& reader);
    // Writes the parameter after the separator that is due. A reference to a deleted instance
    // is written "$"; a typed parameter gets "!" ("! " spaced) only when it was read with it.
    void WriteStep(IFC_WriteFileBase& writer) const;
    // The bytes the value adds to its instance's footprint beyond its node: a string or binary
    // length + 2, an enumeration name length + 1, a list its aggregate size (16 for the body and
    // 20 per element plus what each owns), a typed parameter what its inner value owns, others 0.
    std::uint32_t ByteSize() const;
    // 0 false, 1 unknown, 2 true: different tags are false; two unset or two omitted parameters
    // are equal; references are unknown when either instance is deleted.
    std::uint32_t Compare(const IFC_UDParam& other) const;

    // Swap-file form, little-endian: the tag word, then by tag: typed, the name (string form), a
    // byte 1 when written with "!" else 0, and the inner value in this same form; enumeration,
    // the name; integer 4 bytes; real 8 bytes; string and binary the string form; list, the
    // element count and the elements; reference, the instance record's 8-byte address; unset and
    // omitted nothing more. A failed write shows in the stream's error indicator.
    void SwapWrite(std::FILE* stream) const;
    // Reads the swap-file form into this parameter, replacing its value. A stream cut short
    // leaves what was read so far (a tag not read in full leaves the parameter unset); a tag
    // outside 0 to 9 or values nested deeper than the parser accepts are not read further.
    // Answers whether the form was read in full.
    bool SwapRead(std::FILE* stream, int depth = 0);

private:
    std::uint32_t tag_ = kUnset;
    std::uint8_t userDefinedType_ = 0;  // typed parameter written with "!"
    IFC_String text_;
    std::int32_t integer_ = 0;
    double real_ = 0.0;
    IFC_Instance* instance_ = nullptr;
    std::vector<IFC_UDParam> children_;
};

// One user-defined simple record: its keyword in upper case without "!" ("UNNAMED" until set)
// and its parameters in the order read.
class IFC_UDRecord {
public:
    IFC_UDRecord();
    IFC_UDRecord(const IFC_UDRecord& other) = default;
    IFC_UDRecord& operator=(const IFC_UDRecord& other) = default;

    // Stores an upper-case copy of `keyword` (null keeps "UNNAMED") and the parameters.
    void Set(const char* keyword, std::vector<IFC_UDParam> parameters);

    const char* Name() const noexcept { return name_.Text(); }
    const std::vector<IFC_UDParam>& Parameters() const noexcept { return parameters_; }

    // "!" and the name ("! ", the name and a blank when spaced), then "(" the parameters ")";
    // "()" without parameters. The parameter-written flag is cleared first and set after.
    void WriteStep(IFC_WriteFileBase& writer) const;
    // The parameters' byte size (20 per parameter node and what each owns, 16 for the list
    // body when there are parameters) + the name's length + 1.
    std::uint32_t ByteSize() const;
    std::uint32_t Compare(const IFC_UDRecord& other) const;

    // Swap-file form: the name (string form), the parameter count and the parameters.
    void SwapWrite(std::FILE* stream) const;
    // Reads the swap-file form. A name not read in full leaves the record as it was; parameters
    // cut short keep those read so far. Answers whether the form was read in full.
    bool SwapRead(std::FILE* stream);

private:
    IFC_String name_;
    std::vector<IFC_UDParam> parameters_;
};

// The partial record of slot 186, inside the instance's data block: one record (is-list 0) or
// the records of an external-mapping instance whose simple records were all user-defined, in
// record order (is-list 1). The partial owns its content.
struct IFC_UserDefined_Partial {
    void* content = nullptr;  // IFC_UDRecord or std::vector<IFC_UDRecord>
    std::uint32_t isList = 0;

    const IFC_UDRecord* Record() const noexcept {
        return isList == 0 ? static_cast<const IFC_UDRecord*>(content) : nullptr;
    }
    const std::vector<IFC_UDRecord>* Records() const noexcept {
        return isList != 0 ? static_cast<const std::vector<IFC_UDRecord>*>(content) : nullptr;
    }
    // The bytes the content owns: the list's records, or the one record.
    std::uint32_t ByteSize() const;
    // Writes the content: one record, or "(" the records without separator ")".
    void WriteStep(IFC_WriteFileBase& writer) const;
    // Swap-file form: the is-list word, then the one record, or the record count and the
    // records. A missing content is written as the default record.
    void SwapWrite(std::FILE* stream) const;
    // Releases the content, then reads the swap-file form: a missing or bad is-list word leaves
    // is-list 0 without content; otherwise the records read so far are kept. Answers whether the
    // form was read in full.
    bool SwapRead(std::FILE* stream);
};

// The record operations the instance walks reach for slot 186: default construction (one
// "UNNAMED" record without parameters, is-list 0) and release of the content.
void IFC_ConstructUserDefinedPartial(void* record);
void IFC_DestroyUserDefinedPartial(void* record);
// Constructs the partial in place from one record or from a list of records.
void IFC_ConstructUserDefinedPartial(void* record, const IFC_UDRecord& single);
void IFC_ConstructUserDefinedPartial(void* record, std::vector<IFC_UDRecord> records);
