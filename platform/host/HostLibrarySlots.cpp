// The host's answers to the library-part slots: search, read, parameters, sections, creation
// and the type-descriptor request 'GLUI'.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/host/HostHandleBlocks.h"
#include "platform/host/HostLibrary.h"
#include "platform/host/HostSlotRegistry.h"
#include "platform/portway/IOFactory.h"
#include "platform/vxroot/bmManager.h"
#include "platform/vxroot/rsManager.h"
#include "platform/win32/Win32.h"

using namespace tectora;

namespace {

constexpr std::int32_t kBadIndex = static_cast<std::int32_t>(HostError::kBadIndex);
constexpr std::int32_t kBadName = static_cast<std::int32_t>(HostError::kBadName);
constexpr std::int32_t kBadParameter = static_cast<std::int32_t>(HostError::kBadParameter);
constexpr std::int32_t kNameInUse = static_cast<std::int32_t>(HostError::kNameInUse);

// A type descriptor resource: "LPTD", u32 version 1, u32 descriptor (little-endian).
constexpr std::uint32_t kDescriptorSize = 12;
constexpr std::int32_t kFirstDescriptor = 187;
constexpr std::int32_t kLastDescriptor = 189;
// The sections a new part usually has.
constexpr std::size_t kUsualSectionCount = 4;

HostLibrary& Library() { return CurrentHostState()->Part<HostLibrary>(); }

std::uint8_t* Bytes(void* record) { return static_cast<std::uint8_t*>(record); }

// The name field of a library-part record, read up to its terminator or the field's end.
std::string_view RecordName(const void* record) {
    const char* name = static_cast<const char*>(record) + tectora::LibPartField::kName;
    return std::string_view(name, strnlen(name, tectora::LibPartField::kNameSize));
}

void WriteRecordName(void* record, const std::string& name) {
    char* field = static_cast<char*>(record) + tectora::LibPartField::kName;
    std::memset(field, 0, tectora::LibPartField::kNameSize);
    std::memcpy(field, name.data(), std::min(name.size(), tectora::LibPartField::kNameSize - 1));
}

// A part name becomes a file name: it must be one plain path component.
bool IsUsableName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\") == std::string::npos;
}

struct PathSink {
    IOPathSink sink;
    std::string* text;
};

void AssignPath(IOPathSink* self, const char* text) {
    *reinterpret_cast<PathSink*>(self)->text = text != nullptr ? text : "";
}

// The folder of the location a new part names: its path without the last name.
std::optional<std::string> LocationFolder(const void* record) {
    const IOLocation* location = nullptr;
    std::memcpy(&location, Bytes(const_cast<void*>(record)) + tectora::LibPartField::kLocation,
                sizeof location);
    if (location == nullptr || location->ops == nullptr || location->ops->GetPath == nullptr) {
        return std::nullopt;
    }
    std::string path;
    PathSink sink{{&AssignPath}, &path};
    if (location->ops->GetPath(location, &sink.sink) != kIOOk || path.empty()) return std::nullopt;
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return std::nullopt;
    return path.substr(0, slash);
}

std::int32_t LibPartSearch(std::uint32_t, void* libPart, std::int32_t) {
    if (libPart == nullptr) return APIERR_NULLARG;
    const std::int32_t type =
        ReadRecordField<std::int32_t>(Bytes(libPart), tectora::LibPartField::kType);
    HostLibrary& library = Library();
    const std::int32_t index = library.Find(type, RecordName(libPart));
    if (index == 0) return kBadName;
    WriteRecordField<std::int32_t>(Bytes(libPart), tectora::LibPartField::kIndex, index);
    Bytes(libPart)[tectora::LibPartField::kMissing] = library.Get(index)->missing ? 1 : 0;
    return kNoError;
}

std::int32_t LibPartGet(std::uint32_t, void* libPart) {
    if (libPart == nullptr) return APIERR_NULLARG;
    const std::int32_t index =
        ReadRecordField<std::int32_t>(Bytes(libPart), tectora::LibPartField::kIndex);
    const HostLibPart* part = Library().Get(index);
    if (part == nullptr) return kBadIndex;
    WriteRecordField<std::int32_t>(Bytes(libPart), tectora::LibPartField::kType, part->type);
    WriteRecordName(libPart, part->name);
    Bytes(libPart)[tectora::LibPartField::kMissing] = part->missing ? 1 : 0;
    WriteRecordField<std::uint32_t>(Bytes(libPart), tectora::LibPartField::kParent, part->parent);
    return kNoError;
}

std::int32_t LibPartGetParams(std::uint32_t, std::int32_t index, double* a, double* b,
                              std::int32_t* count, Handle* params) {
    const HostLibPart* part = Library().Get(index);
    if (part == nullptr) return kBadIndex;
    if (a != nullptr) *a = part->a;
    if (b != nullptr) *b = part->b;
    const std::size_t size = part->params.has_value() ? part->params->size() : 0;
    if (count != nullptr) *count = static_cast<std::int32_t>(size / sizeof(LibPartParam));
    if (params != nullptr) *params = MakeParameterList(part->params, part->paramArrays);
    return kNoError;
}

std::int32_t LibPartGetSection(std::uint32_t, std::int32_t index, void* header, Handle* data) {
    if (header == nullptr || data == nullptr) return APIERR_NULLARG;
    const HostLibrary& library = Library();
    if (library.Get(index) == nullptr) return kBadIndex;
    const HostLibSection* section = library.Section(
        index, ReadRecordField<std::uint32_t>(Bytes(header), tectora::LibPartField::kSectionCode),
        ReadRecordField<std::uint16_t>(Bytes(header), tectora::LibPartField::kSectionSubIdent));
    if (section == nullptr) return kBadParameter;
    *data = HandleFromBlock(section->data);
    return *data == nullptr ? APIERR_FAILURE : kNoError;
}

std::int32_t LibPartParamsToSection(std::uint32_t, void*, Handle params, double* a, double* b,
                                    std::int32_t, Handle* data) {
    if (a == nullptr || b == nullptr || data == nullptr) return APIERR_NULLARG;
    HostBlock list;
    std::vector<HostBlock> arrays;
    StoreParameterList(params, list, arrays);
    *data = HandleFromBlock(EncodeParamSection(*a, *b, list, arrays));
    return *data == nullptr ? APIERR_FAILURE : kNoError;
}

std::int32_t LibPartCreate(std::uint32_t, const void* libPart) {
    if (libPart == nullptr) return APIERR_NULLARG;
    HostLibrary& library = Library();
    if (library.noLibrary) return APIERR_NOLIB;
    const std::uint8_t* record = static_cast<const std::uint8_t*>(libPart);
    HostLibPart part;
    part.type = ReadRecordField<std::int32_t>(record, tectora::LibPartField::kType);
    part.name = RecordName(libPart);
    part.parent = ReadRecordField<std::uint32_t>(record, tectora::LibPartField::kParent);
    // Room for the parameters and the scripts a part is made of.
    part.sections.reserve(kUsualSectionCount);
    if (!IsUsableName(part.name)) return kBadName;
    if (library.Find(part.type, part.name) != 0) return kNameInUse;
    if (part.parent == 0) return kBadParameter;
    const std::optional<std::string> folder = LocationFolder(libPart);
    if (!folder.has_value()) return kBadParameter;
    library.pending = std::move(part);
    library.openSection.reset();
    library.pendingFolder = *folder;
    return kNoError;
}

HostLibSection SectionOf(const void* header) {
    HostLibSection section;
    const std::uint8_t* bytes = static_cast<const std::uint8_t*>(header);
    section.code = ReadRecordField<std::uint32_t>(bytes, tectora::LibPartField::kSectionCode);
    section.subIdent =
        ReadRecordField<std::uint16_t>(bytes, tectora::LibPartField::kSectionSubIdent);
    return section;
}

// A section added twice replaces the first.
void PutSection(HostLibPart& part, HostLibSection section) {
    for (HostLibSection& existing : part.sections) {
        if (existing.code == section.code && existing.subIdent == section.subIdent) {
            existing = std::move(section);
            return;
        }
    }
    part.sections.push_back(std::move(section));
}

std::int32_t LibPartAddSection(std::uint32_t, const void* header, Handle data) {
    if (header == nullptr) return APIERR_NULLARG;
    HostLibrary& library = Library();
    if (!library.pending.has_value() || library.openSection.has_value()) return kBadParameter;
    HostLibSection section = SectionOf(header);
    // The handle's bytes are copied straight into the section.
    if (data != nullptr && *data != nullptr) {
        const std::int64_t size = bmManager::HandleSize(data);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(*data);
        if (size > 0) section.data.assign(bytes, bytes + size);
    }
    PutSection(*library.pending, std::move(section));
    return kNoError;
}

std::int32_t LibPartNewSection(std::uint32_t, const void* header) {
    if (header == nullptr) return APIERR_NULLARG;
    HostLibrary& library = Library();
    if (!library.pending.has_value() || library.openSection.has_value()) return kBadParameter;
    library.openSection = SectionOf(header);
    library.openSection->data = library.TakeSectionRoom();
    return kNoError;
}

std::int32_t LibPartWriteSection(std::uint32_t, std::int32_t length, const char* text) {
    HostLibrary& library = Library();
    if (!library.openSection.has_value() || length < 0) return kBadParameter;
    if (length == 0) return kNoError;
    if (text == nullptr) return APIERR_NULLARG;
    // Bytes of the section's own type, so that the text is copied as one block.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text);
    std::vector<std::uint8_t>& data = library.openSection->data;
    data.insert(data.end(), bytes, bytes + length);
    return kNoError;
}

std::int32_t LibPartEndSection(std::uint32_t) {
    HostLibrary& library = Library();
    if (!library.pending.has_value() || !library.openSection.has_value()) return kBadParameter;
    library.FitSectionRoom(*library.openSection);
    PutSection(*library.pending, std::move(*library.openSection));
    library.openSection.reset();
    return kNoError;
}

std::int32_t LibPartSave(std::uint32_t, void* libPart) {
    if (libPart == nullptr) return APIERR_NULLARG;
    HostLibrary& library = Library();
    if (!library.pending.has_value() || library.openSection.has_value()) return kBadParameter;
    HostLibPart part = std::move(*library.pending);
    library.pending.reset();
    const HostLibSection* parameters = part.Section(FourCc("PARD"), 0);
    if (parameters != nullptr && !DecodeParamSection(parameters->data, part)) return kBadParameter;
    library.HoldSectionsSavedAt(LibPartFilePath(part, library.pendingFolder));
    const bool known = library.savedFolders.count(library.pendingFolder) != 0;
    const std::optional<std::string> path = SaveLibPartFile(part, library.pendingFolder, known);
    if (!path.has_value()) return APIERR_FAILURE;
    if (!known) library.savedFolders.insert(library.pendingFolder);
    part.savedPath = *path;
    const std::int32_t index = library.Add(std::move(part));
    library.KeepSectionsOnDisk(index);
    WriteRecordField<std::int32_t>(Bytes(libPart), tectora::LibPartField::kIndex, index);
    return kNoError;
}

// 'GLUI': the type descriptor in the current resource module's file resource 187 to 189.
std::int32_t LibPartRequest(std::uint32_t, std::uint32_t request, std::int32_t resourceId,
                            std::uint32_t* parent) {
    if (parent == nullptr) return APIERR_NULLARG;
    if (request != FourCc("GLUI")) return kBadParameter;
    if (resourceId < kFirstDescriptor || resourceId > kLastDescriptor) return kBadParameter;
    const rsManager::ModuleId module = rsManager::CurrentModule();
    if (module == rsManager::kNoModule) return APIERR_FAILURE;
    HMODULE handle = reinterpret_cast<HMODULE>(module);
    HRSRC resource = FindResourceA(handle, MAKEINTRESOURCEA(resourceId), "FILE");
    if (resource == nullptr || SizeofResource(handle, resource) < 4 + kDescriptorSize) {
        return APIERR_FAILURE;
    }
    const auto* bytes =
        static_cast<const std::uint8_t*>(LockResource(LoadResource(handle, resource))) + 4;
    std::uint32_t version = 0, descriptor = 0;
    std::memcpy(&version, bytes + 4, 4);
    std::memcpy(&descriptor, bytes + 8, 4);
    if (std::memcmp(bytes, "LPTD", 4) != 0 || version != 1 || descriptor == 0) {
        return APIERR_FAILURE;
    }
    *parent = descriptor;
    return kNoError;
}

// Creation and saving of new parts, counting what the host refused.
std::int32_t CountedCreate(std::uint32_t token, const void* libPart) {
    const std::int32_t answer = LibPartCreate(token, libPart);
    if (answer != kNoError) ++Library().refusals;
    return answer;
}

std::int32_t CountedSave(std::uint32_t token, void* libPart) {
    const std::int32_t answer = LibPartSave(token, libPart);
    if (answer != kNoError) ++Library().refusals;
    return answer;
}

const bool kLibrarySlotsInstalled =
    InstallHostSlot<kSlotLibPartSearch>(&LibPartSearch) &&
    InstallHostSlot<kSlotLibPartGet>(&LibPartGet) &&
    InstallHostSlot<kSlotLibPartGetParams>(&LibPartGetParams) &&
    InstallHostSlot<kSlotLibPartGetSection>(&LibPartGetSection) &&
    InstallHostSlot<kSlotLibPartParamsToSection>(&LibPartParamsToSection) &&
    InstallHostSlot<kSlotLibPartCreate>(&CountedCreate) &&
    InstallHostSlot<kSlotLibPartAddSection>(&LibPartAddSection) &&
    InstallHostSlot<kSlotLibPartNewSection>(&LibPartNewSection) &&
    InstallHostSlot<kSlotLibPartWriteSection>(&LibPartWriteSection) &&
    InstallHostSlot<kSlotLibPartEndSection>(&LibPartEndSection) &&
    InstallHostSlot<kSlotLibPartSave>(&CountedSave) &&
    InstallHostSlot<kSlotLibPartRequest>(&LibPartRequest);

}  // namespace
