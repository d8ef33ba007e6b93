// Sections of library parts through element records: writing the sections of a part being
// created, saving it, and reading the script sections of an element's part.
#include "addon/elements/LibPartSections.h"

#include <cstring>

#include "addon/elements/ElementFields.h"
#include "addon/host/HostCalls.h"
#include "addon/host/HostMemory.h"

namespace {

constexpr std::uint16_t kIfcSubIdent = 0xFFFF;

CXElemRecord* RecordOfType(ElemRecords records, std::int32_t i, std::int32_t type) {
    CXElemRecord* record = GetRecordPtr(records, i);
    return record != nullptr && GetRecordType(records, i) == type ? record : nullptr;
}

void SetHeader(CXElemRecord& record, std::uint32_t code, std::uint16_t subIdent) {
    std::memset(record.sectionHeader, 0, sizeof record.sectionHeader);
    WriteRecordField<std::uint32_t>(record.sectionHeader, tectora::LibPartField::kSectionCode,
                                    code);
    WriteRecordField<std::uint16_t>(record.sectionHeader, tectora::LibPartField::kSectionSubIdent,
                                    subIdent);
}

std::int32_t OpenSection(ElemRecords records, std::int32_t i, std::int32_t type, std::uint32_t code,
                         std::uint16_t subIdent) {
    CXElemRecord* record = RecordOfType(records, i, type);
    if (record == nullptr) return -1;
    SetHeader(*record, code, subIdent);
    return Host_LibPart_NewSection(record->sectionHeader);
}

std::int32_t ReadSection(ElemRecords records, std::int32_t i, std::int32_t type, std::uint32_t code,
                         std::uint16_t subIdent, char* text, std::int32_t size) {
    CXElemRecord* record = RecordOfType(records, i, type);
    if (record == nullptr) return -1;
    SetHeader(*record, code, subIdent);
    Handle data = nullptr;
    if (Host_LibPart_GetSection(GetRecordLibPartIndex(records, i), record->sectionHeader, &data) !=
            0 ||
        data == nullptr) {
        return -1;
    }
    const std::int64_t length = GetHandleSize(data);
    if (text != nullptr && size >= 0) {
        const std::int64_t taken = length < size ? length : size;
        if (taken > 0) std::memcpy(text, *data, static_cast<std::size_t>(taken));
        text[taken] = '\0';
    }
    DisposeHandle(&data);
    return static_cast<std::int32_t>(length);
}

}  // namespace

std::int32_t NewSection2D(ElemRecords records, std::int32_t i, std::int32_t type) {
    return OpenSection(records, i, type, tectora::FourCc("2DSC"), 0);
}

std::int32_t NewSection3D(ElemRecords records, std::int32_t i, std::int32_t type) {
    return OpenSection(records, i, type, tectora::FourCc("3DSC"), 0);
}

std::int32_t NewSectionIfc(ElemRecords records, std::int32_t i, std::int32_t type) {
    return OpenSection(records, i, type, tectora::FourCc("IFCS"), kIfcSubIdent);
}

std::int32_t WriteSection(ElemRecords records, std::int32_t i, std::int32_t type,
                          const char* text) {
    if (RecordOfType(records, i, type) == nullptr) return -1;
    const std::size_t length = text != nullptr ? std::strlen(text) : 0;
    return Host_LibPart_WriteSection(static_cast<std::int32_t>(length),
                                     text != nullptr ? text : "");
}

std::int32_t EndSection(ElemRecords records, std::int32_t i, std::int32_t type) {
    if (RecordOfType(records, i, type) == nullptr) return -1;
    return Host_LibPart_EndSection();
}

std::int32_t AddParamSection(ElemRecords records, std::int32_t i, std::int32_t type) {
    CXElemRecord* record = RecordOfType(records, i, type);
    if (record == nullptr) return -1;
    Handle params = record->memo.handles[tectora::kMemoParamsHandle];
    Handle empty = nullptr;
    if (params == nullptr) {
        empty = NewHandle(0);
        params = empty;
    }
    double a = 1.0, b = 1.0;
    Handle section = nullptr;
    std::int32_t answer =
        Host_LibPart_ParamsToSection(record->libPart, params, &a, &b, 0, &section);
    if (answer == 0) {
        SetHeader(*record, tectora::FourCc("PARD"), 0);
        answer = Host_LibPart_AddSection(record->sectionHeader, section);
    }
    DisposeHandle(&section);
    DisposeHandle(&empty);
    return answer;
}

std::int32_t SaveLibPart(ElemRecords records, std::int32_t i, std::int32_t type) {
    CXElemRecord* record = RecordOfType(records, i, type);
    if (record == nullptr) return -1;
    return Host_LibPart_Save(record->libPart);
}

std::int32_t GetSectionIfc(ElemRecords records, std::int32_t i, std::int32_t type, char* text,
                           std::int32_t size) {
    return ReadSection(records, i, type, tectora::FourCc("IFCS"), kIfcSubIdent, text, size);
}

std::int32_t GetSection3D(ElemRecords records, std::int32_t i, std::int32_t type, char* text,
                          std::int32_t size) {
    return ReadSection(records, i, type, tectora::FourCc("3DSC"), 0, text, size);
}

std::int32_t GetSection2D(ElemRecords records, std::int32_t i, std::int32_t type, char* text,
                          std::int32_t size) {
    return ReadSection(records, i, type, tectora::FourCc("2DSC"), 0, text, size);
}

tectora::Handle NewDoubleHandle(std::int32_t n) {
    if (n < 0) return nullptr;
    Handle handle = NewHandle(static_cast<std::int64_t>(n) * 8);
    if (handle != nullptr) LockHandle(handle);
    return handle;
}

void FreeLockedHandle(tectora::Handle* handle) {
    if (handle == nullptr || *handle == nullptr) return;
    UnlockHandle(*handle);
    DisposeHandle(handle);
    *handle = nullptr;
}
