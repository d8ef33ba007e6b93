// CXElementRegistry: the pairs of host element and IFC instance exchanged in one import or export.
#include "exchange/registry/CXElementRegistry.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <tuple>

#include "addon/elements/ElementUserData.h"
#include "entities/IFC_AttributeAccess.h"
#include "exchange/projectdata/CXProjectData.h"
#include "step/file/IFC_File.h"

namespace {

// GlobalId texts are compared on this many characters.
constexpr std::size_t kComparedIdLength = 20;
constexpr const char* kEmptyProjectId = "Empty ProjectID.....";

std::array<CXElementTable, kElementTableCount>& Tables() {
    static std::array<CXElementTable, kElementTableCount> tables;
    return tables;
}

static_assert(std::tuple_size_v<CXGlobalIdKey> == kComparedIdLength, "a key is a compared id");

// The compared characters of a root's ProjectId, read where it is stored; zeros for a deleted
// root or one without id.
CXGlobalIdKey RootIdKey(const IFC_Root_Hnd& root) {
    const unsigned char* field = root.IsLive() ? IFC_LocateField(root, kIfcRoot, 0) : nullptr;
    const char* projectId =
        field != nullptr ? ifc_access::FieldAs<IFC_String>(field).Text() : nullptr;
    return GlobalIdKeyOf(projectId != nullptr ? projectId : "");
}

// The compared characters of the id text a link takes from the handle (GetProjectIdText).
CXGlobalIdKey HandleIdKey(const IFC_Root_Hnd& handle) {
    char id[CXElementLink::kIdSize];
    std::uint32_t number = 0;
    GetProjectIdText(handle, &number, id, sizeof id);
    return GlobalIdKeyOf(id);
}

// Notes the id among the products the project made host elements of.
void NoteMadeProduct(const char* id) {
    if (CXProjectData* data = GetProjectData()) data->madeProducts.Add(id);
}

void NoteMadeProduct(const IFC_Root_Hnd& handle) {
    const IFC_String projectId = handle.IsLive() ? handle.GetProjectId() : IFC_String();
    if (projectId.IsSet()) NoteMadeProduct(projectId.Text());
}

// The record's element type when it has a table; -1 otherwise.
std::int32_t TableType(ElemRecords records, std::int32_t i) {
    const std::int32_t type = GetRecordType(records, i);
    return FindElementTable(type) != nullptr ? type : -1;
}

}  // namespace

void CXElementTable::IndexLastLink() {
    const std::size_t last = links_.size() - 1;
    const CXElementLink& link = links_[last];
    firstByKey_.try_emplace(link.key, last);
    if (link.handle.IsSet()) firstByInstance_.try_emplace(link.handle.Instance(), last);
    firstById_.try_emplace(GlobalIdKeyOf(link.id), last);
}

void CXElementTable::AddLink(std::uint32_t key, const IFC_Root_Hnd& handle) {
    CXElementLink& link = links_.emplace_back();
    link.key = key;
    link.handle = handle;
    GetProjectIdText(handle, &link.instanceNumber, link.id, CXElementLink::kIdSize);
    roots_.push_back(handle);
    IndexLastLink();
}

void CXElementTable::AddLinkByGlobalId(const RootList& roots, std::uint32_t key,
                                       std::uint32_t instanceNumber, const char* id) {
    CXElementLink& link = links_.emplace_back();
    link.key = key;
    link.instanceNumber = instanceNumber;
    std::strncpy(link.id, id != nullptr ? id : "", CXElementLink::kIdSize - 1);
    link.handle = roots.FindByGlobalId(link.id, instanceNumber);
    roots_.push_back(link.handle);
    IndexLastLink();
}

IFC_Root_Hnd CXElementTable::FindHandleByKey(std::uint32_t key) const {
    const auto found = firstByKey_.find(key);
    return found != firstByKey_.end() ? links_[found->second].handle : IFC_Root_Hnd();
}

bool CXElementTable::FindKeyByHandle(const IFC_Root_Hnd& handle, std::uint32_t* key) const {
    if (links_.empty()) return false;
    return FindKeyByHandle(handle, HandleIdKey(handle), key);
}

bool CXElementTable::FindKeyByHandle(const IFC_Root_Hnd& handle, const CXGlobalIdKey& id,
                                     std::uint32_t* key) const {
    if (handle.IsSet()) {
        const auto found = firstByInstance_.find(handle.Instance());
        if (found != firstByInstance_.end()) {
            *key = links_[found->second].key;
            return true;
        }
    }
    const auto found = firstById_.find(id);
    if (found == firstById_.end()) return false;
    *key = links_[found->second].key;
    return true;
}

void CXElementTable::Clear() {
    roots_.clear();
    links_.clear();
    links_.shrink_to_fit();
    firstByKey_.clear();
    firstByInstance_.clear();
    firstById_.clear();
}

CXElementTable* FindElementTable(std::int32_t type) {
    if (type < 0 || type >= kElementTableCount) return nullptr;
    return &Tables()[static_cast<std::size_t>(type)];
}

void RegisterElement(ElemRecords records, std::int32_t i, const IFC_Root_Hnd& handle) {
    CXElementTable* table = FindElementTable(GetRecordType(records, i));
    if (table == nullptr) return;
    table->AddLink(GetRecordElemId(records, i), handle);
    const CXElementLink& link = table->LinkAt(table->Count() - 1);
    const IFC_String projectId = handle.IsLive() ? handle.GetProjectId() : IFC_String();
    SetRecordUserData(records, i, projectId.IsSet() ? projectId.Text() : "", link.instanceNumber);
    NoteMadeProduct(handle);
}

void AddElementLink(std::uint32_t key, std::int32_t type, const IFC_Root_Hnd& handle) {
    CXElementTable* table = FindElementTable(type);
    if (table == nullptr) return;
    table->AddLink(key, handle);
    NoteMadeProduct(handle);
}

std::int32_t RegisterRecordByGlobalId(const RootList& roots, ElemRecords records, std::int32_t i) {
    const std::int32_t type = TableType(records, i);
    if (type < 0) return GetRecordType(records, i);
    const std::uint32_t number = GetRecordInstNum(records, i);
    const char* globalId = GetRecordGlobalIdPtr(records, i);
    FindElementTable(type)->AddLinkByGlobalId(roots, GetRecordElemId(records, i), number, globalId);
    NoteMadeProduct(globalId);
    return SetRecordUserData(records, i, globalId, number) ? 1 : 0;
}

bool RegisterFromUserData(const RootList& roots, ElemRecords records, std::int32_t i) {
    char globalId[kGlobalIdLength + 1] = {};
    std::uint32_t number = 0;
    if (!GetRecordUserData(records, i, globalId, &number)) return false;
    const std::int32_t type = TableType(records, i);
    if (type >= 0) {
        FindElementTable(type)->AddLinkByGlobalId(roots, GetRecordElemId(records, i), number,
                                                  globalId);
        NoteMadeProduct(globalId);
    }
    return true;
}

IFC_Root_Hnd FindLinkHandle(std::int32_t type, std::uint32_t key) {
    const CXElementTable* table = FindElementTable(type);
    return table != nullptr ? table->FindHandleByKey(key) : IFC_Root_Hnd();
}

IFC_Root_Hnd FindElementHandle(std::int32_t type, std::uint32_t key) {
    const IFC_Root_Hnd handle = FindLinkHandle(type, key);
    return handle.IsKindOf(IFC_Obj_Hnd::kEntityCode) ? handle : IFC_Root_Hnd();
}

bool FindElementKey(const IFC_Root_Hnd& handle, std::int32_t type, std::uint32_t* key) {
    const CXElementTable* table = FindElementTable(type);
    return table != nullptr && table->FindKeyByHandle(handle, key);
}

bool FindElementKeyAnyType(const IFC_Root_Hnd& handle, std::int32_t* type, std::uint32_t* key) {
    const CXGlobalIdKey id = HandleIdKey(handle);
    for (std::int32_t t = 0; t < kElementTableCount; ++t) {
        const CXElementTable& table = Tables()[static_cast<std::size_t>(t)];
        if (table.Count() > 0 && table.FindKeyByHandle(handle, id, key)) {
            *type = t;
            return true;
        }
    }
    return false;
}

void ClearElementRegistry() {
    for (CXElementTable& table : Tables()) table.Clear();
}

void GetProjectIdText(const IFC_Root_Hnd& handle, std::uint32_t* instanceNumber, char* buffer,
                      std::int32_t size) {
    buffer[0] = '\0';
    const IFC_String projectId = handle.IsLive() ? handle.GetProjectId() : IFC_String();
    const char* source = projectId.IsSet() ? projectId.Text() : kEmptyProjectId;
    std::size_t length = std::strlen(source);
    if (length > static_cast<std::size_t>(size - 1)) length = static_cast<std::size_t>(size - 1);
    std::memcpy(buffer, source, length);
    buffer[length] = '\0';
    *instanceNumber = handle.GetNumber();
}

IFC_Root_Hnd FindRootByGlobalId(const RootList& roots, const char* id) {
    return roots.FindByGlobalId(id);
}

RootList::IdChain& RootList::SlotOf(const CXGlobalIdKey& key, std::size_t hash) const {
    const std::size_t mask = byId_.size() - 1;
    for (std::size_t k = hash & mask;; k = (k + 1) & mask) {
        IdChain& slot = byId_[k];
        if (slot.first == kEndOfChain || indexedKeys_[slot.first] == key) return slot;
    }
}

void RootList::GrowIndex(std::size_t chains) const {
    std::size_t slots = std::max<std::size_t>(byId_.size(), 64);
    while (slots < 2 * chains) slots *= 2;
    if (slots == byId_.size()) return;
    std::vector<IdChain> old(slots);
    old.swap(byId_);
    for (const IdChain& chain : old) {
        if (chain.first == kEndOfChain) continue;
        const CXGlobalIdKey& key = indexedKeys_[chain.first];
        SlotOf(key, CXGlobalIdKeyHash()(key)) = chain;
    }
}

void RootList::IndexNewRoots() const {
    if (indexed_ == roots_.size()) return;
    // Room for every new root to start a chain of its own, so that the index grows at most once.
    GrowIndex(chainCount_ + (roots_.size() - indexed_));
    for (; indexed_ < roots_.size(); ++indexed_) {
        const CXGlobalIdKey& key = indexedKeys_.emplace_back(RootIdKey(roots_[indexed_]));
        nextSameId_.push_back(kEndOfChain);
        IdChain& chain = SlotOf(key, CXGlobalIdKeyHash()(key));
        if (chain.first == kEndOfChain) {
            chain = IdChain{indexed_, indexed_};
            ++chainCount_;
            continue;
        }
        nextSameId_[chain.last] = indexed_;
        chain.last = indexed_;
    }
}

IFC_Root_Hnd RootList::FindByGlobalId(const char* id) const {
    if (id == nullptr) id = "";
    const CXGlobalIdKey key = GlobalIdKeyOf(id);
    // An empty id matches a root without ProjectId, which a deletion may have made: such a
    // search goes through the list.
    if (id[0] == '\0') {
        for (const IFC_Root_Hnd& root : roots_) {
            if (RootIdKey(root) == key) return root;
        }
        return IFC_Root_Hnd();
    }
    IndexNewRoots();
    if (byId_.empty()) return IFC_Root_Hnd();
    const IdChain& chain = SlotOf(key, CXGlobalIdKeyHash()(key));
    for (std::size_t k = chain.first; k != kEndOfChain; k = nextSameId_[k]) {
        if (RootIdKey(roots_[k]) == key) return roots_[k];
    }
    return IFC_Root_Hnd();
}

IFC_Root_Hnd RootList::FindByGlobalId(const char* id, std::uint32_t number) const {
    if (id != nullptr && id[0] != '\0' && number != 0) {
        for (; numbered_ < roots_.size(); ++numbered_) {
            byNumber_.try_emplace(roots_[numbered_].GetNumber(), numbered_);
        }
        const auto found = byNumber_.find(number);
        if (found != byNumber_.end() && RootIdKey(roots_[found->second]) == GlobalIdKeyOf(id)) {
            return roots_[found->second];
        }
    }
    return FindByGlobalId(id);
}

RootList CollectRoots(IFC_File& file) {
    RootList roots;
    const IFC_ReorderSuspension keepOrder(file);
    for (IFC_Instance* i = file.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
        if (IFC_Hnd(i).IsKindOf(IFC_Root_Hnd::kEntityCode)) roots.emplace_back(i);
    }
    return roots;
}

const RootList& CXFileRoots::Current(IFC_File& file) {
    IFC_Instance* firstNew = nullptr;
    if (collected_ && !file.IsReorderOn() && file.ResetCount() == resetCount_ &&
        file.AppendCount() > appendCount_) {
        // Without reordering, the instances appended since are the newest ones, in order.
        firstNew = file.MostRecent();
        for (std::uint64_t k = file.AppendCount() - appendCount_; k > 1 && firstNew != nullptr; --k) {
            firstNew = IFC_File::Older(*firstNew);
        }
        if (firstNew == nullptr) collected_ = false;
    }
    if (!collected_ || file.IsReorderOn() || file.ResetCount() != resetCount_) {
        roots_ = CollectRoots(file);
        collected_ = true;
    } else {
        for (IFC_Instance* i = firstNew; i != nullptr; i = IFC_File::Newer(*i)) {
            if (IFC_Hnd(i).IsKindOf(IFC_Root_Hnd::kEntityCode)) roots_.emplace_back(i);
        }
    }
    appendCount_ = file.AppendCount();
    resetCount_ = file.ResetCount();
    return roots_;
}
