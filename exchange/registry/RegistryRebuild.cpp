// RegistryRebuild: the element registry rebuilt from a re-read model before an export.
#include <cstdint>
#include <string>
#include <unordered_set>

#include "addon/elements/ElementHostCalls.h"
#include "exchange/elements/CXStoreyElements.h"
#include "exchange/file/ContainmentWalk.h"
#include "exchange/file/DeletedObjects.h"
#include "exchange/projectdata/CXProjectData.h"
#include "exchange/registry/CXElementRegistry.h"
#include "exchange/registry/ElementOpenings.h"
#include "step/values/IFC_Primitives.h"

namespace {

constexpr std::int32_t kObjectType = 6;
constexpr std::size_t kComparedIdLength = 20;

// The host element types whose elements carry the identity of the instance they came from.
constexpr std::int32_t kLinkedHostTypes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 17};

constexpr std::uint32_t kLinkedObjectKinds[] = {
    IFC_Beam_Hnd::kEntityCode,
    IFC_BuiltIn_Hnd::kEntityCode,
    IFC_Column_Hnd::kEntityCode,
    IFC_Covering_Hnd::kEntityCode,
    IFC_ElectricalAppliance_Hnd::kEntityCode,
    IFC_Equipment_Hnd::kEntityCode,
    IFC_Furniture_Hnd::kEntityCode,
    IFC_RoofSlab_Hnd::kEntityCode,
    IFC_Floor_Hnd::kEntityCode,
    IFC_Wall_Hnd::kEntityCode,
    IFC_Space_Hnd::kEntityCode,
    IFC_Door_Hnd::kEntityCode,
    IFC_Window_Hnd::kEntityCode,
    IFC_OpeningElement_Hnd::kEntityCode,
    IFC_Proxy_Hnd::kEntityCode,
};

std::uint64_t gLinkedIdSetsBuilt = 0;

// The GlobalIds (on their compared length) of the live instances the registry links, gathered
// once per rebuild and extended by each link the rebuild adds, so that each contained object is
// checked once rather than against every table.
class LinkedIds {
public:
    LinkedIds() {
        ++gLinkedIdSetsBuilt;
        for (std::int32_t type = 0; type < kElementTableCount; ++type) {
            for (const IFC_Root_Hnd& root : FindElementTable(type)->Roots()) Add(root);
        }
    }
    void Add(const IFC_Root_Hnd& root) {
        if (!root.IsLive()) return;
        const IFC_String projectId = root.GetProjectId();
        Insert(projectId.IsSet() ? projectId.Text() : "");
    }
    bool Contains(const char* id) const { return ids_.count(Key(id)) != 0; }

private:
    static std::string Key(const char* id) { return std::string(id).substr(0, kComparedIdLength); }
    void Insert(const char* id) { ids_.insert(Key(id)); }

    std::unordered_set<std::string> ids_;
};

bool IsLinkedKind(const IFC_Obj_Hnd& object) {
    for (std::uint32_t kind : kLinkedObjectKinds) {
        if (object.IsKindOf(kind)) return true;
    }
    return false;
}

// True when the project made a host element of the product of that id, or, with unopenedToo,
// when the open of this session met no product of that id (one only the file read again has):
// a product of the file opened that the open made nothing of is left as it is.
bool IsForTheHostToClaim(const char* id, bool unopenedToo) {
    const CXProjectData* data = FindProjectData();
    if (data == nullptr) return false;
    if (data->madeProducts.Contains(id)) return true;
    return unopenedToo && data->openedProducts.Count() > 0 && !data->openedProducts.Contains(id);
}

// Links a product that no host element claims to the object table with key 0, so that the
// export marks it deleted; a product of the file opened that the project made no element of
// stays unlinked, and so does one the open never met unless unopenedToo.
void LinkUnclaimedProduct(const RootList& roots, LinkedIds& linked, const IFC_Root_Hnd& root,
                          bool unopenedToo) {
    std::uint32_t number = 0;
    char id[CXElementLink::kIdSize] = {};
    GetProjectIdText(root, &number, id, CXElementLink::kIdSize);
    if (linked.Contains(id) || !IsForTheHostToClaim(id, unopenedToo)) return;
    CXElementTable& table = *FindElementTable(kObjectType);
    table.AddLinkByGlobalId(roots, 0, number, id);
    linked.Add(table.Roots().back());
}

// Links an exchanged object that no host element claims, when the project made one of it or the
// file opened had none of its id; an opening something fills is left to what fills it.
void LinkContainedObject(const RootList& roots, LinkedIds& linked, const IFC_Obj_Hnd& object) {
    if (!object.IsLive() || !IsLinkedKind(object)) return;
    if (object.IsKindOf(IFC_OpeningElement_Hnd::kEntityCode) &&
        IFC_OpeningElement_Hnd(object.Instance()).GetHasFillings().Count() > 0) {
        return;
    }
    LinkUnclaimedProduct(roots, linked, IFC_Root_Hnd(object.Instance()), true);
}

// Calls visit(object) for each object of the container's containment relations, whatever their
// ContainedOrReferenced: the import reads the objects of both kinds of relation, so a host
// element made from either one that the user deleted is found here.
template <class Visit>
void ForEachContained(const IFC_Obj_Hnd& container, Visit&& visit) {
    ForEachContainedObject(container,
                           [&](const IFC_RelContains_Hnd&, const IFC_Obj_Hnd& object) {
                               visit(object);
                           });
}

// The openings that void a building element and the doors and windows that fill them: the open
// reads a door or window through its opening, whether or not a container lists it.
void LinkOpenings(const RootList& roots, LinkedIds& linked, const IFC_Obj_Hnd& object) {
    for (const IFC_OpeningElement_Hnd& opening : OpeningsOf(object)) {
        LinkContainedObject(roots, linked, opening);
        for (const IFC_BuildingElement_Hnd& filling : FillingsOf(opening)) {
            LinkContainedObject(roots, linked, filling);
        }
    }
}

// An element of a storey or container with what hangs on it: its openings and their fillings,
// and for a wall what the wall contains.
void LinkElement(const RootList& roots, LinkedIds& linked, const IFC_Obj_Hnd& object) {
    LinkContainedObject(roots, linked, object);
    LinkOpenings(roots, linked, object);
    if (!object.IsKindOf(IFC_Wall_Hnd::kEntityCode)) return;
    ForEachContained(object, [&](const IFC_Obj_Hnd& part) {
        LinkContainedObject(roots, linked, part);
        LinkOpenings(roots, linked, part);
    });
}

void LinkStoreyContents(const RootList& roots, LinkedIds& linked, const IFC_Obj_Hnd& storey) {
    ForEachContained(storey,
                     [&](const IFC_Obj_Hnd& object) { LinkElement(roots, linked, object); });
}

// The storeys and elements a container holds (a building inside it is walked on its own).
void LinkContainerContents(const RootList& roots, LinkedIds& linked,
                           const IFC_Obj_Hnd& container) {
    ForEachContained(container, [&](const IFC_Obj_Hnd& object) {
        if (object.IsKindOf(IFC_BldgStorey_Hnd::kEntityCode)) {
            LinkStoreyContents(roots, linked, object);
        }
        LinkElement(roots, linked, object);
    });
}

// Links the roots of the entity (sites, design grids) that the project made a host element of,
// or with unopenedToo that the open of this session never met, and that no table links: a site
// whose terrain mesh or site object the user deleted is found, so that the export takes that
// shape from it, and a design grid the user deleted leaves, also from another file that still
// holds a grid the file opened had removed.
void LinkMadeRootsOf(const RootList& roots, LinkedIds& linked, std::uint32_t entity,
                     bool unopenedToo) {
    for (const IFC_Root_Hnd& root : roots) {
        if (root.IsLive() && root.IsKindOf(entity)) {
            LinkUnclaimedProduct(roots, linked, root, unopenedToo);
        }
    }
}

}  // namespace

void LinkHostElements(const RootList& roots) {
    ElemRecords records = AllocRecords(1);
    if (records == nullptr) return;
    for (std::int32_t type : kLinkedHostTypes) {
        std::int32_t count = 0;
        if (!GetElementCount(type, &count)) continue;
        for (std::int32_t index = 1; index <= count; ++index) {
            if (ReadElementRecord(records, type, index)) RegisterFromUserData(roots, records, 0);
        }
    }
    FreeRecords(&records);
}

void LinkContainedObjects(const RootList& roots, const IFC_Bldg_Hnd& building) {
    LinkedIds linked;
    LinkContainerContents(roots, linked, building);
}

void LinkDesignGrids(const RootList& roots) {
    LinkedIds linked;
    LinkMadeRootsOf(roots, linked, IFC_DesignGrid_Hnd::kEntityCode, true);
}

void RebuildElementRegistry(const RootList& roots, const IFC_Bldg_Hnd& building) {
    LinkHostElements(roots);
    // One set of the linked GlobalIds serves the whole rebuild: gathering it anew for each
    // building would make a save of many buildings grow with buildings times elements.
    LinkedIds linked;
    LinkContainerContents(roots, linked, building);
    // The open reads every building: what the user deleted from another one is found there.
    for (const IFC_Root_Hnd& root : roots) {
        if (!root.IsLive() || !root.IsKindOf(IFC_Bldg_Hnd::kEntityCode) ||
            root.Instance() == building.Instance()) {
            continue;
        }
        const IFC_Bldg_Hnd other(root.Instance());
        if (!IsDeletedObject(other)) LinkContainerContents(roots, linked, other);
    }
    // The open also makes the elements that a site or the project holds beside its buildings:
    // one the user deleted is found there.
    for (const IFC_Root_Hnd& root : roots) {
        if (!root.IsLive() || !(root.IsKindOf(IFC_Site_Hnd::kEntityCode) ||
                                root.IsKindOf(IFC_Project_Hnd::kEntityCode))) {
            continue;
        }
        const IFC_Obj_Hnd container(root.Instance());
        if (!IsDeletedObject(container)) LinkContainerContents(roots, linked, container);
    }
    LinkMadeRootsOf(roots, linked, IFC_DesignGrid_Hnd::kEntityCode, true);
    LinkMadeRootsOf(roots, linked, IFC_Site_Hnd::kEntityCode, false);
}

std::uint64_t LinkedIdSetsBuilt() { return gLinkedIdSetsBuilt; }

bool IsOnlyInTheFileReadAgain(const IFC_Root_Hnd& product) {
    if (!product.IsLive()) return false;
    const IFC_String id = product.GetProjectId();
    const CXProjectData* data = FindProjectData();
    return id.IsSet() && data != nullptr && data->openedProducts.Count() > 0 &&
           !data->openedProducts.Contains(id.Text()) && !data->madeProducts.Contains(id.Text());
}
