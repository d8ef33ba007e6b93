// Parameters of placed library parts: by short name, by name in the element's parameter list
// (also as "IFC_" + name), by index, and new parameter lists from definitions or a table.
#include "addon/elements/LibPartParams.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "addon/elements/ElementFields.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/host/HostCalls.h"
#include "addon/host/HostMemory.h"
#include "addon/host/HostRequests.h"
#include "platform/vxroot/ch03Manager.h"

namespace {

using tectora::LibPartParam;

constexpr std::int32_t kMaxListCount = 64;
constexpr std::size_t kIdTextOffset = 160;
constexpr std::int32_t kIdTextMax = 15;
constexpr std::size_t kValueTextSize = sizeof(LibPartParam{}.value.text);

// The record's parameter list as a span of records.
struct ParamList {
    LibPartParam* first = nullptr;
    std::int32_t count = 0;
};

ParamList ListOf(ElemRecords records, std::int32_t i) {
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr) return {};
    Handle params = record->memo.handles[tectora::kMemoParamsHandle];
    if (params == nullptr || *params == nullptr) return {};
    const std::int64_t count =
        GetHandleSize(params) / static_cast<std::int64_t>(sizeof(LibPartParam));
    return {reinterpret_cast<LibPartParam*>(*params), static_cast<std::int32_t>(count)};
}

bool SameText(const char* text, std::int32_t length, const char* given) {
    return ch03Manager::Compare(text, length, given, -1, ch03Manager::kIgnoreCase, 0) == 0;
}

// A name looked for, measured once for the walk over a list.
struct SoughtName {
    explicit SoughtName(const char* name) : text(name), length(std::strlen(name)) {}
    const char* text;
    std::size_t length;
};

// False when two characters differ whatever their letter case: folding changes only bit 0x20.
bool MayBeSameLetter(char a, char b) { return (a | 0x20) == (b | 0x20); }

// The parameter's name, from byte at on, is the sought one, letter case ignored. Most names
// of a list are told apart by their length or their last character before the full compare.
bool HasNameAt(const LibPartParam& param, std::size_t at, const SoughtName& sought) {
    const std::size_t end = at + sought.length;
    if (end > sizeof param.name || (end < sizeof param.name && param.name[end] != '\0')) {
        return false;
    }
    if (sought.length > 0 &&
        !MayBeSameLetter(param.name[end - 1], sought.text[sought.length - 1])) {
        return false;
    }
    // The same bytes are the same name; a name that differs in letter case takes the compare.
    return std::memcmp(param.name + at, sought.text, sought.length) == 0 ||
           SameText(param.name + at, static_cast<std::int32_t>(sought.length), sought.text);
}

bool HasName(const LibPartParam& param, const SoughtName& sought) {
    return HasNameAt(param, 0, sought);
}

// The name is the sought one, or "IFC_" followed by it; no text is built for the comparison.
bool HasIfcName(const LibPartParam& param, const SoughtName& sought) {
    return HasName(param, sought) ||
           (sought.length > 0 && HasNameAt(param, 4, sought) && SameText(param.name, 4, "IFC_"));
}

// The given name is the short name, letter case ignored; told apart by length first.
template <std::size_t N>
bool IsShortName(const SoughtName& name, const char (&shortName)[N]) {
    return name.length == N - 1 && SameText(name.text, -1, shortName);
}

bool IsNumericType(std::int32_t type) {
    return type == 1 || type == 2 || type == 3 || type == 4 || type == 9 || type == 13;
}

// The record of a window or door; null for any other record.
CXElemRecord* OpeningRecord(ElemRecords records, std::int32_t i) {
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr) return nullptr;
    const std::int32_t type = ReadRecordField<std::int32_t>(record->element, ElementField::kType);
    return type == WindowTypeId() || type == DoorTypeId() ? record : nullptr;
}

// The number cut towards zero to 16 bits; values beyond the 32-bit range are held at its ends.
std::int16_t CutTo16Bits(double value) {
    double whole = std::trunc(value);
    if (std::isnan(whole)) whole = 0.0;
    const double low = std::numeric_limits<std::int32_t>::min();
    const double high = std::numeric_limits<std::int32_t>::max();
    whole = whole < low ? low : (whole > high ? high : whole);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::int32_t>(whole)));
}

// Copies a text of the given length into a buffer of size + 1 bytes: whole when it has at most
// size characters, else its first size - 1.
void CopyReadText(char* text, std::int32_t size, const char* source, std::size_t length) {
    if (size < 0) return;
    const std::size_t limit = static_cast<std::size_t>(size);
    const std::size_t taken = length > limit ? (limit > 0 ? limit - 1 : 0) : length;
    std::memcpy(text, source, taken);
    text[taken] = '\0';
}

void SetValueText(LibPartParam& param, const char* text) {
    CopyBoundedText(param.value.text, kValueTextSize, text);
}

double ReadNumber(const LibPartParam& param) {
    return param.type == kParamTypeAngle ? AngleForHost(param.value.real) : param.value.real;
}

void WriteNumber(LibPartParam& param, double value) {
    param.value.real = param.type == kParamTypeAngle ? AngleFromHost(value) : value;
}

// Entry k of an array's values, checked against the value handle's size.
bool ArrayNumber(const LibPartParam& param, std::int32_t k, double* value) {
    Handle values = param.value.array;
    if (k < 0 || k >= param.firstDimension || values == nullptr || *values == nullptr) return false;
    const std::int64_t size = GetHandleSize(values);
    if ((static_cast<std::int64_t>(k) + 1) * 8 > size) return false;
    std::memcpy(value, *values + static_cast<std::int64_t>(k) * 8, sizeof *value);
    return true;
}

// The k-th of the consecutive NUL-terminated texts of an array, walked within the handle.
const char* ArrayText(const LibPartParam& param, std::int32_t k, std::size_t* length) {
    Handle values = param.value.array;
    if (k < 0 || k >= param.firstDimension || values == nullptr || *values == nullptr)
        return nullptr;
    const std::size_t size = static_cast<std::size_t>(GetHandleSize(values));
    std::size_t at = 0;
    for (std::int32_t entry = 0; at < size; ++entry) {
        const std::size_t entryLength = strnlen(*values + at, size - at);
        if (entryLength == size - at) return nullptr;  // no terminator before the end
        if (entry == k) {
            *length = entryLength;
            return *values + at;
        }
        at += entryLength + 1;
    }
    return nullptr;
}

void ReplaceList(ElemRecords records, std::int32_t i, Handle list) {
    CXElemRecord* record = GetRecordPtr(records, i);
    FreeParamArrayHandle(&record->memo.handles[tectora::kMemoParamsHandle]);
    record->memo.handles[tectora::kMemoParamsHandle] = list;
}

Handle NewList(std::int32_t count) {
    return NewHandle(static_cast<std::int64_t>(count) *
                     static_cast<std::int64_t>(sizeof(LibPartParam)));
}

void NameParam(LibPartParam& param, std::int32_t position, const char* name) {
    param.position = static_cast<std::int16_t>(position);
    CopyBoundedText(param.name, sizeof param.name, name);
    CopyBoundedText(param.description, sizeof param.description, name);
}

}  // namespace

std::int32_t GetParamCount(ElemRecords records, std::int32_t i) { return ListOf(records, i).count; }

bool GetLibPartParam(ElemRecords records, std::int32_t i, const char* name, double* value) {
    if (name == nullptr || value == nullptr) return false;
    const CXElemRecord* record = OpeningRecord(records, i);
    if (record == nullptr) return false;
    const std::uint8_t* host = record->element;
    const SoughtName sought(name);
    if (IsShortName(sought, "A"))
        *value = ReadRecordField<double>(host, 88);
    else if (IsShortName(sought, "B"))
        *value = ReadRecordField<double>(host, 104);
    else if (IsShortName(sought, "FMAT") || IsShortName(sought, "WBMAT"))
        *value = ReadRecordField<std::int16_t>(host, 68);
    else if (IsShortName(sought, "THRH"))
        *value = ReadRecordField<double>(host, 128);
    else if (IsShortName(sought, "THRD"))
        *value = ReadRecordField<double>(host, 112);
    else if (IsShortName(sought, "REFL"))
        *value = host[244] != 0 ? 1.0 : 0.0;
    else if (IsShortName(sought, "OSIDE"))
        *value = host[245] != 0 ? 1.0 : 0.0;
    else
        return false;
    return true;
}

bool SetLibPartParam(ElemRecords records, std::int32_t i, const char* name, double value) {
    if (name == nullptr) return false;
    CXElemRecord* record = OpeningRecord(records, i);
    if (record == nullptr) return false;
    std::uint8_t* host = record->element;
    const SoughtName sought(name);
    if (IsShortName(sought, "A"))
        WriteRecordField<double>(host, 88, value);
    else if (IsShortName(sought, "B"))
        WriteRecordField<double>(host, 104, value);
    else if (IsShortName(sought, "FMAT") || IsShortName(sought, "WBMAT"))
        WriteRecordField<std::int16_t>(host, 68, CutTo16Bits(value));
    else if (IsShortName(sought, "REFL"))
        host[244] = value != 0.0 ? 1 : 0;
    else if (!IsShortName(sought, "OSIDE"))
        return false;
    return true;
}

bool GetIdParam(ElemRecords records, std::int32_t i, const char* name, char* text,
                std::int32_t size) {
    if (name == nullptr || text == nullptr || size < 0 || !SameText(name, -1, "ID")) return false;
    const CXElemRecord* record = OpeningRecord(records, i);
    if (record == nullptr) return false;
    const char* id = reinterpret_cast<const char*>(record->element + kIdTextOffset);
    CopyReadText(text, size, id, strnlen(id, kIdTextMax + 1));
    return true;
}

bool SetIdParam(ElemRecords records, std::int32_t i, const char* name, const char* text) {
    if (name == nullptr || !SameText(name, -1, "ID")) return false;
    CXElemRecord* record = OpeningRecord(records, i);
    if (record == nullptr) return false;
    char* id = reinterpret_cast<char*>(record->element + kIdTextOffset);
    CopyBoundedText(id, kIdTextMax + 1, text);
    return true;
}

namespace {

// The first scalar parameter of the list named name or "IFC_" + name whose type passes.
LibPartParam* FindIfcParam(ElemRecords records, std::int32_t i, const char* name, bool text) {
    if (name == nullptr) return nullptr;
    const ParamList list = ListOf(records, i);
    const SoughtName sought(name);
    for (std::int32_t k = 0; k < list.count; ++k) {
        LibPartParam& param = list.first[k];
        if (param.arrayKind == tectora::kParamArray) continue;
        const bool fits = text ? param.type == kParamTypeText : IsNumericType(param.type);
        if (fits && HasIfcName(param, sought)) return &param;
    }
    return nullptr;
}

}  // namespace

bool GetIfcNumParam(ElemRecords records, std::int32_t i, const char* name, double* value) {
    const LibPartParam* param = FindIfcParam(records, i, name, false);
    if (param == nullptr) return false;
    if (value != nullptr) *value = ReadNumber(*param);
    return true;
}

bool SetIfcNumParam(ElemRecords records, std::int32_t i, const char* name, double value) {
    LibPartParam* param = FindIfcParam(records, i, name, false);
    if (param == nullptr) return false;
    WriteNumber(*param, value);
    return true;
}

bool GetIfcStrParam(ElemRecords records, std::int32_t i, const char* name, char* text,
                    std::int32_t size) {
    const LibPartParam* param = FindIfcParam(records, i, name, true);
    if (param == nullptr) return false;
    if (text != nullptr) {
        CopyReadText(text, size, param->value.text, strnlen(param->value.text, kValueTextSize));
    }
    return true;
}

bool SetIfcStrParam(ElemRecords records, std::int32_t i, const char* name, const char* text) {
    LibPartParam* param = FindIfcParam(records, i, name, true);
    if (param == nullptr) return false;
    SetValueText(*param, text);
    return true;
}

bool SetParamValue(ElemRecords records, std::int32_t i, const char* name, std::int32_t kind,
                   const void* value) {
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr || name == nullptr || value == nullptr) return false;
    const std::int32_t type = GetRecordType(records, i);
    const bool placed = type == ObjectTypeId() || type == LampTypeId();
    const SoughtName sought(name);
    const bool isA = IsShortName(sought, "A");
    if (isA || IsShortName(sought, "B")) {
        if (placed && kind == 1) {
            WriteRecordField<double>(record->element, isA ? 104 : 112,
                                     *static_cast<const double*>(value));
        }
        return true;
    }
    const ParamList list = ListOf(records, i);
    for (std::int32_t k = 0; k < list.count; ++k) {
        LibPartParam& param = list.first[k];
        if (!HasName(param, sought)) continue;
        if (param.arrayKind == tectora::kParamArray) return false;
        if (IsNumericType(param.type) && kind == 1) {
            WriteNumber(param, *static_cast<const double*>(value));
            return true;
        }
        if (param.type == kParamTypeText && kind == 2) {
            SetValueText(param, static_cast<const char*>(value));
            return true;
        }
    }
    return false;
}

bool GetParamByIndex(ElemRecords records, std::int32_t i, std::int32_t k, char* name,
                     std::int32_t* kind, void* value) {
    const ParamList list = ListOf(records, i);
    if (k < 0 || k >= list.count) return false;
    const LibPartParam& param = list.first[k];
    if (name != nullptr) CopyBoundedText(name, kParamNameSize, param.name);
    std::int32_t found = 0;
    if (param.arrayKind != tectora::kParamArray) {
        const std::int32_t t = param.type;
        if ((t >= 1 && t <= 4) || (t >= 8 && t <= 11) || t == 13) {
            found = 1;
            if (value != nullptr) *static_cast<double*>(value) = ReadNumber(param);
        } else if (t == kParamTypeText) {
            found = 2;
            if (value != nullptr)
                CopyBoundedText(static_cast<char*>(value), kValueTextSize, param.value.text);
        }
    }
    if (kind != nullptr) *kind = found;
    return true;
}

bool GetLibPartParamNum(ElemRecords records, std::int32_t i, const char* name, std::int32_t k,
                        double* value) {
    if (name == nullptr) return false;
    const ParamList list = ListOf(records, i);
    const SoughtName sought(name);
    for (std::int32_t n = 0; n < list.count; ++n) {
        const LibPartParam& param = list.first[n];
        if (!((param.type >= 1 && param.type <= 4) || param.type == 13) ||
            !HasName(param, sought)) {
            continue;
        }
        if (param.arrayKind == 0) {
            if (value != nullptr) *value = param.value.real;
            return true;
        }
        if (param.arrayKind != tectora::kParamArray) return true;
        double entry = 0.0;
        if (ArrayNumber(param, k, &entry)) {
            if (value != nullptr) *value = entry;
            return true;
        }
    }
    return false;
}

bool GetLibPartParamText(ElemRecords records, std::int32_t i, const char* name, std::int32_t k,
                         char* text, std::int32_t len) {
    if (name == nullptr || text == nullptr || len < 0) return false;
    const ParamList list = ListOf(records, i);
    const std::size_t limit = static_cast<std::size_t>(len);
    const SoughtName sought(name);
    for (std::int32_t n = 0; n < list.count; ++n) {
        const LibPartParam& param = list.first[n];
        if (param.type != kParamTypeText || !HasName(param, sought)) continue;
        if (param.arrayKind == 0) {
            const std::size_t length = strnlen(param.value.text, kValueTextSize);
            if (length > limit) continue;
            std::memcpy(text, param.value.text, length);
            text[length] = '\0';
            return true;
        }
        std::size_t length = 0;
        const char* entry = ArrayText(param, k, &length);
        if (entry == nullptr) continue;
        const std::size_t taken = length < limit ? length : limit;
        std::memcpy(text, entry, taken);
        text[taken] = '\0';
        return true;
    }
    return false;
}

bool BuildParamsFromDefs(ElemRecords records, std::int32_t i, std::int32_t count,
                         std::uint8_t* definitions) {
    static const std::int32_t kTypeOfKind[] = {0, 1, 2, 4, 12, 13, 1, 2, 4, 12, 13};
    if (GetRecordPtr(records, i) == nullptr || definitions == nullptr || count < 1 ||
        count > kMaxListCount) {
        return false;
    }
    for (std::int32_t k = 0; k < count; ++k) {
        const std::int32_t kind =
            ReadRecordField<std::int32_t>(definitions + k * kParamDefinitionSize, 0);
        if (kind < 1 || kind > 10) return false;
    }
    Handle list = NewList(count);
    if (list == nullptr) return false;
    auto* params = reinterpret_cast<LibPartParam*>(*list);
    for (std::int32_t k = 0; k < count; ++k) {
        std::uint8_t* definition = definitions + k * kParamDefinitionSize;
        const std::int32_t kind = ReadRecordField<std::int32_t>(definition, 0);
        LibPartParam& param = params[k];
        param.type = kTypeOfKind[kind];
        char name[kParamNameSize];
        CopyBoundedText(name, sizeof name, reinterpret_cast<const char*>(definition + 4));
        NameParam(param, k, name);
        if (kind == 4) {
            CopyBoundedText(param.value.text, kValueTextSize,
                            reinterpret_cast<const char*>(definition + 48));
        } else if (kind <= 5) {
            std::memcpy(&param.value, definition + 48, 8);
        } else {
            param.arrayKind = tectora::kParamArray;
            param.firstDimension = ReadRecordField<std::int32_t>(definition, 36);
            param.secondDimension = ReadRecordField<std::int32_t>(definition, 40);
            param.value.array = ReadRecordField<Handle>(definition, 48);
            WriteRecordField<Handle>(definition, 48, nullptr);
        }
    }
    ReplaceList(records, i, list);
    return true;
}

bool BuildParamsFromTable(ElemRecords records, std::int32_t i, const ParamTableRow* table,
                          const void* source) {
    static const std::int32_t kTypeOfKind[] = {0, 0, 2, 4, 12, 0, 1, 2, 4, 12, 13};
    if (GetRecordPtr(records, i) == nullptr || table == nullptr || source == nullptr) return false;
    std::int32_t count = 0;
    for (; table[count].name != nullptr; ++count) {
        const std::int32_t kind = table[count].kind;
        if (count >= kMaxListCount || kind < 2 || kind > 10 || kind == 5) return false;
    }
    if (count < 1) return false;
    Handle list = NewList(count);
    if (list == nullptr) return false;
    auto* params = reinterpret_cast<LibPartParam*>(*list);
    const auto* bytes = static_cast<const std::uint8_t*>(source);
    for (std::int32_t k = 0; k < count; ++k) {
        const ParamTableRow& row = table[k];
        LibPartParam& param = params[k];
        param.type = kTypeOfKind[row.kind];
        NameParam(param, k, row.name);
        if (row.kind >= 6) {
            param.arrayKind = tectora::kParamArray;
        } else if (row.kind == 4) {
            const std::int32_t length = row.length < kParamTextMax ? row.length : kParamTextMax;
            const char* text = reinterpret_cast<const char*>(bytes + row.field);
            const std::size_t taken =
                strnlen(text, static_cast<std::size_t>(length < 0 ? 0 : length));
            std::memcpy(param.value.text, text, taken);
            param.value.text[taken] = '\0';
        } else {
            param.value.real = ReadRecordField<double>(bytes, row.field);
        }
    }
    ReplaceList(records, i, list);
    return true;
}
