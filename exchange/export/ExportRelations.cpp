// ExportRelations: the export's owner history, the containment it writes and the deletion marks.
#include "exchange/export/ExportRelations.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "addon/elements/ElementHostCalls.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/file/ContainmentWalk.h"
#include "exchange/file/DeletedObjects.h"
#include "exchange/file/FI2File.h"
#include "exchange/identity/GlobalId.h"
#include "exchange/projectdata/CXProjectData.h"
#include "exchange/registry/CXElementRegistry.h"
#include "exchange/registry/ElementOpenings.h"
#include "step/values/IFC_AggrIter.h"
#include "step/values/IFC_Primitives.h"

namespace {

constexpr std::int32_t kUser = 1;
constexpr std::int32_t kOwningActor = 1;
constexpr std::int32_t kUnsetInt = IFC_Int::kUnset;
constexpr const char* kApplicationId = "Tectora";
constexpr const char* kOwnerDescriptor = "Orvane";
constexpr std::size_t kComparedIdLength = 20;

std::int32_t Now() { return static_cast<std::int32_t>(GetSecondsSince1970()); }

// Who created an object and who owns it, as its new owner history repeats them.
struct CreationRecord {
    std::int32_t date = kUnsetInt;
    std::int32_t user = kUnsetInt;
    std::int32_t application = kUnsetInt;
    std::int32_t owningActor = kOwningActor;
    IFC_String applicationId{std::string_view(kApplicationId)};
    IFC_String ownerDescriptor{std::string_view(kOwnerDescriptor)};
};

// An audit trail of one transaction dated now by the builder's application; deleted sets the
// deletion fields to the same date, user and application.
IFC_AuditTrail_Hnd NewTrail(CXExportBuilder& builder, const CreationRecord& creation,
                            bool deleted) {
    FI2File& file = *builder.GetFile();
    const std::int32_t now = Now();
    const std::int32_t application = builder.applicationNumber;
    const IFC_Transaction_Hnd transaction = NewTransaction(file, now, kUser, application);
    return NewAuditTrail(file, creation.date, deleted ? now : kUnsetInt, creation.user,
                         deleted ? kUser : kUnsetInt, creation.application,
                         deleted ? application : kUnsetInt, 1,
                         xL<IFC_Transaction_Hnd>{transaction});
}

IFC_OwnerHistory_Hnd NewHistory(CXExportBuilder& builder, const CreationRecord& creation,
                                const IFC_AuditTrail_Hnd& trail) {
    return NewOwnerHistory(*builder.GetFile(), creation.owningActor, builder.applicationNumber,
                           creation.applicationId, creation.ownerDescriptor, trail);
}

// The creation record of an object deleted now: the export's own values, replaced by what the
// object's owner history (and its audit trail) say when it has one. A creation value the trail
// lacks (no trail, or an unset integer) keeps the export's own: the new trail's creation date,
// user and application are mandatory, and an unset one would make the written file invalid.
CreationRecord CreationOf(const IFC_Obj_Hnd& object, std::int32_t application) {
    CreationRecord creation;
    creation.date = Now();
    creation.user = kUser;
    creation.application = application;
    const IFC_OwnerHistory_Hnd history = object.GetOwnerHistory();
    if (!history.IsLive()) return creation;
    const IFC_AuditTrail_Hnd trail = history.GetAuditTrail();
    if (trail.IsLive()) {
        const auto keepSet = [](std::int32_t value, std::int32_t& into) {
            if (value != kUnsetInt) into = value;
        };
        keepSet(trail.GetCreationDate(), creation.date);
        keepSet(trail.GetCreatingUser(), creation.user);
        keepSet(trail.GetCreatingApplication(), creation.application);
    }
    creation.owningActor = history.GetOwningActor();
    creation.applicationId = history.GetApplicationId();
    creation.ownerDescriptor = history.GetOwnerDescriptor();
    return creation;
}

// Which host element a model instance stands for: the first table (by type) that links it, by
// its instance or else by its GlobalId, as FindElementKeyAnyType answers, found in one lookup.
class RegistryIndex {
public:
    RegistryIndex() {
        for (std::int32_t type = 0; type < kElementTableCount; ++type) {
            const CXElementTable& table = *FindElementTable(type);
            for (std::int32_t i = 0; i < table.Count(); ++i) {
                const CXElementLink& link = table.LinkAt(i);
                const Entry entry{type, link.key};
                if (link.handle.IsSet()) byInstance_.try_emplace(link.handle.Instance(), entry);
                byId_.try_emplace(IdKey(link.id), entry);
            }
        }
    }
    bool Find(const IFC_Root_Hnd& root, std::int32_t* type, std::uint32_t* key) const {
        const auto byInstance = byInstance_.find(root.Instance());
        char id[CXElementLink::kIdSize];
        std::uint32_t number = 0;
        GetProjectIdText(root, &number, id, sizeof id);
        const auto byId = byId_.find(IdKey(id));
        const Entry* found = nullptr;
        if (byInstance != byInstance_.end()) found = &byInstance->second;
        if (byId != byId_.end() && (found == nullptr || byId->second.type < found->type))
            found = &byId->second;
        if (found == nullptr) return false;
        *type = found->type;
        *key = found->key;
        return true;
    }

private:
    struct Entry {
        std::int32_t type;
        std::uint32_t key;
    };
    static std::string_view IdKey(const char* id) {
        const std::string_view text(id);
        return text.substr(0, std::min(text.size(), kComparedIdLength));
    }

    std::unordered_map<const IFC_Instance*, Entry> byInstance_;
    std::unordered_map<std::string_view, Entry> byId_;
};

// Calls visit(opening) for each opening that the door or window fills.
template <class Visit>
void ForEachFilledOpening(const IFC_Obj_Hnd& object, Visit&& visit) {
    if (!object.IsKindOf(IFC_Door_Hnd::kEntityCode) &&
        !object.IsKindOf(IFC_Window_Hnd::kEntityCode)) {
        return;
    }
    const IFC_BuildingElement_Hnd element(object.Instance());
    for (IFC_ISet<IFC_RelFillsElement_Hnd> fills(element.GetFillsVoids()); fills.HasCurrent();
         fills.Next()) {
        IFC_RelFillsElement_Hnd fill;
        fills.Current(fill);
        if (fill.IsLive()) visit(IFC_Obj_Hnd(fill.GetRelatingOpeningElement().Instance()));
    }
}

// Marks the openings that a door or window fills.
void MarkFilledOpeningsDeleted(CXExportBuilder& builder, const IFC_Root_Hnd& root) {
    ForEachFilledOpening(IFC_Obj_Hnd(root.Instance()), [&builder](const IFC_Obj_Hnd& opening) {
        if (opening.IsLive() && !IsDeletedObject(opening)) MarkObjectDeleted(builder, opening);
    });
}

// Whether a host element the user still has stands for the instance.
bool HeldByHost(const IFC_Obj_Hnd& object) {
    std::int32_t type = 0;
    std::uint32_t key = 0;
    return FindElementKeyAnyType(IFC_Root_Hnd(object.Instance()), &type, &key) &&
           ElementExists(type, key);
}

// Whether the boundary bounds a live space other than the one given that is not marked deleted.
bool BoundsAnotherSpace(const IFC_SpaceBoundary_Hnd& boundary, const IFC_Obj_Hnd& space) {
    for (IFC_ISet<IFC_Space_Hnd> spaces(boundary.GetBounds()); spaces.HasCurrent();
         spaces.Next()) {
        IFC_Space_Hnd other;
        spaces.Current(other);
        if (other.IsLive() && other.Instance() != space.Instance() && !IsDeletedObject(other)) {
            return true;
        }
    }
    return false;
}

// Calls visit(product) for each product that hangs on the object: the openings that void a
// building element and the doors and windows that fill an opening, the openings a door or window
// fills, and the boundaries of a space that bound no other space.
template <class Visit>
void ForEachHangingProduct(const IFC_Obj_Hnd& object, Visit&& visit) {
    for (const IFC_OpeningElement_Hnd& opening : OpeningsOf(object)) {
        visit(IFC_Obj_Hnd(opening.Instance()));
    }
    ForEachFilledOpening(object, visit);
    if (object.IsKindOf(IFC_OpeningElement_Hnd::kEntityCode)) {
        for (const IFC_BuildingElement_Hnd& filling :
             FillingsOf(IFC_OpeningElement_Hnd(object.Instance()))) {
            visit(IFC_Obj_Hnd(filling.Instance()));
        }
    }
    if (object.IsKindOf(IFC_Space_Hnd::kEntityCode)) {
        for (IFC_IList<IFC_SpaceBoundary_Hnd> list(IFC_Space_Hnd(object.Instance()).GetBoundedBy());
             list.HasCurrent(); list.Next()) {
            IFC_SpaceBoundary_Hnd boundary;
            list.Current(boundary);
            if (boundary.IsLive() && !BoundsAnotherSpace(boundary, object)) {
                visit(IFC_Obj_Hnd(boundary.Instance()));
            }
        }
    }
}

// Marks deleted what hangs on an object just marked deleted, and what hangs on that in turn: a
// wall's or floor's holes with the doors and windows in them, the opening a door or window
// fills, a space's boundaries. What a host element still stands for, or what is already marked,
// stays as it is.
void MarkHangingProductsDeleted(CXExportBuilder& builder, const IFC_Obj_Hnd& object) {
    std::vector<IFC_Obj_Hnd> pending{object};
    std::unordered_set<const IFC_Instance*> seen{object.Instance()};
    while (!pending.empty()) {
        const IFC_Obj_Hnd current = pending.back();
        pending.pop_back();
        ForEachHangingProduct(current, [&](const IFC_Obj_Hnd& hanging) {
            if (!hanging.IsLive() || !seen.insert(hanging.Instance()).second) return;
            if (IsDeletedObject(hanging) || HeldByHost(hanging)) return;
            if (MarkObjectDeleted(builder, hanging)) pending.push_back(hanging);
        });
    }
}

// Drops the removed instances from the RelatedObjects of the containment relations, so that no
// list is written with "$" in it; a relation left without objects is removed as well.
void DropRemovedMembers(const RootList& roots) {
    for (const IFC_Root_Hnd& root : roots) {
        if (!root.IsKindOf(IFC_RelContains_Hnd::kEntityCode)) continue;
        const IFC_RelContains_Hnd rel(root.Instance());
        const xL<IFC_Obj_Hnd> objects = rel.GetRelatedObjects();
        xL<IFC_Obj_Hnd> kept;
        kept.MakeEmpty();
        for (IFC_IList<IFC_Obj_Hnd> walk(objects); walk.HasCurrent(); walk.Next()) {
            IFC_Obj_Hnd object;
            walk.Current(object);
            if (object.IsLive()) kept.Add(object);
        }
        if (kept.Count() == objects.Count()) continue;
        if (kept.Count() == 0) {
            IFC_Hnd(rel).MarkDeleted();
        } else {
            rel.SetRelatedObjects(kept);
        }
    }
}

// Removes the intersection constraints whose reference point went with a removed grid.
void RemoveDetachedConstraints(const RootList& roots) {
    for (const IFC_Root_Hnd& root : roots) {
        if (!root.IsKindOf(IFC_ConstraintRelIntersection_Hnd::kEntityCode)) continue;
        const IFC_ConstraintRelIntersection_Hnd constraint(root.Instance());
        if (!constraint.GetRefPointAt().Reference().IsLive()) IFC_Hnd(constraint).MarkDeleted();
    }
}

// The site whose host element is gone: the site stays, as it holds the buildings, and only the
// shape that element was made of goes. The product shape and its representations leave the file
// unless another product shows the same shape or shape aspects refer to it.
void RemoveSiteShape(const IFC_Site_Hnd& site, const RootList& roots) {
    const IFC_ProductShape_Hnd shape = site.GetProductShape();
    if (!shape.IsLive()) return;
    site.SetProductShape(IFC_ProductShape_Hnd());
    if (IFC_ISet<IFC_ShapeAspect_Hnd>(shape.GetHasShapeAspects()).HasCurrent()) return;
    for (const IFC_Root_Hnd& root : roots) {
        if (root.IsKindOf(IFC_Product_Hnd::kEntityCode) &&
            IFC_Product_Hnd(root.Instance()).GetProductShape() == shape) {
            return;
        }
    }
    for (IFC_IList<IFC_ShapeRep_Hnd> walk(shape.GetShapeRepresentations()); walk.HasCurrent();
         walk.Next()) {
        IFC_ShapeRep_Hnd representation;
        walk.Current(representation);
        if (representation.IsLive()) IFC_Hnd(representation).MarkDeleted();
    }
    IFC_Hnd(shape).MarkDeleted();
}

// The objects in the order the project made host elements of them, the others after them in
// their own order: a relation that gains an element written anew (one the user deleted from the
// file and the save brings back) lists it where the open met it, so that the file read again
// meets the layers, fills and composites of its elements in the order the host numbered them.
xL<IFC_Obj_Hnd> InMadeOrder(const xL<IFC_Obj_Hnd>& objects) {
    const CXProjectData* data = GetProjectData();
    if (data == nullptr || data->madeProducts.Count() == 0) return objects;
    std::vector<std::pair<std::int64_t, IFC_Obj_Hnd>> ranked;
    for (IFC_IList<IFC_Obj_Hnd> walk(objects); walk.HasCurrent(); walk.Next()) {
        IFC_Obj_Hnd object;
        walk.Current(object);
        const IFC_String id = object.IsLive() ? object.GetProjectId() : IFC_String();
        const std::int64_t rank =
            id.IsSet() ? data->madeProducts.Rank(GlobalIdKeyOf(id.Text())) : -1;
        ranked.emplace_back(rank >= 0 ? rank : data->madeProducts.Count(), object);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    xL<IFC_Obj_Hnd> ordered;
    ordered.MakeEmpty();
    for (const auto& entry : ranked) ordered.Add(entry.second);
    return ordered;
}

template <class Handle, class Set>
void Gather(const Set& set, std::vector<IFC_Hnd>& into) {
    for (IFC_ISet<Handle> walk(set); walk.HasCurrent(); walk.Next()) {
        Handle member;
        walk.Current(member);
        into.push_back(member);
    }
}

}  // namespace

void CreateOwnerHistory(CXExportBuilder& builder) {
    CreationRecord creation;
    creation.date = Now();
    creation.user = kUser;
    creation.application = builder.applicationNumber;
    builder.SetOwnerHistory(NewHistory(builder, creation, NewTrail(builder, creation, false)));
}

IFC_AuditTrail_Hnd NewAuditTrail(CXExportBuilder& builder) {
    CreationRecord creation;
    creation.date = Now();
    creation.user = kUser;
    creation.application = builder.applicationNumber;
    return NewTrail(builder, creation, false);
}

void WriteContainment(IFC_File& file, const IFC_OwnerHistory_Hnd& ownerHistory,
                      const IFC_Obj_Hnd& container, const xL<IFC_Obj_Hnd>& objects,
                      std::uint32_t relationshipType) {
    if (objects.Count() == 0) return;
    IFC_ISet<IFC_RelContains_Hnd> existing(container.GetContains());
    if (existing.HasCurrent()) {
        IFC_RelContains_Hnd rel;
        existing.Current(rel);
        xL<IFC_Obj_Hnd> combined = rel.GetRelatedObjects();
        combined.AppendAll(objects);
        rel.SetRelatedObjects(InMadeOrder(combined));
        return;
    }
    xL<xP> noProperties;
    noProperties.MakeEmpty();
    NewRelContains(file, NewGlobalId(), ownerHistory, noProperties, IFC_Bool::kTrue,
                   IFC_Bool::kFalse, container, objects, relationshipType, IFC_Bool::kTrue);
}

void WriteContainment(CXExportBuilder& builder, const IFC_Obj_Hnd& container,
                      const xL<IFC_Obj_Hnd>& objects, std::uint32_t relationshipType) {
    if (objects.Count() == 0) return;
    const bool appends = IFC_ISet<IFC_RelContains_Hnd>(container.GetContains()).HasCurrent();
    WriteContainment(*builder.GetFile(), appends ? IFC_OwnerHistory_Hnd() : builder.OwnerHistory(),
                     container, objects, relationshipType);
}

bool MarkObjectDeleted(CXExportBuilder& builder, const IFC_Obj_Hnd& object) {
    if (!object.IsKindOf(IFC_Obj_Hnd::kEntityCode)) return false;
    const CreationRecord creation = CreationOf(object, builder.applicationNumber);
    object.SetOwnerHistory(NewHistory(builder, creation, NewTrail(builder, creation, true)));
    return true;
}

void MarkContentsDeleted(CXExportBuilder& builder, const IFC_Obj_Hnd& object) {
    std::vector<IFC_Obj_Hnd> contents;
    ForEachContainedObject(object, [&contents](const IFC_RelContains_Hnd&,
                                               const IFC_Obj_Hnd& contained) {
        if (contained.IsLive()) contents.push_back(contained);
    });
    for (const IFC_Obj_Hnd& contained : contents) MarkObjectDeleted(builder, contained);
    for (const IFC_Obj_Hnd& contained : contents) MarkHangingProductsDeleted(builder, contained);
}

bool MarkReplacedProduct(CXExportBuilder& builder, const IFC_Root_Hnd& replaced) {
    if (!replaced.IsLive()) return false;
    const IFC_Obj_Hnd object(replaced.Instance());
    if (IsDeletedObject(object) || !MarkObjectDeleted(builder, object)) return false;
    MarkFilledOpeningsDeleted(builder, replaced);
    return true;
}

void MarkDeletedElements(CXExportBuilder& builder) {
    const RootList roots = CollectRoots(*builder.GetFile());
    const RegistryIndex registry;
    bool gridRemoved = false;
    for (const IFC_Root_Hnd& root : roots) {
        std::int32_t type = 0;
        std::uint32_t key = 0;
        if (!root.IsLive() || !registry.Find(root, &type, &key)) continue;
        if (root.IsKindOf(IFC_BldgStorey_Hnd::kEntityCode) || ElementExists(type, key)) continue;
        if (root.IsKindOf(IFC_DesignGrid_Hnd::kEntityCode)) {
            RemoveDeletedDesignGrid(IFC_DesignGrid_Hnd(root.Instance()));
            gridRemoved = true;
            continue;
        }
        if (root.IsKindOf(IFC_Site_Hnd::kEntityCode)) {
            RemoveSiteShape(IFC_Site_Hnd(root.Instance()), roots);
            continue;
        }
        const IFC_Obj_Hnd object(root.Instance());
        // An object deleted by an earlier export keeps the record of that deletion.
        if (IsDeletedObject(object) || !MarkObjectDeleted(builder, object)) continue;
        MarkHangingProductsDeleted(builder, object);
    }
    if (!gridRemoved) return;
    RemoveDetachedConstraints(roots);
    DropRemovedMembers(roots);
}

void RemoveDeletedDesignGrid(const IFC_DesignGrid_Hnd& grid) {
    if (!grid.IsLive()) return;
    std::vector<IFC_Hnd> levels;
    std::vector<IFC_Hnd> axes;
    std::vector<IFC_Hnd> intersections;
    Gather<IFC_GridLevel_Hnd>(grid.GetHasGridLevels(), levels);
    for (const IFC_Hnd& level : levels) {
        const std::size_t first = axes.size();
        Gather<IFC_GridAxis_Hnd>(IFC_GridLevel_Hnd(level.Instance()).GetHasGridAxes(), axes);
        const std::size_t levelAxesEnd = axes.size();
        for (std::size_t a = first; a < levelAxesEnd; ++a) {
            const IFC_GridAxis_Hnd axis(axes[a].Instance());
            const std::size_t firstCrossing = intersections.size();
            Gather<IFC_GridIntersection_Hnd>(axis.GetAlignedGridIntersections(), intersections);
            for (std::size_t i = firstCrossing; i < intersections.size(); ++i) {
                const IFC_GridIntersection_Hnd crossing(intersections[i].Instance());
                Gather<IFC_GridAxis_Hnd>(crossing.GetAlignedWithAxes(), axes);
            }
        }
    }
    for (const std::vector<IFC_Hnd>* group : {&axes, &intersections, &levels}) {
        for (const IFC_Hnd& member : *group) {
            if (member.IsLive()) IFC_Hnd(member).MarkDeleted();
        }
    }
    IFC_Hnd(grid).MarkDeleted();
}
