// CXProjectData: the one project-data object, its team and source file, and its stored block.
#include "exchange/projectdata/CXProjectData.h"

#include <cstring>
#include <limits>
#include <new>

#include "addon/host/AddOnRelease.h"
#include "addon/host/StoredAddOnData.h"
#include "exchange/projectdata/ActorList.h"
#include "exchange/projectdata/ProjectDataBlock.h"

namespace {

// The default team member: an organisation (kind 2) of role 12 (Other).
constexpr std::uint32_t kDefaultActorKind = 2;
constexpr std::uint32_t kDefaultActorRole = 12;
constexpr const char* kDefaultRoleDescription = "Building Design";
constexpr const char* kDefaultOrganisation = "Buiding Designer Office";

CXProjectData* projectData = nullptr;

// Frees the object when the add-on is unloaded, and installs its release step for
// ReleaseResources.
struct ProjectDataLifetime {
    ProjectDataLifetime() { SetReleaseStep(ReleaseStep::FreeProjectData, &FreeProjectData); }
    ~ProjectDataLifetime() { FreeProjectData(); }
} projectDataLifetime;

void WriteCount(Handle actors, std::uint32_t count) {
    char bytes[kActorCountSize];
    for (int k = 0; k < kActorCountSize; ++k) bytes[k] = static_cast<char>(count >> (8 * k));
    std::memcpy(*actors, bytes, sizeof bytes);
}

// A new actors handle holding the default actor alone; null when out of memory.
Handle NewDefaultActors() {
    Handle actors = NewHandle(kActorCountSize + kActorRecordSize);
    if (actors == nullptr) return nullptr;
    ActorRecord record;
    std::memset(&record, 0, sizeof record);
    record.kind = kDefaultActorKind;
    record.role = kDefaultActorRole;
    std::strcpy(record.roleDescription, kDefaultRoleDescription);
    std::strcpy(record.organisationName, kDefaultOrganisation);
    WriteCount(actors, 1);
    SetActor(actors, 1, &record);
    return actors;
}

// Gives the handle the count and records of the stored actors section (count 0 without one).
bool TakeStoredActors(Handle actors, char* block, std::int64_t size) {
    const std::int32_t count = GetStoredActorCount(block, size);
    const std::int64_t bytes = kActorCountSize + kActorRecordSize * count;
    if (ResizeHandle(actors, bytes) != 0 || GetHandleSize(actors) != bytes) return false;
    if (count == 0) {
        WriteCount(actors, 0);
    } else {
        std::memcpy(*actors, FindActorsSection(block, size), static_cast<std::size_t>(bytes));
    }
    return true;
}

// The stored block, locked and in this machine's byte order; null when none is stored.
Handle ReadStoredBlock() {
    Handle stored = nullptr;
    if (!GetStoredAddOnData(&stored)) return nullptr;
    LockHandle(stored);
    ConvertProjectDataByteOrder(*stored, GetHandleSize(stored));
    return stored;
}

void ReleaseStoredBlock(Handle stored) {
    UnlockHandle(stored);
    DisposeHandle(&stored);
}

// Fills the header, the actors section (the handle's records) and the later sections.
bool FillBlock(const CXProjectData& data, char* block, std::int32_t count,
               std::int64_t sectionsSize) {
    const std::int64_t actorsBytes = kActorRecordSize * count;
    WriteBlockHead(block, count);
    const std::int32_t lockState = LockHandle(data.actors);
    std::memcpy(block + kActorsRecordsOffset, *data.actors + kActorCountSize,
                static_cast<std::size_t>(actorsBytes));
    RestoreHandleLock(data.actors, lockState);
    return WriteProjectSections(data, block + kActorsRecordsOffset + actorsBytes, sectionsSize);
}

}  // namespace

CXProjectData* GetProjectData() {
    if (projectData == nullptr) projectData = new (std::nothrow) CXProjectData;
    return projectData;
}

CXProjectData* FindProjectData() { return projectData; }

Handle GetActorsHandle() {
    CXProjectData* data = GetProjectData();
    return data != nullptr ? data->actors : nullptr;
}

void DisposeActorsHandle() {
    if (projectData != nullptr) DisposeHandle(&projectData->actors);
}

void FreeProjectData() {
    if (projectData == nullptr) return;
    DisposeHandle(&projectData->actors);
    delete projectData;
    projectData = nullptr;
}

bool LoadProjectData(bool skipRead) {
    CXProjectData* data = GetProjectData();
    if (data == nullptr) return false;
    Handle stored = nullptr;
    if (!skipRead) {
        stored = ReadStoredBlock();
        if (stored == nullptr) return false;
    }
    bool ok = true;
    if (data->actors == nullptr) {
        data->actors = NewDefaultActors();
        ok = data->actors != nullptr;
        if (ok && stored != nullptr)
            ok = TakeStoredActors(data->actors, *stored, GetHandleSize(stored));
    }
    if (stored != nullptr) ReleaseStoredBlock(stored);
    return ok;
}

bool ReloadProjectData() {
    FreeProjectData();
    Handle stored = ReadStoredBlock();
    if (stored == nullptr) return false;
    CXProjectData* data = GetProjectData();
    bool ok = data != nullptr;
    if (ok) {
        data->actors = NewDefaultActors();
        const std::int64_t size = GetHandleSize(stored);
        ok = data->actors != nullptr && TakeStoredActors(data->actors, *stored, size);
        if (ok) ReadProjectSections(*data, *stored, size);
    }
    ReleaseStoredBlock(stored);
    return ok;
}

bool SaveProjectData(const FileNames* names) {
    CXProjectData* data = GetProjectData();
    if (data == nullptr) return false;
    SetSourceFile(names);
    if (data->actors == nullptr && !LoadProjectData(true)) return false;
    const std::int32_t count = GetActorCount(data->actors);
    if (count <= 0) return false;
    const std::int64_t sectionsSize = ProjectSectionsSize(data);
    const std::int64_t size = kActorsRecordsOffset + kActorRecordSize * count + sectionsSize;
    if (size > std::numeric_limits<std::int32_t>::max()) return false;
    Handle block = NewHandle(size);
    if (block == nullptr) return false;
    LockHandle(block);
    bool ok = FillBlock(*data, *block, count, sectionsSize);
    if (ok) ok = WriteStoredAddOnData(*block, static_cast<std::int32_t>(size)) == 0;
    UnlockHandle(block);
    DisposeHandle(&block);
    return ok;
}

void SetSourceFile(const FileNames* names) {
    if (names == nullptr || projectData == nullptr) return;
    projectData->sourceName.Assign(names->name);
    projectData->sourcePath.Assign(names->path);
    projectData->sourceKind = names->kind;
    projectData->sourceExtra = names->extra;
}

bool GetSourceFile(FileNames* names) {
    if (names == nullptr) return false;
    *names = FileNames{};
    if (projectData == nullptr) return true;
    names->name = const_cast<char*>(projectData->sourceName.CStr());
    names->path = const_cast<char*>(projectData->sourcePath.CStr());
    names->kind = projectData->sourceKind;
    names->extra = projectData->sourceExtra;
    return true;
}
