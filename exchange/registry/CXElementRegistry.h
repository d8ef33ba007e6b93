// CXElementRegistry: the pairs of host element and IFC instance exchanged in one import or export.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "addon/elements/CXElemRecord.h"
#include "entities/IFC151Handles.gen.h"
#include "exchange/identity/GlobalIdKey.h"

class IFC_File;

// The root instances of a model, in instance order, searched by GlobalId. A search goes through
// an index of the roots by the first 20 characters of their ProjectId, made on the first search
// and extended by the roots added since, so that linking every element of a large model stays
// linear. The roots indexed under one id are chained in list order; the first of them that
// still holds the id (a deleted root holds none) is the one found.
class RootList {
public:
    using const_iterator = std::vector<IFC_Root_Hnd>::const_iterator;

    void push_back(const IFC_Root_Hnd& root) { roots_.push_back(root); }
    template <class... Args>
    IFC_Root_Hnd& emplace_back(Args&&... args) {
        return roots_.emplace_back(std::forward<Args>(args)...);
    }
    void clear() {
        roots_.clear();
        byId_.clear();
        chainCount_ = 0;
        indexedKeys_.clear();
        nextSameId_.clear();
        indexed_ = 0;
        byNumber_.clear();
        numbered_ = 0;
    }
    std::size_t size() const noexcept { return roots_.size(); }
    bool empty() const noexcept { return roots_.empty(); }
    const IFC_Root_Hnd& operator[](std::size_t i) const { return roots_[i]; }
    const IFC_Root_Hnd& back() const { return roots_.back(); }
    const_iterator begin() const noexcept { return roots_.begin(); }
    const_iterator end() const noexcept { return roots_.end(); }

    // The first root whose ProjectId equals the id on its first 20 characters; null when none.
    IFC_Root_Hnd FindByGlobalId(const char* id) const;
    // The root numbered so when it holds the id; otherwise FindByGlobalId. Roots that share an
    // id (a file whose GlobalIds differ only after their 20th character, or are written twice)
    // are told apart by the instance number an element kept.
    IFC_Root_Hnd FindByGlobalId(const char* id, std::uint32_t number) const;

private:
    static constexpr std::size_t kEndOfChain = static_cast<std::size_t>(-1);
    // One slot of the open-addressed id index: the first and last root of a chain, or
    // kEndOfChain in first for a free slot.
    struct IdChain {
        std::size_t first = kEndOfChain;
        std::size_t last = kEndOfChain;
    };

    void IndexNewRoots() const;
    // The slot of the chain of the key, or the free slot where it would go.
    IdChain& SlotOf(const CXGlobalIdKey& key, std::size_t hash) const;
    // Makes the slots at least twice the number of chains.
    void GrowIndex(std::size_t chains) const;

    std::vector<IFC_Root_Hnd> roots_;
    // Slot count a power of two, at most half of them used.
    mutable std::vector<IdChain> byId_;
    mutable std::size_t chainCount_ = 0;
    // Per indexed root, the key it was indexed under and the next root indexed under the same
    // id (kEndOfChain after the last).
    mutable std::vector<CXGlobalIdKey> indexedKeys_;
    mutable std::vector<std::size_t> nextSameId_;
    mutable std::size_t indexed_ = 0;
    // The roots by instance number, extended by the roots added since the last search by number.
    mutable std::unordered_map<std::uint32_t, std::size_t> byNumber_;
    mutable std::size_t numbered_ = 0;
};

// Every live IfcRoot of the model, in the store's order (which the walk leaves unchanged).
RootList CollectRoots(IFC_File& file);

// The roots of one export's file, collected on the first request and afterwards extended by
// the instances appended since: what a new CollectRoots would find first for any GlobalId, at
// the cost of the new roots only. Roots deleted since stay listed and match no id. A file that
// reorders its instances on use, or was emptied since, is walked again.
class CXFileRoots {
public:
    const RootList& Current(IFC_File& file);

private:
    RootList roots_;
    bool collected_ = false;
    std::uint64_t appendCount_ = 0;
    std::uint64_t resetCount_ = 0;
};

// One link: the host element's unique id (0 for an instance without an element), the instance
// (null when none was found), its number and its GlobalId text (at most 27 characters,
// terminated; compared on the first 20).
struct CXElementLink {
    static constexpr std::int32_t kIdSize = 28;

    std::uint32_t key = 0;
    IFC_Root_Hnd handle;
    std::uint32_t instanceNumber = 0;
    char id[kIdSize] = {};
};

// The links of one element type, in link order, with their instances in the same order.
class CXElementTable {
public:
    // Links the key to the handle; the link's id and number come from the handle.
    void AddLink(std::uint32_t key, const IFC_Root_Hnd& handle);
    // Links the key to the root of the given number when it holds the id, else to the first root
    // whose ProjectId equals the id on 20 characters (or to no instance); the link keeps the
    // given number and the id cut to 27 characters.
    void AddLinkByGlobalId(const RootList& roots, std::uint32_t key, std::uint32_t instanceNumber,
                           const char* id);
    // The handle of the first link of that key; null when none.
    IFC_Root_Hnd FindHandleByKey(std::uint32_t key) const;
    // The key of the first link to the handle's instance, or else of the first link whose id
    // equals the handle's id text; false when neither exists.
    bool FindKeyByHandle(const IFC_Root_Hnd& handle, std::uint32_t* key) const;
    // The same with the compared characters of the handle's id text worked out already.
    bool FindKeyByHandle(const IFC_Root_Hnd& handle, const CXGlobalIdKey& id,
                         std::uint32_t* key) const;
    // Drops every link.
    void Clear();

    const RootList& Roots() const noexcept { return roots_; }
    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(links_.size()); }
    const CXElementLink& LinkAt(std::int32_t i) const {
        return links_[static_cast<std::size_t>(i)];
    }

private:
    // Notes the link just completed as the first of its key, instance and id where it is.
    void IndexLastLink();

    RootList roots_;
    std::vector<CXElementLink> links_;
    // Position of the first link of each key, instance and id: links are only ever appended.
    std::unordered_map<std::uint32_t, std::size_t> firstByKey_;
    std::unordered_map<const void*, std::size_t> firstByInstance_;
    std::unordered_map<CXGlobalIdKey, std::size_t, CXGlobalIdKeyHash> firstById_;
};

// Element type ids below this have a table; registering a larger one does nothing and looking
// it up finds nothing.
constexpr std::int32_t kElementTableCount = 60;

// The table of a type id, or null for a type without one.
CXElementTable* FindElementTable(std::int32_t type);

// The four that link a host element to an instance (RegisterElement, AddElementLink,
// RegisterRecordByGlobalId, RegisterFromUserData) also note the instance's GlobalId among the
// products the project made host elements of (CXProjectData::madeProducts).
//
// Links the record's element to the handle in the table of the record's type and gives the
// element the handle's GlobalId and instance number as its user data.
void RegisterElement(ElemRecords records, std::int32_t i, const IFC_Root_Hnd& handle);
// Links the key to the handle in the table of the type.
void AddElementLink(std::uint32_t key, std::int32_t type, const IFC_Root_Hnd& handle);
// Links the record's element by the GlobalId and instance number its record holds and gives
// the element that user data: the host's answer; for a type without table the type.
std::int32_t RegisterRecordByGlobalId(const RootList& roots, ElemRecords records, std::int32_t i);
// Links the record's element by the user data its host element carries; false when it carries
// none.
bool RegisterFromUserData(const RootList& roots, ElemRecords records, std::int32_t i);
// The handle of the first link of the key in the type's table; null when none.
IFC_Root_Hnd FindLinkHandle(std::int32_t type, std::uint32_t key);
// That handle when it is live and an IfcObject; null otherwise.
IFC_Root_Hnd FindElementHandle(std::int32_t type, std::uint32_t key);
// The key linked to the handle in the type's table; false for a type without table or no link.
bool FindElementKey(const IFC_Root_Hnd& handle, std::int32_t type, std::uint32_t* key);
// The first table (0 to 59) that knows the handle gives its type and key; false when none.
bool FindElementKeyAnyType(const IFC_Root_Hnd& handle, std::int32_t* type, std::uint32_t* key);
// Empties every table.
void ClearElementRegistry();

// Links every window, door, wall, mesh, object, lamp, column, beam, slab, roof and zone of the
// host that carries element user data by its stored GlobalId and instance number.
void LinkHostElements(const RootList& roots);
// Links to the object table, with key 0, each element kind the building, its storeys and their
// walls contain (through relations of either ContainedOrReferenced), with the openings that void
// them and what fills those, that the project made a host element of, or that the file opened in
// this session did not hold, and whose GlobalId no table links yet; an opening that something
// fills is left out. A product of the file opened that the project made no element of is not
// linked, so that the export leaves it as it is.
void LinkContainedObjects(const RootList& roots, const IFC_Bldg_Hnd& building);
// Links the design grids of the model the same way: those the project made a host grid of, or
// that the file opened in this session did not hold, and that no table links yet.
void LinkDesignGrids(const RootList& roots);
// LinkHostElements, LinkContainedObjects of the building and of every other building of the
// model that is not deleted, the same for what each site and the project that are not deleted
// hold beside their buildings, then LinkDesignGrids, then the sites the project made a host
// element of that no table links: the registry of an export into a re-read model.
// The set of linked GlobalIds it works with is gathered once.
void RebuildElementRegistry(const RootList& roots, const IFC_Bldg_Hnd& building);
// Whether the product is one only the file read again by a save holds: the open of this session
// met no product of its GlobalId and the project made no element of it. False when the open of
// this session is not known.
bool IsOnlyInTheFileReadAgain(const IFC_Root_Hnd& product);
// How many times the rebuild's set of linked GlobalIds was gathered since the add-on was loaded.
std::uint64_t LinkedIdSetsBuilt();

// The handle's ProjectId (or "Empty ProjectID....." when unset) cut to size - 1 characters into
// the buffer, and its instance number (0 when null or deleted). size must be at least 1.
void GetProjectIdText(const IFC_Root_Hnd& handle, std::uint32_t* instanceNumber, char* buffer,
                      std::int32_t size);
// The first root whose ProjectId equals the id on its first 20 characters; null when none.
IFC_Root_Hnd FindRootByGlobalId(const RootList& roots, const char* id);
