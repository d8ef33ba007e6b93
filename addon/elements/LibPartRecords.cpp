// Library parts of element records: finding and naming parts, preparing records that place a
// part, and creating a new part with its unique name, folder and type descriptor.
#include "addon/elements/LibPartRecords.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "addon/elements/ElementFields.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/Storeys.h"
#include "addon/host/HostCalls.h"
#include "addon/host/HostMemory.h"
#include "addon/host/OwnResourceScope.h"
#include "addon/io/CIOHolder.h"
#include "addon/text/SpecialFolderPath.h"
#include "platform/vxroot/SystemSources.h"
#include "platform/vxroot/ch03Manager.h"

namespace {

constexpr const char* kMissingName = "MissingLibraryPart";
constexpr const char* kFolderName = "IFC_LIB_OBJ";
constexpr const char* kLocationName = "tmp";
constexpr std::int32_t kDoorDescriptor = 187;
constexpr std::int32_t kWindowDescriptor = 188;
constexpr std::int32_t kObjectDescriptor = 189;
constexpr std::size_t kPathSize = 1024;
// The names tried for a new part before it is given up as taken.
constexpr int kNameAttempts = 100;

// Host offsets of the library-part index and of A and B, by element type.
struct LibPartPlaces {
    std::size_t index;
    std::size_t a;
    std::size_t b;
};

bool PlacesOf(std::int32_t type, LibPartPlaces* places) {
    if (type == ObjectTypeId() || type == LampTypeId()) {
        *places = {ElementField::kLibPart, 104, 112};
    } else if (type == DoorTypeId() || type == WindowTypeId()) {
        *places = {ElementField::kLibPart, 88, 104};
    } else if (type == ZoneTypeId()) {
        *places = {ElementField::kZoneLibPart, 464, 472};
    } else {
        return false;
    }
    return true;
}

// The record's location object: a pointer at the start of the location field.
IOLocation* RecordLocation(const CXElemRecord& record) {
    IOLocation* location = nullptr;
    std::memcpy(&location, record.libPartLocation, sizeof location);
    return location;
}

void SetRecordLocation(CXElemRecord& record, IOLocation* location, bool owned) {
    std::memset(record.libPartLocation, 0, sizeof record.libPartLocation);
    std::memcpy(record.libPartLocation, &location, sizeof location);
    record.libPartLocationFlag = owned ? 1 : 0;
    WriteRecordField<IOLocation*>(record.libPart, tectora::LibPartField::kLocation, location);
}

std::int32_t s_nameCounter = 0;

}  // namespace

bool LibPartTypeOfElement(std::int32_t elementType, std::int32_t* libPartType) {
    std::int32_t type = 0;
    if (elementType == WindowTypeId())
        type = 2;
    else if (elementType == DoorTypeId())
        type = 3;
    else if (elementType == ObjectTypeId())
        type = 4;
    else if (elementType == LampTypeId())
        type = 5;
    else if (elementType == ZoneTypeId())
        type = 6;
    else
        return false;
    if (libPartType != nullptr) *libPartType = type;
    return true;
}

std::int32_t FindLibPartIndex(std::int32_t libPartType, const char* name) {
    std::uint8_t record[tectora::LibPartField::kRecordSize] = {};
    WriteRecordField<std::int32_t>(record, tectora::LibPartField::kType, libPartType);
    CopyBoundedText(reinterpret_cast<char*>(record + tectora::LibPartField::kName),
                    tectora::LibPartField::kNameSize, name);
    if (Host_LibPart_Search(record, 0) != 0 || record[tectora::LibPartField::kMissing] != 0)
        return 0;
    return ReadRecordField<std::int32_t>(record, tectora::LibPartField::kIndex);
}

bool GetLibPartName(std::int32_t libPartType, std::int32_t index, const char* fallback,
                    char* text) {
    std::uint8_t record[tectora::LibPartField::kRecordSize] = {};
    WriteRecordField<std::int32_t>(record, tectora::LibPartField::kType, libPartType);
    WriteRecordField<std::int32_t>(record, tectora::LibPartField::kIndex, index);
    if (Host_LibPart_Get(record) == 0) {
        if (text != nullptr) {
            CopyBoundedText(text, tectora::LibPartField::kNameSize,
                            reinterpret_cast<const char*>(record + tectora::LibPartField::kName));
        }
        return true;
    }
    if (text != nullptr) {
        CopyBoundedText(text, tectora::LibPartField::kNameSize,
                        fallback != nullptr ? fallback : kMissingName);
    }
    return false;
}

bool GetRecordLibPartName(ElemRecords records, std::int32_t i, char* text, std::int32_t len) {
    const CXElemRecord* record = GetRecordPtr(records, i);
    LibPartPlaces places{};
    std::int32_t libPartType = 0;
    if (record == nullptr || text == nullptr || len < 0) return false;
    const std::int32_t type = GetRecordType(records, i);
    if (!PlacesOf(type, &places) || !LibPartTypeOfElement(type, &libPartType)) return false;
    char name[kLibPartNameSize];
    const std::int32_t index = ReadRecordField<std::int32_t>(record->element, places.index);
    if (!GetLibPartName(libPartType, index, nullptr, name)) return false;
    const std::size_t length = strnlen(name, static_cast<std::size_t>(len));
    std::memcpy(text, name, length);
    text[length] = '\0';
    text[len] = '\0';
    return true;
}

bool GetElementLibPartInfo(ElemRecords records, std::int32_t i, char* name, double* a, double* b) {
    const CXElemRecord* record = GetRecordPtr(records, i);
    LibPartPlaces places{};
    std::int32_t libPartType = 0;
    if (record == nullptr) return false;
    const std::int32_t type = GetRecordType(records, i);
    if (!PlacesOf(type, &places) || !LibPartTypeOfElement(type, &libPartType)) return false;
    const std::int32_t index = ReadRecordField<std::int32_t>(record->element, places.index);
    if (index < 1) return false;
    char partName[kLibPartNameSize];
    if (!GetLibPartName(libPartType, index, nullptr, partName)) return false;
    if (name != nullptr) CopyBoundedText(name, tectora::LibPartField::kNameSize, partName);
    double defaultA = 0.0, defaultB = 0.0;
    std::int32_t count = 0;
    Handle params = nullptr;
    if (Host_LibPart_GetParams(index, &defaultA, &defaultB, &count, &params) == 0 &&
        params != nullptr) {
        if (a != nullptr) *a = ReadRecordField<double>(record->element, places.a);
        if (b != nullptr) *b = ReadRecordField<double>(record->element, places.b);
        FreeParamArrayHandle(&params);
    }
    return true;
}

std::int32_t PrepareLibPartElement(ElemRecords records, std::int32_t i, std::int32_t type,
                                   bool withMemo) {
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr || GetRecordType(records, i) != type) return -1;
    const std::int32_t answer = Host_LibPart_Search(record->libPart, 0);
    if (answer != 0) return answer;
    const std::int32_t found =
        ReadRecordField<std::int32_t>(record->libPart, tectora::LibPartField::kIndex);
    std::memset(record->element, 0, sizeof record->element);
    GetElementDefaults(records, i, type, withMemo);
    record = GetRecordPtr(records, i);
    std::uint16_t storey = 0;
    if (GetCurrentStorey(&storey, nullptr)) {
        WriteRecordField<std::uint16_t>(record->element, ElementField::kStorey, storey);
    }
    if (type == WindowTypeId() || type == DoorTypeId() || type == ObjectTypeId() ||
        type == LampTypeId()) {
        WriteRecordField<std::int32_t>(record->element, ElementField::kLibPart, found);
    }
    if (type == ObjectTypeId() || type == LampTypeId()) {
        std::memset(record->element + ElementField::kObjectCleared, 0, 16);
    }
    return answer;
}

bool PrepareLibPartParams(ElemRecords records, std::int32_t i, const char* name) {
    const std::int32_t type = GetRecordType(records, i);
    std::int32_t libPartType = 0;
    if (GetRecordPtr(records, i) == nullptr || type == ZoneTypeId() ||
        !LibPartTypeOfElement(type, &libPartType)) {
        return false;
    }
    GetElementDefaults(records, i, type, false);
    CXElemRecord* record = GetRecordPtr(records, i);
    const std::int32_t index = FindLibPartIndex(libPartType, name);
    WriteRecordField<std::int32_t>(record->element, ElementField::kLibPart, index);
    if (index < 1) return false;
    double a = 0.0, b = 0.0;
    std::int32_t count = 0;
    Handle params = nullptr;
    if (Host_LibPart_GetParams(index, &a, &b, &count, &params) == 0 && params != nullptr) {
        if (count > 0 &&
            GetHandleSize(params) >= static_cast<std::int64_t>(sizeof(tectora::LibPartParam))) {
            // The host's list becomes the record's: its records and their array values move
            // over whole, so nothing is copied past the handle's end.
            FreeParamArrayHandle(&record->memo.handles[tectora::kMemoParamsHandle]);
            record->memo.handles[tectora::kMemoParamsHandle] = params;
            params = nullptr;
        }
        FreeParamArrayHandle(&params);
    }
    return true;
}

bool LoadRecordMemoIfNoParams(ElemRecords records, std::int32_t i) {
    const CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr || record->memo.handles[tectora::kMemoParamsHandle] != nullptr) {
        return false;
    }
    GetRecordMemo(records, i);
    return true;
}

void AppendTimeCounter(char* name, std::size_t size) {
    if (name == nullptr || size == 0) return;
    char suffix[48];
    const std::int64_t seconds = SystemSources::UnixSeconds();
    ++s_nameCounter;
    std::snprintf(suffix, sizeof suffix, "%" PRId64 "%" PRId32, seconds, s_nameCounter);
    const std::size_t suffixLength = std::strlen(suffix);
    if (suffixLength >= size) {
        name[0] = '\0';
        return;
    }
    const std::size_t keep = std::min(strnlen(name, size - 1), size - 1 - suffixLength);
    std::memcpy(name + keep, suffix, suffixLength + 1);
}

std::int32_t CreateLibPart(ElemRecords records, std::int32_t i, std::int32_t type,
                           const char* name) {
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr || GetRecordType(records, i) != type) return kLibPartWrongType;
    std::memset(record->libPart, 0, sizeof record->libPart);
    std::int32_t libPartType = 4;
    if (type == LampTypeId())
        libPartType = 5;
    else if (type == WindowTypeId())
        libPartType = 2;
    else if (type == DoorTypeId())
        libPartType = 3;
    WriteRecordField<std::int32_t>(record->libPart, tectora::LibPartField::kType, libPartType);
    char* partName = reinterpret_cast<char*>(record->libPart + tectora::LibPartField::kName);
    // A name the host's library already holds (a part of an earlier run in the same second)
    // gives way to the next counter value.
    bool nameFree = false;
    for (int attempt = 0; attempt < kNameAttempts && !nameFree; ++attempt) {
        CopyBoundedText(partName, tectora::LibPartField::kNameSize, name);
        AppendTimeCounter(partName, tectora::LibPartField::kNameSize);
        nameFree = Host_LibPart_Search(record->libPart, 0) != 0 ||
                   record->libPart[tectora::LibPartField::kMissing] != 0;
    }
    if (!nameFree) return kLibPartNameExists;
    record->libPart[tectora::LibPartField::kMissing] = 0;
    WriteRecordField<std::int32_t>(record->libPart, tectora::LibPartField::kIndex, 0);
    record->libPart[tectora::LibPartField::kNewPart] = 1;

    std::int32_t answer = 0;
    {
        OwnResourceScope ownResources;
        const std::int32_t descriptor = type == WindowTypeId() ? kWindowDescriptor
                                        : type == DoorTypeId() ? kDoorDescriptor
                                                               : kObjectDescriptor;
        std::uint32_t parent = 0;
        Host_LibPart_Request(tectora::FourCc("GLUI"), descriptor, &parent);
        record = GetRecordPtr(records, i);
        WriteRecordField<std::uint32_t>(record->libPart, tectora::LibPartField::kParent, parent);
        PrepareLibPartFolder(records, i);
        record = GetRecordPtr(records, i);
        answer = Host_LibPart_Create(record->libPart);
    }
    return answer == tectora::APIERR_NOLIB ? kLibPartNoLibrary : answer;
}

bool PrepareLibPartFolder(ElemRecords records, std::int32_t i) {
    if (GetRecordPtr(records, i) == nullptr) return false;
    char path[kPathSize] = {};
    if (!GetSpecialFolderPath(path, sizeof path)) return false;
    IOFactory* factory = GetIOFactory();
    if (factory == nullptr) return false;
    CIOHolder<IOLocation> location(factory->ops->NewLocationFromPath(factory, path));
    if (location.Status() != kIOOk) return false;
    CIOHolder<IOFolder> folder(factory->ops->NewFolder(factory, location.Get()));
    CIOHolder<IOName> folderName(factory->ops->NewNameFromText(factory, kFolderName));
    CIOHolder<IOName> locationName(factory->ops->NewNameFromText(factory, kLocationName));
    if (folder.Status() != kIOOk || folderName.Status() != kIOOk ||
        locationName.Status() != kIOOk) {
        return false;
    }
    std::int32_t exists = 0;
    if (folder->ops->Contains(folder.Get(), folderName.Get(), &exists) != kIOOk) return false;
    if (exists == 0 && folder->ops->CreateFolder(folder.Get(), folderName.Get()) != kIOOk) {
        return false;
    }
    if (location->ops->AppendName(location.Get(), folderName.Get()) != kIOOk ||
        location->ops->AppendName(location.Get(), locationName.Get()) != kIOOk) {
        return false;
    }
    IOLocation* copy = factory->ops->CopyLocation(factory, location.Get());
    if (copy == nullptr) return false;
    ReleaseLibPartLocation(records, i);
    SetRecordLocation(*GetRecordPtr(records, i), copy, true);
    return true;
}

void ReleaseLibPartLocation(ElemRecords records, std::int32_t i) {
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr) return;
    IOLocation* location = RecordLocation(*record);
    IOFactory* factory = GetIOFactory();
    if (location != nullptr && record->libPartLocationFlag != 0 && factory != nullptr) {
        factory->ops->DeleteLocation(factory, location);
    }
    SetRecordLocation(*record, nullptr, false);
}
