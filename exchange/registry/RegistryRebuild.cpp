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

// The GlobalIds (on their compared length) of the live instances the registry links, so that
// each contained object is checked once rather than against every table.
class LinkedIds {
public:
    LinkedIds() {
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

// True when the project made a host element of the product of that id: only such a product
// can be one whose element the user deleted since.
bool WasMadeByTheProject(const char* id) {
    const CXProjectData* data = FindProjectData();
    return data != nullptr && data->madeProducts.Contains(id);
}

// Links a product that no host element claims to the object table with key 0, so that the
// export marks it deleted; a product the project never made an element of stays unlinked.
void LinkUnclaimedProduct(const RootList& roots, LinkedIds& linked, const IFC_Root_Hnd& root) {
    std::uint32_t number = 0;
    char id[CXElementLink::kIdSize] = {};
    GetProjectIdText(root, &number, id, CXElementLink::kIdSize);
    if (linked.Contains(id) || !WasMadeByTheProject(id)) return;
    CXElementTable& table = *FindElementTable(kObjectType);
    table.AddLinkByGlobalId(roots, 0, number, id);
    linked.Add(table.Roots().back());
}

// Links an exchanged object that no host element claims, when the project made one of it.
void LinkContainedObject(const RootList& roots, LinkedIds& linked, const IFC_Obj_Hnd& object) {
    if (!IsLinkedKind(object)) return;
    if (object.IsKindOf(IFC_OpeningElement_Hnd::kEntityCode) &&
        IFC_OpeningElement_Hnd(object.Instance()).GetHasFillings().Count() > 0) {
        return;
    }
    LinkUnclaimedProduct(roots, linked, IFC_Root_Hnd(object.Instance()));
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

void LinkWallContents(const RootList& roots, LinkedIds& linked, const IFC_Obj_Hnd& object) {
    if (!object.IsKindOf(IFC_Wall_Hnd::kEntityCode)) return;
    ForEachContained(
        object, [&](const IFC_Obj_Hnd& part) { LinkContainedObject(roots, linked, part); });
}

void LinkStoreyContents(const RootList& roots, LinkedIds& linked, const IFC_Obj_Hnd& storey) {
    ForEachContained(storey, [&](const IFC_Obj_Hnd& object) {
        LinkContainedObject(roots, linked, object);
        LinkWallContents(roots, linked, object);
    });
}

// Links the sites the same way: a site whose host element (its terrain mesh or site object) the
// user deleted is found, so that the export takes that shape from it.
void LinkSites(const RootList& roots) {
    LinkedIds linked;
    for (const IFC_Root_Hnd& root : roots) {
        if (root.IsLive() && root.IsKindOf(IFC_Site_Hnd::kEntityCode)) {
            LinkUnclaimedProduct(roots, linked, root);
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

namespace {

// The storeys and elements a container holds (a building inside it is walked on its own).
void LinkContainerContents(const RootList& roots, const IFC_Obj_Hnd& container) {
    LinkedIds linked;
    ForEachContained(container, [&](const IFC_Obj_Hnd& object) {
        if (object.IsKindOf(IFC_BldgStorey_Hnd::kEntityCode)) {
            LinkStoreyContents(roots, linked, object);
        }
        LinkContainedObject(roots, linked, object);
        LinkWallContents(roots, linked, object);
    });
}

}  // namespace

void LinkContainedObjects(const RootList& roots, const IFC_Bldg_Hnd& building) {
    LinkContainerContents(roots, building);
}

void LinkDesignGrids(const RootList& roots) {
    LinkedIds linked;
    for (const IFC_Root_Hnd& root : roots) {
        if (root.IsLive() && root.IsKindOf(IFC_DesignGrid_Hnd::kEntityCode)) {
            LinkUnclaimedProduct(roots, linked, root);
        }
    }
}

void RebuildElementRegistry(const RootList& roots, const IFC_Bldg_Hnd& building) {
    LinkHostElements(roots);
    LinkContainedObjects(roots, building);
    // The open reads every building: what the user deleted from another one is found there.
    for (const IFC_Root_Hnd& root : roots) {
        if (!root.IsLive() || !root.IsKindOf(IFC_Bldg_Hnd::kEntityCode) ||
            root.Instance() == building.Instance()) {
            continue;
        }
        const IFC_Bldg_Hnd other(root.Instance());
        if (!IsDeletedObject(other)) LinkContainedObjects(roots, other);
    }
    // The open also makes the elements that a site or the project holds beside its buildings:
    // one the user deleted is found there.
    for (const IFC_Root_Hnd& root : roots) {
        if (!root.IsLive() || !(root.IsKindOf(IFC_Site_Hnd::kEntityCode) ||
                                root.IsKindOf(IFC_Project_Hnd::kEntityCode))) {
            continue;
        }
        const IFC_Obj_Hnd container(root.Instance());
        if (!IsDeletedObject(container)) LinkContainerContents(roots, container);
    }
    LinkDesignGrids(roots);
    LinkSites(roots);
}
