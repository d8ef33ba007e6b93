// FTM::FileTypeManager: the process-wide table of file types behind every file type manager.
#include "platform/portway/FileTypeManager.h"

#include <algorithm>
#include <map>

namespace FTM {
namespace {

struct TypeTable {
    std::map<TypeID, FileType> types;
    TypeID nextId = 1;
};

TypeTable& Types() {
    static TypeTable table;
    return table;
}

}  // namespace

FileType::FileType(const char* name, const char* extension, std::uint32_t creator,
                   std::uint32_t type, std::int32_t iconId, ContentsCheck check, const void*)
    : name_(name != nullptr ? name : ""),
      extension_(extension != nullptr ? extension : ""),
      creator_(creator),
      type_(type),
      iconId_(iconId),
      check_(check) {}

FileTypeManager::FileTypeManager(const char* name) : name_(name != nullptr ? name : "") {}

FileTypeManager::~FileTypeManager() {
    for (TypeID id : ids_) Types().types.erase(id);
}

TypeID FileTypeManager::AddType(const FileType& type, GroupID group) {
    if (group != RootGroup) return UnknownType;
    TypeTable& table = Types();
    const TypeID id = table.nextId++;
    table.types.emplace(id, type);
    ids_.push_back(id);
    return id;
}

void FileTypeManager::RemoveType(TypeID id) {
    auto held = std::find(ids_.begin(), ids_.end(), id);
    if (held == ids_.end()) return;
    ids_.erase(held);
    Types().types.erase(id);
}

const FileType* FileTypeManager::FindType(TypeID id) {
    const TypeTable& table = Types();
    auto found = table.types.find(id);
    return found != table.types.end() ? &found->second : nullptr;
}

}  // namespace FTM
