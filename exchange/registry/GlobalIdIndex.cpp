// GlobalIdIndex: the roots of an export's file by GlobalId, so that no GlobalId is written twice.
#include "exchange/registry/GlobalIdIndex.h"

#include <string_view>

#include "exchange/identity/GlobalId.h"
#include "exchange/registry/CXElementRegistry.h"

namespace {

std::string Key(const char* id) {
    const std::string_view text(id);
    return std::string(text.substr(0, static_cast<std::size_t>(kGlobalIdTextLength)));
}

}  // namespace

IFC_Root_Hnd CXGlobalIdIndex::Find(IFC_File& file, const char* id) {
    if (!filled_) {
        for (const IFC_Root_Hnd& root : CollectRoots(file)) Enter(root);
        filled_ = true;
    }
    const auto found = roots_.find(Key(id));
    if (found == roots_.end() || !found->second.IsLive()) return IFC_Root_Hnd();
    return found->second;
}

void CXGlobalIdIndex::Add(const IFC_Root_Hnd& root) {
    if (filled_) Enter(root);
}

void CXGlobalIdIndex::Enter(const IFC_Root_Hnd& root) {
    if (!root.IsLive()) return;
    const IFC_String projectId = root.GetProjectId();
    if (!projectId.IsSet()) return;
    roots_.try_emplace(Key(projectId.Text()), root);
}
